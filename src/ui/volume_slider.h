#pragma once

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/math/vec.h"

// A volume slider of the settings dialog, beside its switch: the player presses or drags along
// the track and the volume follows the finger, from 0 at the left end to 100 at the right. It
// sets the game controller's sound or music volume, which is stored at once and scales every
// sound of that kind, the music already playing included; the `fill` image shows the value and
// the `knob` (optional) sits at its end, anchored along the slider.
class VolumeSlider : public platform::Component {
public:
    bool music = false;        // the music's volume; otherwise the sound effects'
    platform::EntityRef fill;  // an image filled horizontally to the value
    platform::EntityRef knob;  // a handle moved to the value

    void OnEnable() override;
    void OnPointerDown(const platform::PointerEvent& event) override;
    void OnPointerDrag(const platform::PointerEvent& event) override;

    // The volume in percent, 0 to 100 (the console and the tests set it so).
    void SetPercent(int percent);
    int Percent() const;

private:
    void Follow(platform::Vec2 canvas);
    void ShowValue();
};

void RegisterVolumeSlider();
