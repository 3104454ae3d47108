#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Entity;
class TemplateLibrary;

// What a field reader needs while a scene or template file is turned into entities: where we
// are (for messages and relative references) and a place to leave references to entities
// that are made later in the same file.
class LoadContext {
public:
    LoadContext(std::string file, TemplateLibrary* templates)
        : file_(std::move(file)), templates_(templates) {}

    // The most entities one file may make, templates it places included (the shipped scenes
    // make under 600).
    static constexpr std::size_t MAX_ENTITIES = 20'000;

    const std::string& File() const { return file_; }
    // Counts entities made by this load; false once there are more than MAX_ENTITIES.
    bool CountEntities(std::size_t made) {
        entities_ += made;
        return entities_ <= MAX_ENTITIES;
    }
    TemplateLibrary* Templates() const { return templates_; }

    Entity* Current() const { return current_; }
    void SetCurrent(Entity* entity) { current_ = entity; }
    // The entity path and field being read ("Root/Holder: FieldProbe.target"), for the messages
    // of references that are only resolved at the end of the load.
    const std::string& Place() const { return place_; }
    void SetPlace(std::string place) { place_ = std::move(place); }
    Entity* Root() const { return root_; }
    // Roots made by this load; absolute paths look among them before the rest of the world.
    void AddBuiltRoot(Entity* root) { builtRoots_.push_back(root); }
    void SetRoot(Entity* entity) { root_ = entity; }

    // A reference resolved once the whole tree exists; the fixup returns false with a message.
    using Fixup = std::function<bool(std::string& error)>;
    void Defer(std::string where, Fixup fixup) {
        fixups_.push_back({std::move(where), std::move(fixup)});
    }
    // What a component type needs from its entity tree (children, animation states, operations),
    // checked after every fixup so that references are in place.
    void DeferCheck(std::string where, Fixup check) {
        checks_.push_back({std::move(where), std::move(check)});
    }
    // Runs the deferred fixups, then the checks; the first failure names the entity path and field.
    bool RunFixups(std::string& error);

    // Resolves an entity reference: "/A/B" from a scene root, "B/C" or "../B" from the entity
    // that holds the field, "~/B" from the root of the file being loaded.
    Entity* ResolvePath(const std::string& path, Entity* from) const;

private:
    struct Pending {
        std::string where;
        Fixup fixup;
    };
    std::string file_;
    TemplateLibrary* templates_;
    Entity* current_ = nullptr;
    std::string place_;
    Entity* root_ = nullptr;
    std::vector<Entity*> builtRoots_;
    std::vector<Pending> fixups_;
    std::size_t entities_ = 0;
    std::vector<Pending> checks_;
};

}  // namespace platform
