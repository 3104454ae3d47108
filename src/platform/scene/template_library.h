#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace platform {

class Entity;

// Entity templates by name: assets/templates/<name>.json, each one entity object. A template
// is read and checked once (every component, field, sprite and reference in it), then cloned
// as often as asked.
class TemplateLibrary {
public:
    // The longest template name (the shipped ones are under 40 characters).
    static constexpr std::size_t MAX_TEMPLATE_NAME = 128;

    explicit TemplateLibrary(std::string templatesDir) : dir_(std::move(templatesDir)) {}

    // Reads and checks the template if it is not known yet.
    bool Preload(const std::string& name, std::string& error);
    bool Has(const std::string& name) const { return cache_.contains(name); }
    // A new entity tree from the template under the parent, awake and enabled as its data says.
    Entity* Instantiate(const std::string& name, Entity* parent, std::string& error);
    // The same tree left inactive and unawakened, for a scene that places a template.
    Entity* BuildInactive(const std::string& name, Entity* parent, std::string& error);
    const std::string& Directory() const { return dir_; }

private:
    Entity* Build(const std::string& name, const nlohmann::json& object, Entity* parent,
                  std::string& error);

    std::string dir_;
    std::unordered_map<std::string, nlohmann::json> cache_;
    std::set<std::string> loading_;  // templates being checked, to catch a template holding itself
};

// The engine's one library, installed at start-up.
TemplateLibrary* Templates();
void SetTemplates(TemplateLibrary* library);

// Reads a JSON file; on failure the message names the file and the line of a syntax error.
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error);

}  // namespace platform
