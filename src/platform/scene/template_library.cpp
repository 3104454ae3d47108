/*
 * Reads entity templates from JSON files, proves each by a trial build, and clones it from the
 * cached document. Instantiate and BuildInactive both go through Preload first and then Build;
 * they differ only in whether the tree is woken. Build passes this library to the load context, so
 * templates can nest, and loading_ holds the names under trial to stop a cycle. Building needs a
 * current World.
 */
#include "platform/scene/template_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/json/json_text.h"
#include "platform/registry/load_context.h"
#include "platform/scene/entity_builder.h"

namespace platform {

namespace {

TemplateLibrary* library = nullptr;

// Names are paths below the templates folder: no way out of it, nothing a file system refuses.
bool IsTemplateName(const std::string& name) {
    if (name.empty() || name.size() > TemplateLibrary::MAX_TEMPLATE_NAME || name.front() == '/' ||
        name.back() == '/' || name.find("//") != std::string::npos)
        return false;
    // The dot is not in the set, so "enemies/runner" passes while "../runner" is refused.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '/';
    });
}

}  // namespace

TemplateLibrary* Templates() {
    return library;
}
void SetTemplates(TemplateLibrary* lib) {
    library = lib;
}

bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    if (!ParseJsonText(text.str(), DATA_FILE_LIMITS, out, problem)) {
        // No space after the colon, because the parser's message goes on from the path with the
        // line.
        error = path + ":" + problem;
        return false;
    }
    return true;
}

bool TemplateLibrary::Preload(const std::string& name, std::string& error) {
    if (cache_.contains(name)) return true;
    // If a holds b and b holds a, the trial of a asks for b, whose trial asks for a again; a is
    // not cached yet but is listed here, so the recursion ends.
    if (loading_.contains(name)) {
        error = "template \"" + name + "\" contains itself";
        return false;
    }
    if (!IsTemplateName(name)) {
        error = "\"" + PrintableText(name) + "\" is not a template name (up to " +
                std::to_string(MAX_TEMPLATE_NAME) +
                " letters, digits, '_', '-' and '/' between names)";
        return false;
    }
    const std::string path = dir_ + "/" + name + ".json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no template named \"" + name + "\" (" + path + ")";
        return false;
    }
    nlohmann::json object;
    if (!ReadJsonFile(path, object, error)) return false;
    if (!object.is_object()) {
        error = path + ": expected one entity object";
        return false;
    }
    // Checking builds the tree once, inactive, and throws it away.
    loading_.insert(name);
    Entity* probe = Build(name, object, nullptr, error);
    // Removed on failure too. A failed name is not cached, so the next request reads the file
    // again.
    loading_.erase(name);
    if (probe == nullptr) return false;
    World::Current()->DestroyImmediate(*probe);
    cache_.emplace(name, std::move(object));
    return true;
}

Entity* TemplateLibrary::Build(const std::string& name, const nlohmann::json& object,
                               Entity* parent, std::string& error) {
    LoadContext ctx(dir_ + "/" + name + ".json", this);
    std::string problem;
    Entity* root = BuildEntity(object, parent, ctx, problem);
    // References are resolved once the whole tree exists; a failure there discards the tree, so
    // callers get a complete one or null.
    if (root != nullptr && !ctx.RunFixups(problem)) {
        World::Current()->DestroyImmediate(*root);
        root = nullptr;
    }
    // rfind from position 0 tests only the start of the text, so a message that already names this
    // file does not get the path twice.
    if (root == nullptr)
        error = problem.rfind(ctx.File(), 0) == 0 ? problem : ctx.File() + ": " + problem;
    return root;
}

Entity* TemplateLibrary::BuildInactive(const std::string& name, Entity* parent,
                                       std::string& error) {
    if (!Preload(name, error)) return nullptr;
    return Build(name, cache_.at(name), parent, error);
}

Entity* TemplateLibrary::Instantiate(const std::string& name, Entity* parent, std::string& error) {
    if (!Preload(name, error)) return nullptr;
    Entity* root = Build(name, cache_.at(name), parent, error);
    // Woken last, so components start with their references resolved.
    if (root != nullptr) World::Current()->ActivateLoaded(*root);
    return root;
}

}  // namespace platform
