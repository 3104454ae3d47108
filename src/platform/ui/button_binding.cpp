/*
 * Reads a button's click bindings from JSON in two stages. The first checks the fields and
 * resolves component type, operation and argument at once, stopping at the first bad entry. The
 * second is deferred through the load context and finds each target entity and checks that it has
 * the component. A binding has no target until its deferred step has succeeded.
 */
#include "platform/ui/button_binding.h"

#include <nlohmann/json.hpp>

#include "platform/entity/entity.h"
#include "platform/registry/load_context.h"
#include "platform/registry/registry.h"
#include "platform/ui/button.h"

namespace platform {

namespace {

// The phrases are worded to follow "taking" and "it takes" in the operation error.
const char* KindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int";
        case ArgKind::String:
            return "a string";
    }
    return "?";
}

bool ReadArg(const nlohmann::json& binding, OpArg& arg, ArgKind& kind, std::string& error) {
    auto it = binding.find("arg");
    // A missing arg and a null one mean the same. A number written as 3.0 is not an integer to the
    // parser and is refused, as are booleans.
    if (it == binding.end() || it->is_null()) {
        kind = ArgKind::None;
        arg = std::monostate{};
    } else if (it->is_number_integer()) {
        kind = ArgKind::Int;
        arg = it->get<int>();
    } else if (it->is_string()) {
        kind = ArgKind::String;
        arg = it->get<std::string>();
    } else {
        error = "arg: expected an int or a string";
        return false;
    }
    return true;
}

// Strings are quoted and ints are not: Menu.Open("main"), Menu.Open(3).
std::string Describe(const std::string& type, const std::string& op, const OpArg& arg) {
    std::string text = type + "." + op + "(";
    if (std::holds_alternative<int>(arg)) text += std::to_string(std::get<int>(arg));
    if (std::holds_alternative<std::string>(arg)) text += "\"" + std::get<std::string>(arg) + "\"";
    return text + ")";
}

bool ReadOne(const nlohmann::json& j, ButtonBinding& out, std::string& targetPath,
             std::string& error) {
    // The comma form used here sets the message and returns false in one statement.
    if (!j.is_object()) return error = "expected {\"component\": ..., \"op\": ...}", false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // Unknown keys are refused so that a misspelt "arg" is reported instead of passing as a
        // call without argument.
        if (key != "target" && key != "component" && key != "op" && key != "arg") {
            return error = "unknown field \"" + key + "\"", false;
        }
    }
    auto target = j.find("target");
    if (target != j.end() && !target->is_null() && !target->is_string()) {
        return error = "target: expected an entity path", false;
    }
    // An absent or null target leaves the path empty, which the deferred step takes as the entity
    // being loaded.
    targetPath =
        target != j.end() && target->is_string() ? target->get<std::string>() : std::string();
    if (!j.contains("component") || !j["component"].is_string())
        return error = "component: expected a type name", false;
    if (!j.contains("op") || !j["op"].is_string())
        return error = "op: expected an operation name", false;
    const std::string typeName = j["component"].get<std::string>();
    const std::string opName = j["op"].get<std::string>();
    out.component = Registry::Get().Find(typeName);
    if (out.component == nullptr)
        return error = "component: unknown component \"" + typeName + "\"", false;
    ArgKind kind = ArgKind::None;
    // The argument is read before the operation is looked up, because its kind is part of the
    // lookup.
    if (!ReadArg(j, out.arg, kind, error)) return false;
    out.op = out.component->FindOp(opName, kind);
    if (out.op == nullptr) {
        // This second lookup, by name alone, serves the message. For an operation Add that takes
        // an int, "arg": "5" gives: has no operation "Add" taking a string (it takes an int).
        const OpInfo* other = out.component->FindOp(opName);
        error = "op: " + typeName + " has no operation \"" + opName + "\"" +
                (other != nullptr ? std::string(" taking ") + KindName(kind) + " (it takes " +
                                        KindName(other->arg) + ")"
                                  : std::string());
        return false;
    }
    out.description = Describe(typeName, opName, out.arg);
    return true;
}

// Uses the same IsA test as the lookup at click time, so a component of a derived type is accepted
// in both places.
bool HasComponent(const Entity& entity, const TypeInfo& type) {
    for (const auto& c : entity.Components()) {
        if (c->Type() != nullptr && c->Type()->IsA(type)) return true;
    }
    return false;
}

}  // namespace

bool ReadButtonBindings(const nlohmann::json& j, Button& button, LoadContext& ctx,
                        std::string& error) {
    if (!j.is_array()) return error = "expected a list of bindings", false;
    std::vector<ButtonBinding> bindings(j.size());
    std::vector<std::string> paths(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        std::string problem;
        if (!ReadOne(j[i], bindings[i], paths[i], problem)) {
            // The index counts from zero, so a fault in the second binding starts with "[1]: ".
            return error = "[" + std::to_string(i) + "]: " + problem, false;
        }
    }
    // Assigned after all entries have been read, so a bad entry leaves the button's old list
    // untouched.
    button.onClick = std::move(bindings);
    Entity* from = ctx.Current();
    const std::string where =
        (from != nullptr ? from->Path() + ": " : std::string()) + "Button.onClick";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        // Targets are resolved later because the entity a path names may not have been built yet.
        // The path is copied into the lambda since paths ends with this function, while button and
        // ctx are held by reference and must live until the fixups run. The index picks the
        // binding from onClick, so the list must keep its order and length until then.
        ctx.Defer(at, [&button, i, path = paths[i], from, &ctx](std::string& problem) {
            Entity* target = path.empty() ? from : ctx.ResolvePath(path, from);
            if (target == nullptr) return problem = "target: no entity at \"" + path + "\"", false;
            ButtonBinding& binding = button.onClick[i];
            // Checked at load so that a wrong target is reported with its path then, not at the
            // first click.
            if (!HasComponent(*target, *binding.component)) {
                problem = "target: entity " + target->Path() + " has no " + binding.component->name;
                return false;
            }
            binding.target = target->Ref();
            return true;
        });
    }
    return true;
}

}  // namespace platform
