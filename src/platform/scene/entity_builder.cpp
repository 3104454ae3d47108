/*
 * Builds a tree of entities from JSON and stops at the first problem with a message that names its
 * place. BuildEntity makes one entity, plain or from a template, and FillEntity gives it
 * placement, components and children, calling BuildEntity again for each child. A level that fails
 * destroys the entity it had made and passes the failure up. The LoadContext goes through the
 * whole recursion and carries the entity count, the root and the checks put off until later. A
 * current World must exist before building starts.
 */
#include "platform/scene/entity_builder.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/json/json_text.h"
#include "platform/registry/field_reader.h"
#include "platform/registry/registry.h"
#include "platform/scene/template_library.h"

namespace platform {

namespace {

// Created on the first call, so names can be added even while other static objects are being
// initialised. The one table serves the whole process.
std::map<std::string, int>& LayerNames() {
    static std::map<std::string, int> names{{"Default", 0}, {"IgnoreRaycast", 2}, {"UI", 5}};
    return names;
}

// Returns false so that a caller can report and leave in one statement; BuildEntity adds a comma
// and nullptr to return a null entity instead.
bool Fail(std::string& error, const std::string& where, const std::string& problem) {
    error = where + ": " + problem;
    return false;
}

bool ApplyPlacement(const nlohmann::json& j, Entity& e, LoadContext& ctx, const std::string& where,
                    std::string& error) {
    std::string problem;
    if (auto it = j.find("tag"); it != j.end()) {
        if (!it->is_string()) return Fail(error, where, "tag: expected a string");
        e.SetTag(it->get<std::string>());
    }
    if (auto it = j.find("layer"); it != j.end()) {
        // Stays -1 for whatever is not a usable layer, so one range test covers every case: "UI"
        // gives 5, while 32, an unknown name and 2.5 (neither whole number nor string) all end in
        // the error.
        long long layer = -1;
        if (it->is_number_integer() && !detail::ReadWhole(*it, layer, problem)) layer = -1;
        if (it->is_string()) layer = LayerFromName(it->get<std::string>());
        if (layer < 0 || layer > 31) {
            return Fail(error, where, "layer: unknown layer " + PrintableText(it->dump()));
        }
        e.SetLayer(static_cast<int>(layer));
    }
    if (auto it = j.find("position"); it != j.end()) {
        // Read into a copy and stored only on success, so a failed read leaves the entity's
        // position as it was.
        Vec3 p = e.Local().position;
        if (!ReadValue(*it, p, ctx, problem)) return Fail(error, where, "position: " + problem);
        e.Local().position = p;
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        float rotation = 0.0f;
        if (!ReadValue(*it, rotation, ctx, problem))
            return Fail(error, where, "rotation: " + problem);
        e.Local().rotation = rotation;
    }
    if (auto it = j.find("scale"); it != j.end()) {
        Vec3 s = e.Local().scale;
        // A single number scales all three axes: 2 becomes (2, 2, 2).
        if (it->is_number()) {
            float uniform = 1.0f;
            if (!ReadValue(*it, uniform, ctx, problem))
                return Fail(error, where, "scale: " + problem);
            s = {uniform, uniform, uniform};
        } else if (!ReadValue(*it, s, ctx, problem)) {
            return Fail(error, where, "scale: " + problem);
        } else if (it->size() == 2) {
            // Two values say nothing of z, so it becomes 1 and does not keep the z scale a placed
            // template came with.
            s.z = 1.0f;
        }
        e.Local().scale = s;
    }
    return true;
}

// A placed template's own component of the type takes the object's fields instead of a second copy.
Component* OwnComponentOfType(Entity& e, const TypeInfo* type) {
    for (const auto& c : e.Components()) {
        // Only the exact type matches, not one derived from it, and the first match wins. Two
        // entries of one type on a placed template therefore both write to the same component, the
        // later over the earlier.
        if (c->Type() == type) return c.get();
    }
    return nullptr;
}

bool AddComponentFrom(const nlohmann::json& j, Entity& e, LoadContext& ctx,
                      const std::string& where, bool placedTemplate, std::string& error) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        return Fail(error, where, "a component needs a \"type\" name");
    }
    const std::string typeName = j["type"].get<std::string>();
    const TypeInfo* type = Registry::Get().Find(typeName);
    // A registered type without a make function cannot be created and is reported like an unknown
    // one.
    if (type == nullptr || !type->make)
        return Fail(error, where, "unknown component \"" + typeName + "\"");
    Component* c = placedTemplate ? OwnComponentOfType(e, type) : nullptr;
    if (c == nullptr) c = e.AddComponent(type->make(), type);
    const std::string at = where + ": " + typeName;
    // A json object iterates in key order, not in the order of the file, so no field's setter may
    // count on another field having been written first.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        if (key == "enabled") {
            if (!it->is_boolean()) return Fail(error, at, "enabled: expected true or false");
            c->SetEnabled(it->get<bool>());
            continue;
        }
        const FieldInfo* field = type->FindField(key);
        if (field == nullptr) return Fail(error, at, "unknown field \"" + key + "\"");
        std::string problem;
        ctx.SetCurrent(&e);
        ctx.SetPlace(at + "." + key);
        if (!field->set(*c, *it, ctx, problem)) return Fail(error, at + "." + key, problem);
    }
    std::string problem;
    // Runs after the last field is set, so it can judge the fields together.
    if (type->check && !type->check(*c, problem)) return Fail(error, at, problem);
    // Walks up the base types, so a component also has to meet the needs declared by the types it
    // derives from. The deferred lambda holds the component's pointer and a reference into the
    // TypeInfo; both must still exist when the check runs.
    for (const TypeInfo* t = type; t != nullptr; t = t->base) {
        for (const LoadCheck& need : t->needs) {
            ctx.DeferCheck(at, [c, &need](std::string& missing) { return need(*c, missing); });
        }
    }
    return true;
}

