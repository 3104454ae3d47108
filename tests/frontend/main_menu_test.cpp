/*
 * Checks the main menu's layout, presses and idle animation. Layout and pointer share canvas
 * coordinates, 1920 by 1080 with y growing downwards, so the centre of a button's computed frame
 * can be fed straight back as the pointer's position. The animation test instead samples local
 * positions and scales frame by frame and judges their extremes.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "menu_engine.h"
#include "platform/time/game_time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace frontend {
namespace {

const char* const BUTTONS[] = {"Play",  "Shop", "Towers",    "Enemies", "Settings",
                               "Share", "Rate", "MoreGames", "Quit"};

class MainMenuTest : public MenuTest {
protected:
    platform::Entity* ButtonEntity(const std::string& name) {
        return Find("MainMenuCanvas/Buttons/" + name);
    }
    platform::LayoutFrame FrameOf(platform::Entity& e) {
        return platform::ComputeFrame(e, *platform::FindCanvas(e));
    }
    // Sets the overridden input and runs one frame, since the buttons take note of the pointer
    // only when a frame is run. MenuTest switches the override on.
    void PointerAt(platform::Vec2 canvas, bool down) {
        engine_->Input().current.canvas = canvas;
        engine_->Input().current.down = down;
        Frame();
    }
};

struct Box {
    float left, top, right, bottom;
    // Strict comparisons, so boxes that only share an edge do not overlap: one ending at x = 100
    // and one starting there pass.
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

TEST_F(MainMenuTest, EveryButtonHasAnIconAndAReadableLabelAndSitsOnScreenApartFromTheOthers) {
    std::vector<Box> boxes;
    for (const char* name : BUTTONS) {
        platform::Entity* e = ButtonEntity(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_NE(e->GetComponent<platform::Button>(), nullptr) << name;
        platform::Entity* icon = e->FindChild("Icon");
        ASSERT_NE(icon, nullptr) << name;
        ASSERT_NE(icon->GetComponent<platform::Image>(), nullptr) << name;
        EXPECT_FALSE(icon->GetComponent<platform::Image>()->sprite.name.empty()) << name;
        platform::Entity* label = e->FindChild("Label");
        ASSERT_NE(label, nullptr) << name;
        const auto* text = label->GetComponent<platform::Text>();
        ASSERT_NE(text, nullptr) << name;
        EXPECT_FALSE(text->text.empty()) << name;
        EXPECT_GE(text->fontSize, 28.0f) << name << ": too small to read on a phone";

        const platform::LayoutFrame frame = FrameOf(*e);
        const platform::Vec2 c = frame.Center();
        const platform::Vec2 s = frame.Size();
        const Box box{c.x - s.x / 2, c.y - s.y / 2, c.x + s.x / 2, c.y + s.y / 2};
        EXPECT_GE(box.left, 0.0f) << name;
        EXPECT_GE(box.top, 0.0f) << name;
        EXPECT_LE(box.right, 1920.0f) << name;
        EXPECT_LE(box.bottom, 1080.0f) << name;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // Boxes are added in the order of BUTTONS, one for each name passed, so index i names
            // the same button in both. Each pair is compared once.
            EXPECT_FALSE(box.Overlaps(boxes[i])) << name << " overlaps " << BUTTONS[i];
        }
        boxes.push_back(box);
    }
}

// Nothing drawn over the menu (the settings dialog, the loading screen) may swallow a press.
TEST_F(MainMenuTest, APressAtEachButtonsCentrePressesThatButton) {
    for (const char* name : BUTTONS) {
        platform::Entity* e = ButtonEntity(name);
        ASSERT_NE(e, nullptr) << name;
        auto* button = e->GetComponent<platform::Button>();
        ASSERT_NE(button, nullptr) << name;
        PointerAt(FrameOf(*e).Center(), true);
        EXPECT_TRUE(button->IsPressed()) << name;
        // Let go away from every button, so nothing is clicked.
        PointerAt({960.0f, 420.0f}, true);
        PointerAt({960.0f, 420.0f}, false);
        EXPECT_FALSE(button->IsPressed()) << name;
    }
}

// The title bobs and the play button pulses on real time, so they move even while the game's
// clock stands still, and always come back to their places.
TEST_F(MainMenuTest, TheTitleBobsAndPlayPulsesWhileTheClockStandsStill) {
    platform::Entity* title = Find("MainMenuCanvas/Title");
    platform::Entity* play = ButtonEntity("Play");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(play, nullptr);
    platform::Time().timeScale = 0.0f;
    float highest = 0.0f;  // the title's highest point (canvas y grows downwards)
    float largest = 0.0f;  // the play button's largest scale
    // These two start far beyond any real value, on the side the first late sample must replace.
    float lowestLate = -100.0f;
    float smallestLate = 100.0f;
    for (int i = 0; i < 240; ++i) {
        Frame();
        highest = std::min(highest, title->Local().position.y);
        largest = std::max(largest, play->Local().scale.x);
        // The first 120 frames, 2 s, count only towards the peaks. The later 2 s also show how
        // near to rest the title and button return.
        if (i < 120) continue;
        lowestLate = std::max(lowestLate, title->Local().position.y);
        smallestLate = std::min(smallestLate, play->Local().scale.x);
    }
    platform::Time().timeScale = 1.0f;
    // The title rests at y = 0 and rises by at most 10, so its peak must lie between -10.01 and
    // -8; the button's scale must peak between 1.04 and 1.05. The small excess allowed is for
    // float rounding, the gap below the peak for frames that miss the exact top.
    EXPECT_LT(highest, -8.0f);
    EXPECT_GE(highest, -10.01f);
    EXPECT_GT(largest, 1.04f);
    EXPECT_LE(largest, 1.0501f);
    // Two to four seconds in, both have been back at rest.
    EXPECT_GT(lowestLate, -1.0f);
    EXPECT_LT(smallestLate, 1.01f);
}

}  // namespace
}  // namespace frontend
