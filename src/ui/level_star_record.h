#pragma once

// The stored record of every level's stars ("LevelStarData": one character per level, "4"
// locked, "0" to "3" the stars of its latest finish). A missing or damaged record is made
// anew with every level locked.
void SaveLevelStarRecord(int level, int starCount);
