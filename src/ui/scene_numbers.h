#pragma once

#include <optional>

#include "core/enums.h"

// The game's fixed scene numbers: the screens come first, the levels from FIRST_LEVEL_SCENE on.
inline constexpr int MAIN_MENU_SCENE = 0;
inline constexpr int MAP_SCENE = 1;
inline constexpr int LAST_SCREEN_SCENE = 5;
inline constexpr int FIRST_LEVEL_SCENE = 6;
inline constexpr int LEVEL_PRICE = 10;  // gems a level costs to enter

// The game state a scene puts the game in once it is entered; none for a number below zero.
inline std::optional<GameStates> StateOfScene(int scene) {
    if (scene == MAIN_MENU_SCENE) return GameStates::Menu;
    if (scene == MAP_SCENE) return GameStates::LevelMap;
    if (scene > MAP_SCENE && scene <= LAST_SCREEN_SCENE) return GameStates::Upgrade;
    if (scene >= FIRST_LEVEL_SCENE) return GameStates::Playing;
    return std::nullopt;
}
