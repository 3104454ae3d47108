#pragma once

// Registers the menu screens' components (settings, scene buttons, sharing, click sounds,
// self-hiding pop-ups, label order, the encyclopaedias) and the level map's part of the HUD.
void RegisterScreenComponents();
