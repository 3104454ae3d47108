#include <gtest/gtest.h>

#include <set>
#include <string>

#include "run_program.h"
#include "support/console_session.h"
#include "support/screenshot_shot.h"

namespace frontend {
namespace {

const Rgb PANEL_WOOD{90, 58, 36};        // #5A3A24
const Rgb PANEL_WOOD_SHADE{62, 40, 26};  // the plaque's lower band
const Rgb BANNER_RED_DARK{142, 42, 32};  // #8E2A20, the emblem's end flags
const Rgb ROOF_TEAL{62, 124, 177};       // #3E7CB1, the shield
const Rgb ROOF_TEAL_DARK{42, 90, 134};   // #2A5A86
const Rgb CONFIRM_GREEN{76, 175, 80};    // #4CAF50, the play button

bool IsWhite(Rgb c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}
bool IsSky(Rgb c) {
    return c.b > 180 && c.b > c.r + 60;
}

// The windowed game on the offscreen video driver, as a player would start it, with its last
// frame saved.
TEST(MenuScreenshot, AfterTwoSecondsTheWindowShowsTheMenuWithItsTitle) {
    const std::string dir = MakeTempDir("frontend_shot");
    const std::string png = dir + "/menu.png";
    const ProgramRun run = RunProgram({SOULSPIRE_BINARY, "--frames", "120", "--window", "1920x1080",
                                       "--screenshot", png, "--data-dir", dir + "/data"},
                                      dir + "/log.txt", {{"SDL_VIDEODRIVER", "offscreen"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.ErrorLines().empty()) << run.output;
    const Shot shot(png);
    ASSERT_TRUE(shot.IsLoaded()) << IMG_GetError();
    ASSERT_EQ(shot.Width(), 1920);
    ASSERT_EQ(shot.Height(), 1080);

    // Not blank: a coarse grid already meets many different colours.
    std::set<int> colours;
    for (int y = 0; y < 1080; y += 40) {
        for (int x = 0; x < 1920; x += 40) {
            const Rgb c = shot.At(x, y);
            colours.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
        }
    }
    EXPECT_GT(colours.size(), 40u);
    EXPECT_GT(shot.ShareOf(0, 0, 240, 60, IsSky), 0.9f) << "the background's sky";

    // The title bobs by up to 10 pixels, so every box below allows for it. The plaque is wood
    // with the white name across it; the red flags end it; the blue shield crowns it.
    const auto near = [](Rgb colour) { return [colour](Rgb c) { return c.Near(colour); }; };
    EXPECT_GT(shot.ShareOf(600, 140, 560, 120, near(PANEL_WOOD)), 0.3f) << "plaque";
    EXPECT_GT(shot.ShareOf(600, 140, 560, 120, near(PANEL_WOOD_SHADE)), 0.05f) << "plaque shade";
    EXPECT_GT(shot.ShareOf(600, 140, 560, 120, IsWhite), 0.08f) << "the name on the plaque";
    EXPECT_LT(shot.ShareOf(600, 140, 560, 120, IsWhite), 0.5f) << "the name on the plaque";
    EXPECT_GT(shot.ShareOf(500, 185, 40, 30, near(BANNER_RED_DARK)), 0.7f) << "left flag";
    EXPECT_GT(shot.ShareOf(1220, 185, 40, 30, near(BANNER_RED_DARK)), 0.7f) << "right flag";
    EXPECT_GT(shot.ShareOf(830, 110, 100, 30,
                           [&](Rgb c) { return c.Near(ROOF_TEAL) || c.Near(ROOF_TEAL_DARK); }),
              0.6f)
        << "shield";
    EXPECT_GT(shot.ShareOf(760, 615, 60, 20, near(CONFIRM_GREEN)), 0.8f) << "play button";
}

TEST(MenuScreenshot, WithoutASoundDeviceTheGameRunsSilently) {
    const std::string dir = MakeTempDir("frontend_silent");
    const ProgramRun run = RunProgram(
        {SOULSPIRE_BINARY, "--frames", "30", "--data-dir", dir + "/data"}, dir + "/log.txt",
        {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "no_such_device"}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.ErrorLines().empty()) << run.output;
    EXPECT_NE(run.output.find("without sound"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace frontend
