/*
 * Opens the tower and enemy dialogs by page number and compares what their child entities show
 * with expected texts and pictures. The tests load scene 3 or 4, look up the handle that lives
 * there, call its Click and read the dialog's children back by index. Child order is therefore
 * part of the contract: the labels come first and the picture sits right behind them, at index 6
 * for towers and 5 for enemies. The dialog pointer is fetched once per test and reused for all
 * clicks, so a page number without a page can be seen to leave the earlier content in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/strings.h"
#include "progress/screen_game.h"
#include "ui/enemy_info_handle.h"
#include "ui/screen_controls.h"
#include "ui/tower_intro_handle.h"

using screens_test::ScreenGame;

namespace {

// Every label of a dialog in child order, with "(hidden)" for a child that is not shown.
std::vector<std::string> Labels(platform::Entity* dialog, std::size_t count) {
    // The result has exactly `count` entries, so a list of a different length in the expected page
    // fails the comparison. Callers pass the number of labels, which keeps the picture child out
    // of the list.
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i) {
        platform::Entity* child = screen::ChildOf(dialog, i);
        // Visibility is asked before the text, so old text that a hidden label still holds cannot
        // reach the comparison. The placeholder keeps the later entries at their index.
        texts.push_back(screen::IsShown(child) ? screen::ShownText(screen::LabelText(child))
                                               : "(hidden)");
    }
    return texts;
}

// `page` is what the test hands to Click, `labels` has to match children 0 to 5 in order, and
// `picture` is compared with child 6.
struct TowerPage {
    int page;
    std::vector<std::string> labels;  // name, price, damage, speed, range, detail
    std::string picture;
};

}  // namespace

TEST(InfoDialogs, NumbersShowAsAPlayerWritesThem) {
    // Both kinds of rounding are covered: 1.75 and 0.25 keep their decimals, while 46.550003
    // becomes 47 and 9.999 becomes 10 rather than 10.00. 1234567 must come out in full; a default
    // stream would print it as 1.23457e+06.
    const std::pair<float, const char*> cases[] = {
        {30.0f, "30"},   {69.99f, "70"}, {46.550003f, "47"}, {99.99f, "100"},
        {1.75f, "1.75"}, {0.5f, "0.5"},  {0.0f, "0"},        {3000.0f, "3000"},
        {0.25f, "0.25"}, {1.0f, "1"},    {9.999f, "10"},     {1234567.0f, "1234567"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(screen::NumberText(value), text) << value;
}

TEST(InfoDialogs, TowerPagesShowTheirFormsFacts) {
    ScreenGame game;
    game.Start();
    game.Load(3);
    game.Run(2);
    auto* towers = &game.The<TowerIntroHandle>();
    ASSERT_NE(towers, nullptr);
    const std::string god(Strings::GOD_TOWER_DETAIL);
    // The order matters at the end: the last entry, Sealed Tower at index 5, is what the dialog
    // still shows when the numbers without a page are tried.
    const TowerPage pages[] = {
        {0,
         {"Small Tower", "Price: 15", "Damage: 30", "Speed: Very Slow", "Range: Short",
          std::string(Strings::NORMAL_TOWER_DETAIL)},
         "towers/normal"},
        {22,
         {"God Tower", "Price: 125", "Damage: 100", "Speed: Very Fast", "Range: Long", god},
         "towers/long_range_mark_lv2"},
        {30,
         {"Big Magic Tower", "Price: 35", "Damage: 47", "Speed: Fast", "Range: Averange",
          std::string(Strings::BIG_MAGIC_TOWER_DETAIL)},
         "towers/magic_lv2"},
        {20,
         {"Big Archer Tower", "Price: 45", "Damage: 70", "Speed: Very Fast", "Range: Long",
          std::string(Strings::BIG_ARCHER_TOWER_DETAIL)},
         "towers/long_range_lv2"},
        {44,
         {"Big Frozen Tower", "Price: 160", "Damage: 0", "Speed: Fast", "Range: Averange",
          "Summons a magical black hole, shadow will be got to the center. Enemy lost shadow and "
          "becomes "
          "weakness. Special skill: Increases towers\u2019 damage by 25% and attack speed by 25%, "
          "reduces "
          "enemy\u2019s armor by 8"},
         "towers/soul_frozen_lv2"},
        {41,
         {"Sealed Tower", "Price: 90", "Damage: 0", "Speed: Fast", "Range: Averange",
          "Brings ice and frost to enemy, causing slows their movement speed. Special skill: "
          "Increases "
          "towers\u2019 damage by 25% and attack speed by 25% and reduces enemy movement speed by "
          "30%"},
         "towers/soul_seal_lv1"},
    };
    platform::Entity* dialog = towers->towerInfoDialog.Get();
    for (const TowerPage& p : pages) {
        towers->Click(p.page);
        EXPECT_EQ(Labels(dialog, 6), p.labels) << "page " << p.page;
        EXPECT_EQ(screen::PictureOf(screen::ChildOf(dialog, 6)), p.picture) << "page " << p.page;
    }
    // Numbers with no page keep what the dialog showed.
    for (int missing : {9, -1, 15, 45, 99}) {
        // 9 and 15 lie between pages that exist and 45 directly follows page 44, so gaps are tried
        // as well as numbers outside the range. The labels must still be those of page 41, clicked
        // last in the loop above.
        towers->Click(missing);
        EXPECT_EQ(Labels(dialog, 6), pages[5].labels) << "page " << missing;
    }
}

TEST(InfoDialogs, EveryTowerFormHasAPageWithAPicture) {
    ScreenGame game;
    game.Start();
    game.Load(3);
    game.Run(2);
    auto* towers = &game.The<TowerIntroHandle>();
    ASSERT_NE(towers, nullptr);
    platform::Entity* dialog = towers->towerInfoDialog.Get();
    int pages = 0;
    // The numeric value of the enum doubles as the page number, so renumbering TowerTypes moves
    // the pages too. Block is left out and not counted.
    for (TowerTypes type : ALL_TOWER_TYPES) {
        if (type == TowerTypes::Block) continue;
        // Blanking the name first is what makes the check below mean something. A number without a
        // page leaves the dialog untouched, so the previous tower's name would otherwise pass for
        // this one's.
        screen::SetLabel(screen::ChildOf(dialog, 0), "");
        towers->Click(static_cast<int>(type));
        const std::string name = screen::LabelText(screen::ChildOf(dialog, 0));
        EXPECT_FALSE(name.empty()) << static_cast<int>(type);
        // A long name shrinks on its ribbon; broken in two it would spill over the ribbon.
        EXPECT_EQ(name.find('\n'), std::string::npos) << name;
        EXPECT_TRUE(screen::IsShown(screen::ChildOf(dialog, 6))) << static_cast<int>(type);
        ++pages;
    }
    // Guards against the loop passing because it visited too few types. Adding a tower form to
    // ALL_TOWER_TYPES means raising this number.
    EXPECT_EQ(pages, 29);
}

TEST(InfoDialogs, EnemyPagesShowTheKindsFactsAndItsSkillOnlyWhenItHasOne) {
    ScreenGame game;
    game.Start();
    game.Load(4);
    game.Run(2);
    auto* enemies = &game.The<EnemyInfoHandle>();
    ASSERT_NE(enemies, nullptr);
    platform::Entity* dialog = enemies->enemyInfoDialog.Get();
    // Same idea as TowerPage with one label fewer, so the picture is child 5 here. The skill entry
    // reads "(hidden)" for a kind without a skill.
    struct Page {
        int page;
        std::vector<std::string> labels;  // name, health, armour, speed, skill
        std::string picture;
    };
    // Kinds with and without a skill alternate at the start, so the skill label has to be hidden
    // and shown again on the same dialog: Runner hides it, Ghost shows it, UndeadWorm hides it
    // once more.
    const Page pages[] = {
        {0, {"Runner", "Health: 60", "Armor: 0", "Speed: 1.75", "(hidden)"}, "enemies/runner"},
        {3,
         {"Ghost", "Health: 100", "Armor: 0", "Speed: 0.75",
          "Invisible 3 seconds after being attacked"},
         "enemies/ghost"},
        {7,
         {"UndeadWorm", "Health: 150", "Armor: 5", "Speed: 0.5", "(hidden)"},
         "enemies/undead_worm"},
        {5,
         {"DarkWizard", "Health: 100", "Armor: 0", "Speed: 1", "Immune every types of spell"},
         "enemies/darkwizard"},
        {14,
         {"Immortaldevil", "Health: 3000", "Armor: 10", "Speed: 0.25", "Spawns Undead Worm"},
         "enemies/immortaldevil"},
        {12,
         {"Tyrantdragon", "Health: 500", "Armor: 4", "Speed: 0.5", "Explode upon dead"},
         "enemies/tyrantdragon"},
    };
    for (const Page& p : pages) {
        enemies->Click(p.page);
        EXPECT_EQ(Labels(dialog, 5), p.labels) << "page " << p.page;
        EXPECT_EQ(screen::PictureOf(screen::ChildOf(dialog, 5)), p.picture) << "page " << p.page;
    }
    for (int missing : {8, 9, 10, 15, -3}) {
        // Tyrantdragon at index 5 was clicked last and has to stay. 8, 9 and 10 fall in the gap
        // between pages 7 and 12, and 15 directly follows page 14.
        enemies->Click(missing);
        EXPECT_EQ(Labels(dialog, 5), pages[5].labels) << "page " << missing;
    }
}
