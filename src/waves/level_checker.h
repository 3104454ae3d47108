#pragma once

#include <string>
#include <vector>

namespace platform {
class Entity;
class TemplateLibrary;
}  // namespace platform

// The level checker behind `soulspire --check-level FILE`: it loads a level scene file as the game
// would (every component, field, sprite, template and reference) and then checks what the game
// needs of a level. Each problem is one line "FILE: PLACE: PROBLEM"; none means the level is sound.
std::vector<std::string> CheckLevelFile(const std::string& path,
                                        platform::TemplateLibrary& templates);

namespace level_checks {

// The checks on the entities of a loaded level (roots built but not awake), for CheckLevelFile.
// Each problem is "PLACE: PROBLEM".
void CheckBuiltLevel(const std::vector<platform::Entity*>& roots,
                     std::vector<std::string>& problems);

}  // namespace level_checks
