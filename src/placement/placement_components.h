#pragma once

// Registers the build bar (DraggingTower, BuildButtonPrice), the tower menu and range circle
// (TowerSpriteManager, AOECircle) and names the engine layer "Upgrade".
void RegisterPlacementComponents();
