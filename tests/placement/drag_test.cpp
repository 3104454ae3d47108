// What the player sees while dragging, on the real game's levels run in this process: the spots
// shown, the range circle's colour, the tower under the finger, its depth and sound once placed.
#include <gtest/gtest.h>

#include "platform/time/game_time.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "towers/aoe_circle.h"
#include "towers/menu/menu_level.h"

using platform::Vec2;
using TowerDefend::Tower;

namespace {

constexpr int LEVEL_0 = 6;
constexpr int MAZE_LEVEL = 8;
const platform::Color WHITE{1, 1, 1, 1};
const platform::Color RED{1, 0, 0, 1};

platform::Color CircleColour(DraggingTower& button) {
    Tower* tower = button.newTower->GetComponent<Tower>();
    return MenuLevel::MenuOf(*tower).RangeCircle()->GetComponent<AOECircle>()->color;
}

// The tint of every building spot, or a colour with alpha -1 when they differ.
platform::Color SpotsTint() {
    platform::Entity* spots = platform::GetEngine().GetWorld().Find("PlaceHolders");
    platform::Color tint{1, 1, 1, -1};
    for (std::size_t i = 0; i < spots->ChildCount(); ++i) {
        const platform::Color c = spots->Child(i)->GetComponent<platform::SpriteRenderer>()->color;
        if (i == 0) tint = c;
        if (!(c == tint)) return {1, 1, 1, -1};
    }
    return tint;
}

int SoundPlayersInUse() {
    int used = 0;
    for (const platform::EntityRef& e : ObjectPoolerManager::Instance->audioPooler->Objects()) {
        if (e && e->ActiveInHierarchy()) ++used;
    }
    return used;
}

}  // namespace