// Counts the entity itself, and null gives 0, so a root has depth 1.
int DepthOf(const Entity* e) {
    int depth = 0;
    for (; e != nullptr; e = e->Parent()) ++depth;
    return depth;
}

// Includes the entity itself, which is why BuildEntity subtracts one before counting a template's
// tree.
std::size_t SubtreeSize(const Entity& e) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < e.ChildCount(); ++i) n += SubtreeSize(*e.Child(i));
    return n;
}

const std::set<std::string>& EntityKeys() {
    static const std::set<std::string> keys{"name",     "tag",      "layer", "active",
                                            "position", "rotation", "scale", "components",
                                            "children", "template"};
    return keys;
}

bool FillEntity(const nlohmann::json& j, Entity& e, LoadContext& ctx, bool placedTemplate,
                std::string& error) {
    const std::string where = e.Path();
    for (auto it = j.begin(); it != j.end(); ++it) {
        // All keys are checked before any is applied, so a misspelt key is an error and not a
        // setting silently ignored.
        if (!EntityKeys().contains(it.key()))
            return Fail(error, where, "unknown key \"" + it.key() + "\"");
    }
    if (!ApplyPlacement(j, e, ctx, where, error)) return false;
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) return Fail(error, where, "components: expected a list");
        // Components come before children, so an entity's own components are in place when its
        // children are built.
        for (const auto& c : *it) {
            if (!AddComponentFrom(c, e, ctx, where, placedTemplate, error)) return false;
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) return Fail(error, where, "children: expected a list");
        for (const auto& child : *it) {
            // Each child decides by its own "template" key whether it is a placed template; the
            // parent's flag is not handed down.
            if (BuildEntity(child, &e, ctx, error) == nullptr) return false;
        }
    }
    return true;
}

}  // namespace

