#pragma once

class SettingCtrl;

// The device's back key (Escape on the desktop), read by the settings component every screen
// has. It never loses a run: in a level it opens the pause dialog and a second press closes
// it; on the other screens it closes an open settings dialog or goes back to the screen before;
// only on the main menu does it quit.
namespace back_key {

void Press(SettingCtrl& settings);

}  // namespace back_key
