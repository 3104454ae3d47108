/*
 * Turns a press or a drag along the track into a whole percentage and passes it to the game
 * controller, which holds the value; the slider keeps no copy. Both pointer events share one path:
 * position to percent, percent to controller, then the playing sounds and the slider's own picture
 * are updated. Without a controller the slider reads 0 and setting it does nothing.
 */
#include "ui/volume_slider.h"

#include <algorithm>
#include <cmath>

#include "core/game_controller.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/registry/type_builder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "ui/sound_player.h"

namespace {

// Every sound player of the kind that is playing now takes the new volume at once.
void FollowVolumes(bool music) {
    platform::World* world = platform::World::Current();
    if (world == nullptr) return;
    world->EachOf<SoundPlayer>([music](SoundPlayer& player) {
        if (player.IsMusic() == music) player.FollowVolume();
    });
}

}  // namespace

void VolumeSlider::OnEnable() {
    ShowValue();
}

void VolumeSlider::OnPointerDown(const platform::PointerEvent& event) {
    Follow(event.canvas);
}

void VolumeSlider::OnPointerDrag(const platform::PointerEvent& event) {
    Follow(event.canvas);
}

void VolumeSlider::Follow(platform::Vec2 canvas) {
    const platform::Canvas* on = platform::FindCanvas(GetEntity());
    if (on == nullptr) return;
    const platform::LayoutFrame frame = platform::ComputeFrame(GetEntity(), *on);
    const float width = frame.Size().x;
    // A track with no width has no position to measure, and the division below needs a width above
    // 0.
    if (width <= 0.0f) return;
    const float left = frame.Center().x - width / 2.0f;
    // A track 200 wide centred at 300 starts at 200: a press at 250 gives 0.25, so 25 percent, and
    // one at 450 is held to 100.
    const float f = std::clamp((canvas.x - left) / width, 0.0f, 1.0f);
    SetPercent(static_cast<int>(std::lround(f * 100.0f)));
}

void VolumeSlider::SetPercent(int percent) {
    GameController* controller = GameController::instance;
    if (controller == nullptr) return;
    // Stored first, because ShowValue reads the value back through Percent.
    controller->SetVolume(music, percent);
    FollowVolumes(music);
    ShowValue();
}

int VolumeSlider::Percent() const {
    const GameController* controller = GameController::instance;
    if (controller == nullptr) return 0;
    return controller->VolumePercent(music);
}

void VolumeSlider::ShowValue() {
    const float f = static_cast<float>(Percent()) / 100.0f;
    platform::Entity* bar = fill.Get();
    if (auto* image = bar != nullptr ? bar->GetComponent<platform::Image>() : nullptr)
        image->fillAmount = f;
    platform::Entity* handle = knob.Get();
    // Both anchors take the same x, so the knob sits at one point of the track: 25 percent puts it
    // at 0.25.
    if (auto* rect = handle != nullptr ? handle->GetComponent<platform::UIRect>() : nullptr)
        rect->anchorMin.x = rect->anchorMax.x = f;
}

void RegisterVolumeSlider() {
    platform::Register<VolumeSlider>("VolumeSlider")
        .Field("music", &VolumeSlider::music)
        .Field("fill", &VolumeSlider::fill)
        .Field("knob", &VolumeSlider::knob)
        .Op("SetPercent", &VolumeSlider::SetPercent)
        .Op("Percent", &VolumeSlider::Percent);
}