int LayerFromName(const std::string& name) {
    auto it = LayerNames().find(name);
    // The -1 fails ApplyPlacement's range test and so becomes its "unknown layer" error.
    return it == LayerNames().end() ? -1 : it->second;
}

void AddLayerName(const std::string& name, int layer) {
    // A name already present gets the new number. The number is not checked here; one outside
    // 0..31 shows up when an entity uses the name.
    LayerNames()[name] = layer;
}

Entity* BuildEntity(const nlohmann::json& j, Entity* parent, LoadContext& ctx, std::string& error) {
    const std::string at = parent != nullptr ? parent->Path() : std::string("(root)");
    if (!j.is_object()) return Fail(error, at, "expected an entity object"), nullptr;
    // Tested before anything is created, which also bounds the recursion. The parent's ancestors
    // count too, so a tree built under a deep parent has fewer levels left.
    if (DepthOf(parent) >= MAX_ENTITY_DEPTH) {
        return Fail(error, at,
                    "entities nest more than " + std::to_string(MAX_ENTITY_DEPTH) + " deep"),
               nullptr;
    }
    // Counts this entity alone, before it is made; each child is counted by its own call.
    if (!ctx.CountEntities(1)) {
        return Fail(error, at,
                    "a file makes more than " + std::to_string(LoadContext::MAX_ENTITIES) +
                        " entities"),
               nullptr;
    }
    // Read ahead of the other keys because CreateLoadingEntity needs it at creation.
    bool active = true;
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) return Fail(error, at, "active: expected true or false"), nullptr;
        active = it->get<bool>();
    }
    Entity* e = nullptr;
    if (auto it = j.find("template"); it != j.end()) {
        // A placed template: its own tree, then this object's name, placement and additions.
        if (!it->is_string()) return Fail(error, at, "template: expected a template name"), nullptr;
        if (ctx.Templates() == nullptr)
            return Fail(error, at, "templates are not available"), nullptr;
        const std::string name = it->get<std::string>();
        e = ctx.Templates()->BuildInactive(name, parent, error);
        // The template's root was counted above, so a template of five entities adds four here.
        if (e != nullptr && !ctx.CountEntities(SubtreeSize(*e) - 1)) {
            World::Current()->DestroyImmediate(*e);
            e = nullptr;
            error =
                "a file makes more than " + std::to_string(LoadContext::MAX_ENTITIES) + " entities";
        }
        if (e == nullptr) {
            const auto n = j.find("name");
            const bool named = n != j.end() && n->is_string();
            const std::string placed = named ? n->get<std::string>() : name;
            // The message is put together from the template's own error before Fail overwrites it.
            // Under parent "Level", a template "runner" placed without a name is reported at
            // "Level/runner".
            return Fail(error, parent != nullptr ? parent->Path() + "/" + placed : placed,
                        "template \"" + name + "\": " + error),
                   nullptr;
        }
        if (!active) e->SetActive(false);
    } else {
        std::string name = "Entity";
        // A name that is not a string is passed over here and refused below, where the entity
        // exists and its path can be given.
        if (auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
        e = &World::Current()->CreateLoadingEntity(std::move(name), parent, active);
    }
    if (auto n = j.find("name"); n != j.end()) {
        if (!n->is_string()) {
            Fail(error, e->Path(), "name: expected a string");
            World::Current()->DestroyImmediate(*e);
            return nullptr;
        }
        // Set before FillEntity, which takes the path for its messages at its start, so errors
        // show the placed name and not the template's.
        e->SetName(n->get<std::string>());
    }
    Entity* previousRoot = ctx.Root();
    // Only the outermost entity becomes the root; calls for its children find one already set. It
    // is set before filling, as the field setters receive the context.
    if (previousRoot == nullptr) ctx.SetRoot(e);
    if (!FillEntity(j, *e, ctx, j.contains("template"), error)) {
        World::Current()->DestroyImmediate(*e);
        return nullptr;
    }
    return e;
}

}  // namespace platform
