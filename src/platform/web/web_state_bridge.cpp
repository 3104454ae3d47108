#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/render/view_mapping.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace platform {

namespace {
std::function<std::string()> snapshotReader;
std::string lastAnswer;  // the page copies it before the next call

const char* Answer(Vec2 pixel, Vec2 size) {
    lastAnswer = "[" + std::to_string(pixel.x) + ", " + std::to_string(pixel.y) + ", " +
                 std::to_string(size.x) + ", " + std::to_string(size.y) + "]";
    return lastAnswer.c_str();
}
}  // namespace

void ExposeSnapshot(std::function<std::string()> snapshot) {
    snapshotReader = std::move(snapshot);
}

}  // namespace platform

// What the page may ask. Read-only: nothing here changes the game.
extern "C" {

// The console's state snapshot as JSON text.
EMSCRIPTEN_KEEPALIVE const char* soulspire_snapshot() {
    platform::lastAnswer = platform::snapshotReader ? platform::snapshotReader() : "null";
    return platform::lastAnswer.c_str();
}

// Where a point lands in the canvas's drawing pixels ("[x, y, 0, 0]"), given a world point (world
// != 0, through the main camera) or a reference-canvas point, for a drawing area of width x height.
EMSCRIPTEN_KEEPALIVE const char* soulspire_point_on_canvas(float x, float y, int world, float width,
                                                           float height) {
    platform::Vec2 canvas{x, y};
    if (world != 0) {
        const platform::Camera* camera = platform::Camera::Main();
        if (camera == nullptr) return "null";
        canvas = camera->WorldToScreen({x, y});
    }
    const platform::Vec2 pixel =
        platform::CanvasToPixel(platform::FitLetterbox(width, height), canvas);
    return platform::Answer(pixel, {});
}

// A stored preference as JSON (a number, a string, or null when the key is missing).
EMSCRIPTEN_KEEPALIVE const char* soulspire_preference(const char* key) {
    const platform::Preferences& prefs = platform::GetEngine().Prefs();
    nlohmann::json value;
    if (prefs.HasKey(key)) {
        // A key stored as an int reads as missing through GetString, and the other way round.
        const std::string NOT_TEXT = "\x01";
        const std::string text = prefs.GetString(key, NOT_TEXT);
        value = text != NOT_TEXT ? nlohmann::json(text) : nlohmann::json(prefs.GetInt(key, 0));
    }
    platform::lastAnswer = value.dump();
    return platform::lastAnswer.c_str();
}

// The centre and size of a control active in the scene, found by name, in the canvas's drawing
// pixels ("[x, y, width, height]"), or "null" when no such control is shown.
EMSCRIPTEN_KEEPALIVE const char* soulspire_control_on_canvas(const char* name, float width,
                                                             float height) {
    const platform::Entity* entity = platform::GetEngine().GetWorld().Find(name);
    const platform::Canvas* canvas = entity != nullptr ? platform::FindCanvas(*entity) : nullptr;
    if (canvas == nullptr) return "null";
    const platform::LayoutFrame frame = platform::ComputeFrame(*entity, *canvas);
    const platform::Letterbox box = platform::FitLetterbox(width, height);
    return platform::Answer(platform::CanvasToPixel(box, frame.Center()),
                            frame.Size() * box.CanvasScale());
}
}