TEST(Drag, TheTowerFollowsTheFingerOverShownSpotsAndItsRangeSaysWhereItMayStand) {
    MenuLevel level(LEVEL_0);
    const Vec2 button = level.ButtonAt(TowerTypes::Normal);
    // Faint between drags, so a new player sees where to build; full while dragging.
    EXPECT_FLOAT_EQ(SpotsTint().a, DraggingTower::SPOT_RESTING_ALPHA);
    level.Pointer(true, button);
    DraggingTower& drag = level.Button(TowerTypes::Normal);
    ASSERT_TRUE(drag.isDragging);
    Tower* tower = drag.newTower->GetComponent<Tower>();
    EXPECT_FALSE(tower->IsEnabled());  // it neither aims nor fires while dragged
    EXPECT_EQ(drag.newTower->Position().Xy(), button);
    EXPECT_TRUE(MenuLevel::MenuOf(*tower).RangeCircle()->ActiveInHierarchy());
    EXPECT_EQ(SpotsTint(), WHITE);
    // Over a free spot the range is white; over the tower's own button (no spot) red; over open
    // ground with nothing under it the colour stays as it was.
    const Vec2 spot{0.5f, -0.4f};
    level.Pointer(true, spot);
    // The finger's point comes back from the screen, so it is the spot within rounding.
    EXPECT_NEAR(drag.newTower->Position().x, spot.x, 1e-4f);
    EXPECT_NEAR(drag.newTower->Position().y, spot.y, 1e-4f);
    EXPECT_EQ(drag.newTower->Position().z, 0.0f);
    EXPECT_EQ(CircleColour(drag), WHITE);
    level.Pointer(true, button);
    EXPECT_EQ(CircleColour(drag), RED);
    level.Pointer(true, {-1.0f, 3.9f});
    EXPECT_EQ(CircleColour(drag), RED);
    level.Pointer(true, spot);
    EXPECT_EQ(CircleColour(drag), WHITE);
    // With the tower limit reached every spot is red.
    level.Waves().towerBuildedCount = level.Waves().maxTower;
    level.Pointer(true, {1.2f, 1.0f});
    EXPECT_EQ(CircleColour(drag), RED);
    level.Waves().towerBuildedCount = 0;
    // Released on the spot it is snapped there, drawn by its height, placed with its sound.
    const int players = SoundPlayersInUse();
    const Vec2 low{1.2f, -2.0f};
    level.Pointer(true, low + Vec2{0.3f, 0.2f});
    level.Pointer(false, low + Vec2{0.3f, 0.2f});
    ASSERT_EQ(level.TowerAt(low), tower);
    EXPECT_EQ(tower->GetEntity().Position(), (platform::Vec3{low.x, low.y, low.y}));
    EXPECT_TRUE(tower->IsEnabled());
    EXPECT_EQ(SoundPlayersInUse(), players + 1);
    EXPECT_FALSE(MenuLevel::MenuOf(*tower).RangeCircle()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(SpotsTint().a, DraggingTower::SPOT_RESTING_ALPHA);
    EXPECT_FALSE(drag.isDragging);
}

TEST(Drag, TheLockAndTheBlocksLeftFollowTheAllowancesAfterEveryBuildAndSale) {
    MenuLevel level(MAZE_LEVEL);
    level.Waves().Block = 1;
    level.Waves().subscribers.Run();
    DraggingTower& blocks = level.Button(TowerTypes::Block);
    platform::Entity& button = blocks.GetEntity();
    auto label = [&] { return button.Child(1)->GetComponent<platform::Text>()->text; };
    EXPECT_TRUE(blocks.canBuild);
    EXPECT_FALSE(button.Child(0)->ActiveSelf());
    EXPECT_EQ(label(), "1");
    const Vec2 spot{1.0f, 2.0f};
    Tower* block = level.Place(TowerTypes::Block, spot);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(label(), "0");
    EXPECT_FALSE(blocks.canBuild);
    EXPECT_TRUE(button.Child(0)->ActiveSelf());
    // Locked, the button does nothing at all: no tower, the clock runs on.
    level.Pointer(true, button.Position().Xy());
    EXPECT_FALSE(blocks.isDragging);
    EXPECT_EQ(platform::Time().timeScale, 1.0f);
    level.Pointer(false, button.Position().Xy());
    // Selling the block brings the count back and takes the lock away.
    level.Tap(spot);
    level.Tap(spot + Vec2{0.0f, -1.25f});
    EXPECT_EQ(label(), "1");
    EXPECT_TRUE(blocks.canBuild);
    EXPECT_FALSE(button.Child(0)->ActiveSelf());
    // Kinds the level does not offer are locked; so is a kind whose first branch flag is off.
    EXPECT_FALSE(level.Button(TowerTypes::Magic).canBuild);
    EXPECT_TRUE(level.Button(TowerTypes::Magic).GetEntity().Child(0)->ActiveSelf());
    level.Waves().CanonTowerCondition[0] = false;
    level.Waves().subscribers.Run();
    EXPECT_FALSE(level.Button(TowerTypes::Canon).canBuild);
    EXPECT_TRUE(level.Button(TowerTypes::Canon).GetEntity().Child(0)->ActiveSelf());
}

TEST(Drag, OnTheMazeLevelASpotThatWouldCutTheRoadTurnsTheRangeRed) {
    MenuLevel level(MAZE_LEVEL);
    for (Vec2 spot : {Vec2{-5, -1}, Vec2{-5, 0}, Vec2{-5, 1}, Vec2{-5, 2}}) {
        ASSERT_NE(level.Place(TowerTypes::Block, spot), nullptr) << spot.x << "," << spot.y;
    }
    level.Pointer(true, level.ButtonAt(TowerTypes::Normal));
    DraggingTower& drag = level.Button(TowerTypes::Normal);
    level.Pointer(true, {-5.0f, -2.0f});
    EXPECT_EQ(CircleColour(drag), RED);
    level.Pointer(true, {0.0f, 0.0f});
    EXPECT_EQ(CircleColour(drag), WHITE);
    level.Pointer(true, {-5.0f, -2.0f});
    level.Pointer(false, {-5.0f, -2.0f});
    EXPECT_EQ(level.TowerAt({-5.0f, -2.0f}), nullptr);
    EXPECT_FALSE(drag.newTower->ActiveSelf());
}
