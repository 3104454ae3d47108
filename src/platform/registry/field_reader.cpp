/*
 * Turns single JSON values into numbers, colours, entity references, asset ids and template names.
 * Each reader returns false with a message that does not name the field; the caller puts the name
 * in front. Numbers are checked against the data limit before they are narrowed. Entity paths are
 * only queued here and are resolved when the load context runs its fixups.
 */
#include "platform/registry/field_reader.h"

#include <cmath>

#include "platform/scene/template_library.h"

namespace platform::detail {

bool ReadFloats(const nlohmann::json& j, float* out, std::size_t count, std::size_t minCount,
                std::string& error) {
    // Entries past the end of a shorter list keep what `out` held before.
    if (!j.is_array() || j.size() < minCount || j.size() > count) {
        error = "expected a list of " + std::to_string(minCount) +
                (minCount == count ? "" : " to " + std::to_string(count)) + " numbers";
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        double v = 0.0;
        // A bad third entry gives "[2]: expected a number". The comma expression below sets the
        // message and then yields false.
        if (!ReadReal(j[i], v, error))
            return error = "[" + std::to_string(i) + "]: " + error, false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

bool ReadWhole(const nlohmann::json& j, long long& out, std::string& error) {
    if (!j.is_number_integer()) return error = "expected an integer", false;
    const auto limit = static_cast<long long>(DATA_NUMBER_LIMIT);
    // The parser stores non-negative integers as unsigned. Read as signed, 18446744073709551615
    // would become -1 and slip under the limit, so each kind is compared in its own type.
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(limit)
                          : j.get<std::int64_t>() >= -limit && j.get<std::int64_t>() <= limit;
    if (!fits)
        return error = "the number " + j.dump() + " is beyond the data limit of +-1000000", false;
    out = j.get<long long>();
    return true;
}

bool ReadReal(const nlohmann::json& j, double& out, std::string& error) {
    if (!j.is_number()) return error = "expected a number", false;
    out = j.get<double>();
    // NaN makes every ordered comparison false, so the limit test alone would let it through.
    if (!std::isfinite(out) || std::fabs(out) > DATA_NUMBER_LIMIT) {
        return error = "the number " + j.dump() + " is beyond the data limit of +-1000000", false;
    }
    return true;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ReadColor(const nlohmann::json& j, Color& out, std::string& error) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            return error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"", false;
        }
        // Alpha stays 1 when only three pairs are given: "#FF8000" gives 1, 128/255 (about 0.502),
        // 0 and 1.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            const int hi = HexDigit(s[1 + 2 * i]);
            const int lo = HexDigit(s[2 + 2 * i]);
            if (hi < 0 || lo < 0) return error = "bad hex digit in colour \"" + s + "\"", false;
            channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    // A list holds the channel values themselves: they are neither divided by 255 nor clamped to
    // 0..1.
    float channels[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, channels, 4, 3, error)) return false;
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ReadEntityRef(const nlohmann::json& j, EntityRef& out, LoadContext& ctx, std::string& error) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) return error = "expected an entity path or null", false;
    const std::string path = j.get<std::string>();
    // Taken now, because the current entity may be another one by the time the fixup runs.
    Entity* from = ctx.Current();
    // The fixup writes through this pointer, so the object holding the field must neither move nor
    // die before RunFixups. The context is captured by reference and must live as long.
    EntityRef* slot = &out;
    ctx.Defer(ctx.Place(), [slot, path, from, &ctx](std::string& problem) {
        Entity* target = ctx.ResolvePath(path, from);
        if (target == nullptr) {
            problem = "no entity at \"" + path + "\"";
            return false;
        }
        *slot = target->Ref();
        return true;
    });
    return true;
}

bool ReadAsset(const nlohmann::json& j, std::string& name, std::uint32_t& id, bool sprite,
               std::string& error) {
    if (j.is_null()) {
        name.clear();
        id = 0;
        return true;
    }
    if (!j.is_string())
        return error = sprite ? "expected a sprite name" : "expected a sound name", false;
    name = j.get<std::string>();
    const auto& lookup = sprite ? AssetLookups::Get().sprite : AssetLookups::Get().clip;
    // With no lookup installed the name is accepted unchecked and `id` keeps its earlier value.
    if (lookup && !lookup(name, id)) {
        error = std::string(sprite ? "no sprite named \"" : "no sound named \"") + name + "\"";
        return false;
    }
    return true;
}

bool ReadTemplate(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx, std::string& error) {
    if (j.is_null()) {
        out.name.clear();
        return true;
    }
    if (!j.is_string()) return error = "expected a template name", false;
    out.name = j.get<std::string>();
    // Preloading here makes a failure show up as an error of this field. Without a template
    // library only the name is stored.
    if (ctx.Templates() != nullptr && !ctx.Templates()->Preload(out.name, error)) return false;
    return true;
}

}  // namespace platform::detail
