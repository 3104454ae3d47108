#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/registry/op_arg.h"

namespace platform {

class Component;
class LoadContext;

// An operation callable by name (buttons, delayed calls, the automation console). It may
// return a value, which the console reports.
struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<std::optional<nlohmann::json>(Component&, const OpArg&)> call;
};

// A data field set from scene and template files. `set` reports a problem in `error`.
struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, LoadContext&, std::string& error)> set;
};

// What a component needs from the file it was loaded from (a child, an animation state, an
// operation it calls later by name), checked once the file is built; false with a message.
using LoadCheck = std::function<bool(const Component&, std::string& error)>;

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    // Checks a component's data once all its fields are read (limits that join several fields);
    // false refuses the load with the problem.
    std::function<bool(const Component&, std::string& problem)> check;
    std::vector<LoadCheck>
        needs;  // checked once the file is built; a derived type runs its bases' too

    const FieldInfo* FindField(std::string_view field) const;
    // The operation of that name; with an argument kind, the overload taking that kind.
    const OpInfo* FindOp(std::string_view op) const;
    const OpInfo* FindOp(std::string_view op, ArgKind arg) const;
    bool IsA(const TypeInfo& other) const;
};

// Every component type the engine and the game know, by name. Types are registered
// explicitly at start-up (static libraries drop self-registering objects).
class Registry {
public:
    static Registry& Get();

    TypeInfo& Add(std::string name, std::type_index type,
                  std::function<std::unique_ptr<Component>()> make);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace platform
