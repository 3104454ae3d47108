/*
 * Keeps one TypeInfo per C++ type and answers lookups on it by name or by type_index. Add makes an
 * entry with no base, fields or operations, and its caller fills those in through the returned
 * reference. The FindField, FindOp and IsA searches start at a type and climb its base links until
 * they match or run out.
 */
#include "platform/registry/registry.h"

#include <cassert>

namespace platform {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    // A type's own fields are searched before its base's, so a derived field hides an inherited
    // one of the same name.
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const auto& f : t->fields) {
            if (f.name == field) return &f;
        }
    }
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const auto& o : t->ops) {
            if (o.name == op) return &o;
        }
    }
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op, ArgKind arg) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const auto& o : t->ops) {
            if (o.name == op && o.arg == arg) return &o;
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

Registry& Registry::Get() {
    static Registry registry;
    return registry;
}

TypeInfo& Registry::Add(std::string name, std::type_index type,
                        std::function<std::unique_ptr<Component>()> make) {
    // A second Add for the same type returns the existing entry and ignores the new name and make.
    if (auto it = byType_.find(type); it != byType_.end()) return *it->second;
    assert(!byName_.contains(name) && "two component types share a name");
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    info->make = std::move(make);
    // Each entry is its own heap object, so raw stays valid when types_ reallocates.
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    byName_.emplace(raw->name, raw);
    byType_.emplace(type, raw);
    return *raw;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace platform
