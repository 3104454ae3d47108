/*
 * Converts JSON data into typed C++ fields, choosing the conversion at compile time from the
 * field's type. ReadValue is the recursive centre: simple types go to the readers in `detail`,
 * lists call it for each element, and other structs hand an ObjectReader to their Visit, which
 * calls it for each field. Messages gain a field name or index at each level on the way out, so
 * they read like a path. Entity and component references are finished only by the LoadContext's
 * fixups, so the objects being filled must stay where they are until those have run.
 */
#pragma once

#include <array>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/entity/entity.h"
#include "platform/math/vec.h"
#include "platform/registry/asset_refs.h"
#include "platform/registry/load_context.h"
#include "platform/registry/registry.h"
#include "platform/scene/template_ref.h"

namespace platform {

// Game enumerations may be written by member name in data; specialise with a static
// `std::optional<E> FromName(std::string_view)` to allow that (numbers always work).
template <class E>
struct EnumTraits;

// An enum without an EnumTraits specialisation makes this false instead of a compile error, and
// its data must then use numbers.
template <class E>
concept NamedEnum = requires(std::string_view s) {
    { EnumTraits<E>::FromName(s) } -> std::same_as<std::optional<E>>;
};

// Every number in a scene or template file lies within this either way, so that no sum, step
// or count the game makes of level data can overflow or lose its precision.
inline constexpr double DATA_NUMBER_LIMIT = 1'000'000.0;

// Plain data structs read from data describe their fields to a visitor:
//   template <class V> void Visit(V& v) { v("count", count); v("eType", eType); }
template <class T>
bool ReadValue(const nlohmann::json& j, T& out, LoadContext& ctx, std::string& error);

namespace detail {

// These traits recognise any instance of a template, which std::is_same cannot do without knowing
// the argument.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsComponentRef : std::false_type {};
template <class T>
struct IsComponentRef<ComponentRef<T>> : std::true_type {};

// `out` must have room for `count` floats; a list of `minCount` to `count` numbers is accepted.
bool ReadFloats(const nlohmann::json& j, float* out, std::size_t count, std::size_t minCount,
                std::string& error);
// A whole number of the data within DATA_NUMBER_LIMIT, or a message.
bool ReadWhole(const nlohmann::json& j, long long& out, std::string& error);
// A finite real number within DATA_NUMBER_LIMIT, or a message.
bool ReadReal(const nlohmann::json& j, double& out, std::string& error);
bool ReadColor(const nlohmann::json& j, Color& out, std::string& error);
// For a path, true means only that it was queued: `out` is filled by RunFixups, and an unknown
// path is reported there. Null clears `out` at once.
bool ReadEntityRef(const nlohmann::json& j, EntityRef& out, LoadContext& ctx, std::string& error);
// `sprite` selects the sprite or the clip lookup, and the wording of the messages.
bool ReadAsset(const nlohmann::json& j, std::string& name, std::uint32_t& id, bool sprite,
               std::string& error);
bool ReadTemplate(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx, std::string& error);

// Reads the fields of an object into a struct, refusing keys the struct does not have.
template <class T>
class ObjectReader {
public:
    ObjectReader(const nlohmann::json& j, LoadContext& ctx, std::string& error)
        : json_(j), ctx_(ctx), error_(error) {}
    // The struct's Visit calls this for each of its fields.
    template <class F>
    void operator()(const char* name, F& field) {
        ++known_;
        // After one failure the remaining fields are skipped, so the first message is the one
        // reported.
        if (!ok_) return;
        auto it = json_.find(name);
        // An absent key is no error; the field keeps the default its struct gave it.
        if (it == json_.end()) return;
        // Counts keys of the JSON object that matched a field. This relies on Visit naming each
        // field once, since a repeated name would be counted twice and could hide an unknown key.
        ++used_;
        // A fresh string per field lets nested messages build up from the inside, as in "waves:
        // [2]: count: expected an integer".
        std::string problem;
        if (!ReadValue(*it, field, ctx_, problem)) {
            error_ = std::string(name) + ": " + problem;
            ok_ = false;
        }
    }
    bool Finish(T& value) {
        (void)value;
        // Fewer matches than keys means some key has no field. With {"count": 3, "size": 1} and a
        // struct that has only `count`, `used_` is 1 against 2 keys, and the loop finds "size" to
        // name it.
        if (ok_ && used_ < json_.size()) {
            for (auto it = json_.begin(); it != json_.end(); ++it) {
                if (!Has(value, it.key())) {
                    error_ = "unknown field \"" + it.key() + "\"";
                    return false;
                }
            }
        }
        return ok_;
    }

private:
    // A second visitor that reads nothing and only compares names, so Visit stays the single list
    // of a struct's fields.
    struct NameProbe {
        const std::string& key;
        bool found = false;
        template <class F>
        void operator()(const char* name, F&) {
            found = found || key == name;
        }
    };
    static bool Has(T& value, const std::string& key) {
        NameProbe probe{key};
        value.Visit(probe);
        return probe.found;
    }
    const nlohmann::json& json_;
    LoadContext& ctx_;
    std::string& error_;
    std::size_t known_ = 0;
    std::size_t used_ = 0;
    bool ok_ = true;
};

}  // namespace detail

template <class T>
bool ReadValue(const nlohmann::json& j, T& out, LoadContext& ctx, std::string& error) {
    // Must come before the integral branch: bool is an integral type too, and would otherwise
    // accept 0 and 1 in place of true and false.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return error = "expected true or false", false;
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        if (j.is_number_integer()) {
            long long v = 0;
            if (!detail::ReadWhole(j, v, error)) return false;
            out = static_cast<T>(v);
            // The membership test is compiled in only when the traits offer IsMember; otherwise a
            // number is held to the data limit alone. `out` has already been overwritten when the
            // test fails.
            if constexpr (requires(T e) { EnumTraits<T>::IsMember(e); }) {
                if (!EnumTraits<T>::IsMember(out)) return error = "no value " + j.dump(), false;
            }
        } else if constexpr (NamedEnum<T>) {
            if (!j.is_string()) return error = "expected a name or a number", false;
            auto v = EnumTraits<T>::FromName(j.get<std::string>());
            if (!v) return error = "unknown value \"" + j.get<std::string>() + "\"", false;
            out = *v;
        } else {
            return error = "expected a number", false;
        }
    } else if constexpr (std::is_integral_v<T>) {
        long long v = 0;
        if (!detail::ReadWhole(j, v, error)) return false;
        // The data limit is wider than the small types: 300 passes ReadWhole but is refused for a
        // std::uint8_t, as is -1 for any unsigned type.
        if (!std::in_range<T>(v))
            return error = "the number " + j.dump() + " is out of range", false;
        out = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        double v = 0.0;
        if (!detail::ReadReal(j, v, error)) return false;
        out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return error = "expected a string", false;
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vec2>) {
        // The floats are written through a pointer to `x`, so Vec2 must keep them back to back
        // starting there.
        return detail::ReadFloats(j, &out.x, 2, 2, error);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        // The third number is optional: [1, 2] sets the first two floats and leaves the third as
        // it was.
        return detail::ReadFloats(j, &out.x, 3, 2, error);
    } else if constexpr (std::is_same_v<T, Color>) {
        return detail::ReadColor(j, out, error);
    } else if constexpr (std::is_same_v<T, EntityRef>) {
        return detail::ReadEntityRef(j, out, ctx, error);
    } else if constexpr (std::is_same_v<T, SpriteRef>) {
        return detail::ReadAsset(j, out.name, out.id, true, error);
    } else if constexpr (std::is_same_v<T, ClipRef>) {
        return detail::ReadAsset(j, out.name, out.id, false, error);
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        return detail::ReadTemplate(j, out, ctx, error);
    } else if constexpr (detail::IsComponentRef<T>::value) {
        using C = std::remove_pointer_t<decltype(out.component)>;
        EntityRef* slot = &out.entity;
        // This queues the entity's fixup first. Fixups run in the order they were queued, so
        // `out.entity` is set before the component lookup below reads it.
        if (!detail::ReadEntityRef(j, *slot, ctx, error)) return false;
        // The entity may be made later in the file, so the component is looked up at fixup.
        ctx.Defer(ctx.Place(), [&out](std::string& problem) {
            // Only a null in the data ends here, because an unresolved path has already stopped
            // RunFixups.
            if (!out.entity) return true;  // null reference
            out.component = out.entity->template GetComponent<C>();
            if (out.component == nullptr) {
                // The registered name is used in the message when the type has one; otherwise it
                // reads "has no such component".
                const TypeInfo* type = Registry::Get().Find(std::type_index(typeid(C)));
                problem = "entity " + out.entity->Path() + " has no " +
                          (type != nullptr ? type->name : std::string("such")) + " component";
                return false;
            }
            return true;
        });
    } else if constexpr (detail::IsVector<T>::value || detail::IsArray<T>::value) {
        if (!j.is_array()) return error = "expected a list", false;
        if constexpr (detail::IsVector<T>::value) {
            // Sized once before any element is read: queued fixups keep pointers to elements, and
            // growing the vector step by step would move them.
            out.resize(j.size());
        } else if (j.size() > out.size()) {
            // A shorter list is accepted, and the entries it does not reach keep their values.
            return error = "expected at most " + std::to_string(out.size()) + " entries", false;
        }
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string problem;
            if (!ReadValue(j[i], out[i], ctx, problem)) {
                return error = "[" + std::to_string(i) + "]: " + problem, false;
            }
        }
    } else {
        // A type that no branch above handles and that has no suitable Visit stops the build here
        // with a readable message.
        static_assert(
            requires { out.Visit(std::declval<detail::ObjectReader<T>&>()); },
            "field type cannot be read from data");
        if (!j.is_object()) return error = "expected an object", false;
        detail::ObjectReader<T> reader(j, ctx, error);
        // Visit returns nothing useful here; the reader remembers any failure, and Finish gives
        // the verdict after looking for unknown keys.
        out.Visit(reader);
        return reader.Finish(out);
    }
    return true;
}

}  // namespace platform
