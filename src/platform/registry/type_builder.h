/*
 * Turns member pointers of a component class into the callbacks a registry entry holds, so that
 * loading and calls by name can work on a plain Component&. Register adds the entry and returns a
 * builder, and each chained call writes one more piece into that same entry through a reference.
 * The callbacks made from T's members cast the Component& to T with no run-time check, so they
 * must only be given a component that really is a T. Operations pass their result through Wrap,
 * which gives them one return type.
 */
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/entity/component.h"
#include "platform/registry/field_reader.h"
#include "platform/registry/registry.h"

namespace platform {

// Registers a component type with its data fields and its operations by name:
//   Register<WaveManager>("WaveManager").Field("waves", &WaveManager::waves).Op("Pause",
//   &WaveManager::Pause);
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& Base() {
        // The base is looked up at once, so B has to be registered before T.
        info_.base = Registry::Get().Find(std::type_index(typeid(B)));
        return *this;
    }

    // C may be T or a class it derives from, so inherited members can be registered too. M is
    // deduced from the member pointer and tells ReadValue what type to read.
    template <class M, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, M C::*member) {
        info_.fields.push_back({std::move(name), [member](Component& c, const nlohmann::json& j,
                                                          LoadContext& ctx, std::string& error) {
                                    return ReadValue(j, static_cast<T&>(c).*member, ctx, error);
                                }});
        return *this;
    }

    // The check run on each loaded component's data: `bool Check(const T&, std::string& problem)`.
    TypeBuilder& Check(bool (*check)(const T&, std::string&)) {
        // There is one slot: a second Check replaces the first, while Needs and Invokes add to a
        // list.
        info_.check = [check](const Component& c, std::string& problem) {
            return check(static_cast<const T&>(c), problem);
        };
        return *this;
    }

    template <class R>
    TypeBuilder& Op(std::string name, R (T::*fn)()) {
        info_.ops.push_back({std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) {
                                 return Wrap([&] { return (static_cast<T&>(c).*fn)(); });
                             }});
        return *this;
    }
    template <class R>
    TypeBuilder& Op(std::string name, R (T::*fn)() const) {
        info_.ops.push_back({std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) {
                                 return Wrap([&] { return (static_cast<T&>(c).*fn)(); });
                             }});
        return *this;
    }
    template <class R, class A>
    requires std::is_integral_v<A> || std::is_enum_v<A> TypeBuilder& Op(std::string name,
                                                                        R (T::*fn)(A)) {
        info_.ops.push_back(
            {std::move(name), ArgKind::Int, [fn](Component& c, const OpArg& arg) {
                 // A call without an integer runs with 0. The cast to A checks no range, so an
                 // enum operation can receive a value that matches none of its enumerators.
                 const int v = std::holds_alternative<int>(arg) ? std::get<int>(arg) : 0;
                 return Wrap([&] { return (static_cast<T&>(c).*fn)(static_cast<A>(v)); });
             }});
        return *this;
    }
    template <class R, class S>
    requires std::is_same_v<std::decay_t<S>, std::string> TypeBuilder& Op(std::string name,
                                                                          R (T::*fn)(S)) {
        info_.ops.push_back(
            {std::move(name), ArgKind::String, [fn](Component& c, const OpArg& arg) {
                 // Static, so that v can refer to it without a copy when the call brings no
                 // string.
                 static const std::string none;
                 const std::string& v =
                     std::holds_alternative<std::string>(arg) ? std::get<std::string>(arg) : none;
                 return Wrap([&] { return (static_cast<T&>(c).*fn)(v); });
             }});
        return *this;
    }

    // What a loaded component needs from its file (a child, an animation state), checked once
    // the whole file is built and its references resolved: need(component, error).
    template <class F>
    requires std::is_invocable_r_v<bool, F, const T&, std::string&> TypeBuilder& Needs(F need) {
        info_.needs.push_back([need](const Component& c, std::string& error) {
            return need(static_cast<const T&>(c), error);
        });
        return *this;
    }

    // The operations the type calls later by name (Invoke, InvokeRepeating): each must be one
    // of its operations taking no argument, which a file holding the component checks at load.
    template <class... Names>
    TypeBuilder& Invokes(Names... names) {
        // Copied into strings the callback owns, as it runs long after this call has returned.
        const std::vector<std::string> ops{std::string(names)...};
        info_.needs.push_back([ops](const Component& c, std::string& error) {
            for (const std::string& op : ops) {
                // The component's type is asked when the check runs, so the operations may be
                // registered after Invokes. An overload that takes an argument does not count.
                if (c.Type()->FindOp(op, ArgKind::None) == nullptr) {
                    error = std::string(c.TypeName()) + " calls \"" + op +
                            "\" later, but has no such operation taking no argument";
                    return false;
                }
            }
            return true;
        });
        return *this;
    }

private:
    // Runs the operation and turns its result into JSON. A void result cannot be converted, so
    // that case is split off at compile time and gives nullopt.
    template <class F>
    static std::optional<nlohmann::json> Wrap(F&& f) {
        using R = decltype(f());
        if constexpr (std::is_void_v<R>) {
            f();
            return std::nullopt;
        } else {
            return nlohmann::json(f());
        }
    }
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> Register(std::string name) {
    std::function<std::unique_ptr<Component>()> make;
    // An abstract type keeps an empty make, so it can serve as a base but cannot be created.
    if constexpr (!std::is_abstract_v<T>) {
        make = [] {
            auto made = std::make_unique<T>();
            made->template NoteUnusedHooksOf<T>();
            return std::unique_ptr<Component>(std::move(made));
        };
    }
    // The registry holds its entries by unique_ptr, so this reference stays good while more types
    // are added.
    TypeInfo& info =
        Registry::Get().Add(std::move(name), std::type_index(typeid(T)), std::move(make));
    return TypeBuilder<T>(info);
}

}  // namespace platform
