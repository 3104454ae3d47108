#include "ui/continue_button.h"

#include <string>

#include "platform/entity/entity.h"
#include "progress/run_recorder.h"
#include "ui/screen_controls.h"

void ContinueButton::Start() {
    const RunRecorder* recorder = RunRecorder::Find();
    const int level = recorder != nullptr ? recorder->Resumable() : -1;
    if (level < 0) {
        GetEntity().SetActive(false);
        return;
    }
    // Levels are numbered from 1 on screen, as on the level map.
    screen::SetLabel(&GetEntity(), "Continue level " + std::to_string(level + 1));
}
