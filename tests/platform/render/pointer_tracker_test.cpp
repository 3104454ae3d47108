/*
 * Feeds hand-made SDL mouse and finger events to PointerTracker and checks the press, release and
 * canvas position that come out in InputState. One Poll stands for one frame, and both objects
 * live in the fixture, so a finger held down in one Poll is still held in the next.
 */
#include "platform/render/sdl/pointer_tracker.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A 4:3 window of 800x600 points: its canvas is 1440x1080, 1.8 canvas pixels a point.
const PointerView VIEW{{800, 600}, {800, 600}};

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = 0;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, not in points: 0.5 of 800 is 400 points,
// which is 720 canvas pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

class PointerTrackerTest : public testing::Test {
protected:
    void Poll(std::initializer_list<SDL_Event> events) {
        input_.BeginFrame();
        tracker_.BeginPoll(input_);
        for (const SDL_Event& event : events) tracker_.Handle(event, VIEW, input_);
    }

    PointerTracker tracker_;
    InputState input_;
};

TEST_F(PointerTrackerTest, MousePressMovesAndReleasesInCanvasPixels) {
    Poll({MouseButton(SDL_MOUSEBUTTONDOWN, 400, 300)});
    EXPECT_TRUE(input_.Pressed());
    EXPECT_EQ(input_.current.canvas, (Vec2{720, 540}));
    Poll({MouseButton(SDL_MOUSEBUTTONUP, 0, 75)});
    EXPECT_TRUE(input_.Released());
    EXPECT_EQ(input_.current.canvas, (Vec2{0, 135}));
}

TEST_F(PointerTrackerTest, AQuickTapInsideOnePollStillShowsItsPress) {
    Poll({MouseButton(SDL_MOUSEBUTTONDOWN, 400, 300), MouseButton(SDL_MOUSEBUTTONUP, 400, 300)});
    EXPECT_TRUE(input_.Pressed());
    // The release is held back for this poll, which has no events of its own, so a tap shows as a
    // press and then a release.
    Poll({});
    EXPECT_TRUE(input_.Released());
}

TEST_F(PointerTrackerTest, TheFirstFingerIsThePointerAndOthersAreIgnored) {
    Poll({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
    EXPECT_TRUE(input_.Pressed());
    EXPECT_EQ(input_.current.canvas, (Vec2{720, 540}));
    Poll({Finger(SDL_FINGERDOWN, 8, 0.0f, 0.0f), Finger(SDL_FINGERMOTION, 7, 1.0f, 0.875f)});
    EXPECT_TRUE(input_.current.down);
    EXPECT_EQ(input_.current.canvas, (Vec2{1440, 945}));
    // Finger 8 never became the pointer, so lifting it must not end the press of finger 7.
    Poll({Finger(SDL_FINGERUP, 8, 0.0f, 0.0f)});
    EXPECT_TRUE(input_.current.down);
    Poll({Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)});
    EXPECT_TRUE(input_.Released());
}

TEST_F(PointerTrackerTest, TouchCopiesOfTheMouseAreNotCountedTwice) {
    SDL_Event copy = MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0);
    // SDL can also send a touch as a mouse event marked with this id; the finger events already
    // cover it.
    copy.button.which = SDL_TOUCH_MOUSEID;
    Poll({copy});
    EXPECT_FALSE(input_.current.down);
}

}  // namespace
}  // namespace platform
