/*
 * Checks a level file in two passes and gathers the problems as text. The first pass reads the
 * JSON itself, finds the wave manager components and judges their waves, star thresholds and
 * veteran health. The second builds the entities from that same document, runs the checks on the
 * built level and destroys the entities again. The order matters: the first pass may take
 * unloadable waves out of the document so that the second can still report on the rest.
 */
#include "waves/level_checker.h"

#include <nlohmann/json.hpp>

#include "core/enums.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/json/json_text.h"
#include "platform/registry/load_context.h"
#include "platform/scene/entity_builder.h"
#include "platform/scene/template_library.h"

namespace {

using nlohmann::json;

struct WaveManagerData {
    std::string place;  // "Entity/Path: WaveManager"
    // Points into the document being checked, so that document must outlive this and its entity
    // and component arrays must not grow or shrink meanwhile.
    json* component = nullptr;
};

// A string member of an object, or the fallback when it is missing or of another type (the
// load reports the wrong type with its place).
std::string StringOr(const json& object, const char* key, const std::string& fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Every WaveManager component object in the file, with the entity path that holds it.
void FindWaveManagers(json& entities, const std::string& parent,
                      std::vector<WaveManagerData>& out) {
    if (!entities.is_array()) return;
    for (json& e : entities) {
        if (!e.is_object()) continue;
        // An entity without a name still gets a place in the messages: "(template)" if it comes
        // from a template, otherwise "Entity".
        const std::string name =
            StringOr(e, "name", e.contains("template") ? std::string("(template)") : "Entity");
        const std::string path = parent.empty() ? name : parent + "/" + name;
        if (auto it = e.find("components"); it != e.end() && it->is_array()) {
            for (json& c : *it) {
                if (c.is_object() && StringOr(c, "type", "") == "WaveManager")
                    out.push_back({path + ": WaveManager", &c});
            }
        }
        // Depth first, so managers come out in file order, each with its full path, such as
        // "Level/Waves: WaveManager".
        if (auto it = e.find("children"); it != e.end()) FindWaveManagers(*it, path, out);
    }
}

// A kind may be written as a name or as its index, from 0 to one less than the number of kinds; a
// fraction, a boolean or null is not a kind.
bool IsKnownKind(const json& kind) {
    if (kind.is_string()) return EnemyTypesFromName(kind.get<std::string>()).has_value();
    if (kind.is_number_integer()) {
        const auto v = kind.get<long long>();
        return v >= 0 && v < static_cast<long long>(ALL_ENEMY_TYPES.size());
    }
    return false;
}

// The spawn groups as written: kinds, counts, times and road numbers. Returns false when one of
// them would stop the load, so that the load can go on without the waves and report the rest.
bool CheckGroups(const json& waves, const std::string& place, std::vector<std::string>& problems) {
    bool loadable = true;
    for (std::size_t w = 0; w < waves.size(); ++w) {
        // A wave that is not an object gives null here and is skipped just below; an object
        // without groups gives an empty array and so no problems.
        const json& groups =
            waves[w].is_object() ? waves[w].value("enemyTypes", json::array()) : json();
        if (!groups.is_array()) continue;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const json& group = groups[g];
            const std::string at =
                place + ".waves[" + std::to_string(w) + "].enemyTypes[" + std::to_string(g) + "]";
            if (!group.is_object()) continue;
            if (auto kind = group.find("eType"); kind != group.end() && !IsKnownKind(*kind)) {
                problems.push_back(at + ".eType: unknown enemy kind " +
                                   platform::PrintableText(platform::DumpJson(*kind)));
                // Only an unknown kind makes the waves unloadable; the negative numbers below are
                // reported but leave the result true.
                loadable = false;
            }
            auto negative = [&](const char* key, const char* what) {
                auto it = group.find(key);
                // A missing key or a value that is not a number passes silently here; zero is
                // accepted.
                if (it != group.end() && it->is_number() && it->get<double>() < 0.0) {
                    problems.push_back(at + "." + key + ": " + what + " is negative (" +
                                       platform::DumpJson(*it) + ")");
                }
            };
            negative("maxEnemies", "the number of enemies");
            negative("firstSpawnTime", "the time before the first enemy");
            negative("spawnInterval", "the time between two enemies");
            negative("roadNumber", "the road number");
        }
    }
    return loadable;
}

void CheckManagerData(WaveManagerData& data, std::vector<std::string>& problems) {
    json& c = *data.component;
    // A copy, so erasing the waves from the component further down does not disturb it. Missing
    // waves read as an empty array and are reported as no wave.
    const json waves = c.value("waves", json::array());
    if (!waves.is_array() || waves.empty())
        problems.push_back(data.place + ".waves: the level has no wave");
    const json thresholds = c.value("starThreshold", json::array());
    const std::size_t count = thresholds.is_array() ? thresholds.size() : 0;
    if (count < 3) {
        problems.push_back(data.place + ".starThreshold: " + std::to_string(count) +
                           " entries; a level needs three (the waves that earn 1, 2 and 3 stars)");
    }
    // This changes the document that LoadAndCheck builds from afterwards. Only the key inside this
    // component goes, so the pointers to other managers stay valid.
    if (waves.is_array() && !CheckGroups(waves, data.place, problems)) c.erase("waves");
    // A veteran challenge is the level with stronger waves, never weaker ones.
    const json veteran = c.value("veteranHealth", json(1.0));
    // Exactly 1 passes, and so does a missing value, which reads as 1; 0.9 is reported.
    if (veteran.is_number() && veteran.get<double>() < 1.0) {
        problems.push_back(data.place + ".veteranHealth: " + veteran.dump() +
                           " would make the veteran challenge weaker than the level (1 or more)");
    }
}

// Builds the file's roots inactive, as a scene load does, and runs the checks on them.
void LoadAndCheck(const std::string& path, const json& doc, platform::TemplateLibrary& templates,
                  std::vector<std::string>& problems) {
    std::vector<platform::Entity*> built;
    platform::LoadContext ctx(path, &templates);
    std::string error;
    bool ok = true;
    for (const json& root : doc["entities"]) {
        ctx.SetRoot(nullptr);
        platform::Entity* e = platform::BuildEntity(root, nullptr, ctx, error);
        if (e == nullptr) {
            problems.push_back(error);
            ok = false;
            // The first root that fails ends the building; the fixups and the level checks are
            // then skipped, but the roots built so far are still destroyed below.
            break;
        }
        built.push_back(e);
        ctx.AddBuiltRoot(e);
    }
    // Runs after the loop, when every root of the file has been built.
    if (ok && !ctx.RunFixups(error)) {
        // The fixup's message already names the file.
        const std::string prefix = path + ": ";
        // CheckLevelFile puts the path before every problem, so it is cut off here to avoid naming
        // the file twice: for the file a.json, "a.json: X" becomes "X" and later "a.json: X"
        // again.
        problems.push_back(error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error);
        ok = false;
    }
    if (ok) level_checks::CheckBuiltLevel(built, problems);
    // Reached on success and failure alike, so no checked entity stays behind in the current
    // world, which must exist when this runs.
    for (platform::Entity* e : built) platform::World::Current()->DestroyImmediate(*e);
}

}  // namespace

// An unreadable file or one without an entities array ends the check at once with a single
// problem. Otherwise all the checks run, and the problems keep the order in which they were found.
std::vector<std::string> CheckLevelFile(const std::string& path,
                                        platform::TemplateLibrary& templates) {
    std::vector<std::string> problems;
    json doc;
    std::string error;
    if (!platform::ReadJsonFile(path, doc, error)) return {error};
    if (!doc.is_object() || !doc.contains("entities") || !doc["entities"].is_array()) {
        return {path + ": expected {\"entities\": [...]}"};
    }
    std::vector<WaveManagerData> managers;
    FindWaveManagers(doc["entities"], "", managers);
    if (managers.empty()) problems.push_back("(file): a level needs one WaveManager component");
    // Names the second manager in the file; any further ones are not named here, though the loop
    // below checks the data of each.
    if (managers.size() > 1)
        problems.push_back(managers[1].place + ": a level holds only one WaveManager");
    for (WaveManagerData& data : managers) CheckManagerData(data, problems);
    LoadAndCheck(path, doc, templates, problems);
    // The helpers write "PLACE: PROBLEM"; the file is added here, once for all of them.
    for (std::string& p : problems) p = path + ": " + p;
    return problems;
}
