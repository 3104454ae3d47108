/*
 * Exports the last run on a click and shows the result as the button's label, which OnEnable
 * resets. A missing recorder counts as not saved.
 */
#include "ui/save_replay_button.h"

#include "progress/run_recorder.h"
#include "ui/screen_controls.h"

void SaveReplayButton::OnEnable() {
    screen::SetLabel(&GetEntity(), "Save replay");
}

void SaveReplayButton::Click() {
    RunRecorder* recorder = RunRecorder::Find();
    const bool saved = recorder != nullptr && !recorder->ExportLast().contains("error");
    screen::SetLabel(&GetEntity(), saved ? "Replay saved" : "Not saved");
}
