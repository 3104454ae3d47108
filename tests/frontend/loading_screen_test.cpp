/*
 * Checks the loading screen that the HUD keeps in the menu scene: its place in the entity tree,
 * what it shows for a given progress, that it paints over the menu, and when it appears during a
 * reload. The helpers reach its parts by child index, so reordering the children in the scene
 * breaks them. The drawing tests read the engine's last draw list, which changes only when a frame
 * is run.
 */
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "menu_engine.h"
#include "platform/render/draw_order.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/button_manager.h"

namespace frontend {
namespace {

class LoadingScreenTest : public MenuTest {
protected:
    ButtonManager& Hud() { return *GameController::instance->buttonManager.Get(); }
    platform::Entity* Screen() { return Find("GameController/ButtonManager/CanvasAsync"); }
    float Fill() {
        return Screen()->Child(2)->Child(0)->GetComponent<platform::Image>()->fillAmount;
    }
    std::string Label() { return Screen()->Child(3)->GetComponent<platform::Text>()->text; }
    bool Shown() { return Screen()->ActiveInHierarchy(); }
};

TEST_F(LoadingScreenTest, IsTheHudsThirdChildWithBarAndLabelWhereTheHudLooksForThem) {
    // Hud() and the other helpers follow pointers without checking them, so the controller and the
    // screen are asserted first.
    ASSERT_NE(GameController::instance, nullptr);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Hud().CanvasAsync.Get(), Screen());
    EXPECT_EQ(Screen()->Parent()->Child(2), Screen());
    EXPECT_FALSE(Shown());
    ASSERT_NE(Screen()->Child(2), nullptr);
    ASSERT_NE(Screen()->Child(2)->Child(0), nullptr);
    auto* bar = Screen()->Child(2)->Child(0)->GetComponent<platform::Image>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->imageType, platform::ImageType::Filled);
    ASSERT_NE(Screen()->Child(3), nullptr);
    EXPECT_NE(Screen()->Child(3)->GetComponent<platform::Text>(), nullptr);
}

TEST_F(LoadingScreenTest, ShowsTheBarAndTheTruncatedPercentUntilNinetyNinePercent) {
    struct Case {
        float progress;
        bool shown;
        const char* label;  // checked only while shown
        float fill;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The percent is cut, not rounded: 0.257 gives 25 and 0.989 gives 98. From 0.99 on the screen
    // hides. The 0.3 after 1.0 shows that a hidden screen comes back, and a negative or NaN
    // progress counts as 0 for both label and bar.
    const Case cases[] = {
        {0.0f, true, "0 %", 0.0f},      {0.5f, true, "50 %", 0.5f}, {0.257f, true, "25 %", 0.257f},
        {0.989f, true, "98 %", 0.989f}, {0.99f, false, "", 0.0f},   {1.0f, false, "", 0.0f},
        {0.3f, true, "30 %", 0.3f},     {-0.2f, true, "0 %", 0.0f}, {nan, true, "0 %", 0.0f},
    };
    for (const Case& c : cases) {
        Hud().DisplayCanvasAsync(c.progress);
        EXPECT_EQ(Shown(), c.shown) << c.progress;
        if (!c.shown) continue;
        EXPECT_EQ(Label(), c.label) << c.progress;
        EXPECT_FLOAT_EQ(Fill(), c.fill) << c.progress;
    }
}

TEST_F(LoadingScreenTest, DrawsOverTheWholeMenu) {
    Hud().DisplayCanvasAsync(0.5f);
    Frame();
    platform::Renderer& renderer = engine_->GetRenderer();
    const std::set<platform::SpriteId> screenSprites{
        renderer.SpriteIdOf("menu/loading_background"), renderer.SpriteIdOf("menu/title_emblem"),
        renderer.SpriteIdOf("ui/bar_frame"), renderer.SpriteIdOf("ui/bar_fill")};
    const auto& items = engine_->LastDrawList().canvas;
    std::vector<std::uint32_t> order;
    // Fills order with indices into items, from the first painted to the last, so a later place
    // means drawn on top.
    platform::SortCanvasItems(items, order);
    const platform::SpriteId background = renderer.SpriteIdOf("menu/loading_background");
    std::size_t first = order.size();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (items[order[i]].sprite == background) first = std::min(first, i);
    }
    ASSERT_LT(first, order.size()) << "the loading background is not drawn";
    // Without menu items before the background, the loop below would prove nothing about what the
    // screen covers.
    ASSERT_GT(first, 0u) << "the menu is not drawn at all";
    // Everything from the loading background on belongs to the loading screen.
    for (std::size_t i = first; i < order.size(); ++i) {
        const platform::DrawItem& item = items[order[i]];
        // Text items are told apart by their words, the others by their sprite.
        if (item.kind == platform::DrawKind::Text) {
            const std::string text = *item.text;
            EXPECT_TRUE(text == "Soulspire" || text == "50 %") << text;
        } else {
            EXPECT_TRUE(screenSprites.contains(item.sprite)) << "item " << i;
        }
    }
}

TEST_F(LoadingScreenTest, AReloadFadesToBlackShowsTheScreenAndHidesItWhenLoaded) {
    GameController::instance->LoadLevelAsync(0);
    bool sawBlackWithoutScreen = false;
    bool sawScreenUnderTheFade = false;
    bool sawScreenClear = false;
    // Stops after 240 frames, 4 s of game time, so a reload that hangs fails the check below
    // instead of running forever. Each flag catches one phase: black before the screen, the screen
    // still under the fade, then the screen with no fade at all.
    for (int i = 0; i < 240 && GameController::instance->IsRoutineRunning("LoadAsync"); ++i) {
        Frame();
        const float overlay = engine_->LastDrawList().overlayAlpha;
        if (!Shown() && overlay > 0.9f) sawBlackWithoutScreen = true;
        if (Shown() && overlay > 0.5f) sawScreenUnderTheFade = true;
        if (Shown() && overlay == 0.0f) sawScreenClear = true;
    }
    EXPECT_FALSE(GameController::instance->IsRoutineRunning("LoadAsync"));
    EXPECT_TRUE(sawBlackWithoutScreen);
    EXPECT_TRUE(sawScreenUnderTheFade);
    EXPECT_TRUE(sawScreenClear) << "the screen should stay while the scene loads";
    EXPECT_FALSE(Shown());
    EXPECT_EQ(engine_->LastDrawList().overlayAlpha, 0.0f);
    EXPECT_NE(Find("MainMenuCanvas"), nullptr);
}

}  // namespace
}  // namespace frontend
