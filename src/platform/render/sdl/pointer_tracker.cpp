/*
 * Folds the left mouse button and one finger into a single pointer state in canvas coordinates.
 * BeginPoll has to run before a poll's events reach Handle, because it clears the per-poll press
 * flag and applies a release held back from the poll before. Handle filters and converts an event,
 * then hands it to Press or Release, which share the flags that decide whether a release shows at
 * once.
 */
#include "platform/render/sdl/pointer_tracker.h"

namespace platform {

Vec2 PointerView::ToCanvas(Vec2 point) const {
    const Letterbox box = FitLetterbox(drawablePixels.x, drawablePixels.y);
    return PixelToCanvas(box, WindowPointToPixel(point, windowPoints, drawablePixels));
}

void PointerTracker::BeginPoll(InputState& input) {
    pressedThisPoll_ = false;
    if (releasePending_) {
        input.current.down = false;
        releasePending_ = false;
    }
}

bool PointerTracker::Handle(const SDL_Event& event, const PointerView& view, InputState& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as synthetic mouse events; the finger path handles them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            const Vec2 at = view.ToCanvas(
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            event.type == SDL_MOUSEBUTTONDOWN ? Press(at, input) : Release(at, input);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) return false;
            input.current.canvas = view.ToCanvas(
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Mouse events copied as touches come back through the mouse path.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            // While one finger is tracked, others are ignored until it lifts.
            if (fingerDown_ && event.tfinger.fingerId != finger_) return false;
            // A second finger still resting after the first has lifted was never pressed here, so
            // its motion and lift are dropped.
            if (!fingerDown_ && event.type != SDL_FINGERDOWN) return false;
            // Finger positions are fractions of the window.
            const Vec2 at = view.ToCanvas(
                {event.tfinger.x * view.windowPoints.x, event.tfinger.y * view.windowPoints.y});
            if (event.type == SDL_FINGERDOWN) {
                fingerDown_ = true;
                finger_ = event.tfinger.fingerId;
                Press(at, input);
            } else if (event.type == SDL_FINGERUP) {
                fingerDown_ = false;
                Release(at, input);
            } else {
                input.current.canvas = at;
            }
            return true;
        }
        default:
            return false;
    }
}

void PointerTracker::Press(Vec2 canvas, InputState& input) {
    input.current.down = true;
    input.current.canvas = canvas;
    pressedThisPoll_ = true;
    // For tap then hold in one poll, this cancels the tap's held release; otherwise the next
    // BeginPoll would lift a pointer that is still pressed.
    releasePending_ = false;
}

void PointerTracker::Release(Vec2 canvas, InputState& input) {
    input.current.canvas = canvas;
    // Clearing down now would hide the press, as both states would read up. If previous was
    // already down, the release can show at once.
    if (pressedThisPoll_ && !input.previous.down) {
        releasePending_ = true;
        return;
    }
    input.current.down = false;
}

}  // namespace platform
