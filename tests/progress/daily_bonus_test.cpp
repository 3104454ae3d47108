#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/strings.h"
#include "progress/screen_game.h"
#include "ui/screen_controls.h"

using screens_test::ScreenGame;

namespace {

struct Visit {
    platform::CalendarDate today;
    bool pays;
};

// The gems and the bonus message after showing the map on each day in turn.
void ExpectVisits(ScreenGame& game, const std::vector<Visit>& visits, int gems) {
    for (const Visit& v : visits) {
        game.SetToday(v.today);
        game.Hud().gemAlert->SetActive(false);
        game.Hud().DisplayGem();
        if (v.pays) gems += 50;
        const std::string when =
            std::to_string(v.today.year) + "-" + std::to_string(v.today.dayOfYear);
        EXPECT_EQ(game.Controller().Gem(), gems) << when;
        EXPECT_EQ(screen::LabelText(screen::ChildOf(game.Hud().gemField.Get(), 0)),
                  std::to_string(gems))
            << when;
        EXPECT_EQ(screen::IsShown(game.Hud().gemAlert.Get()), v.pays) << when;
        if (v.pays) {
            EXPECT_EQ(screen::ShownText(screen::LabelText(game.Hud().gemAlert.Get())),
                      Strings::DAILY_GEM_BONUS_MESSAGE);
        }
        EXPECT_EQ(game.Prefs().GetInt("LastplayedDay", -1), v.today.dayOfYear);
        EXPECT_EQ(game.Prefs().GetInt("LastplayedYear", -1), v.today.year);
    }
}

}  // namespace

TEST(DailyBonus, PaysOncePerCalendarDayAlsoAcrossANewYear) {
    ScreenGame game;
    game.Start();
    game.EnterMap();  // the first visit: 50 gems, no bonus, no day stored yet
    ASSERT_EQ(game.Controller().Gem(), 50);
    ASSERT_FALSE(game.Prefs().HasKey("LastplayedDay"));
    ExpectVisits(game,
                 {
                     {{2026, 100}, true},   // the second visit of the first day pays
                     {{2026, 100}, false},  // later that day nothing
                     {{2026, 101}, true},
                     {{2026, 365}, true},
                     {{2027, 1}, true},  // a new year pays on 1 January
                     {{2027, 1}, false},
                     {{2026, 300}, false},  // a clock set back pays nothing
                     {{2027, 2}, true},
                 },
                 50);
}

TEST(DailyBonus, ASavedGameWithoutTheYearKeepsWorking) {
    struct Case {
        int lastDay;
        platform::CalendarDate today;
        bool pays;
    };
    const Case cases[] = {
        {100, {2026, 100}, false},  // the same day of this year
        {99, {2026, 100}, true},
        {365, {2026, 1}, true},  // a later day than today was last year's
    };
    for (const Case& c : cases) {
        ScreenGame game;
        game.Start();
        game.EnterMap();
        game.Prefs().SetInt("LastplayedDay", c.lastDay);
        game.Prefs().DeleteKey("LastplayedYear");
        ExpectVisits(game, {{c.today, c.pays}}, game.Controller().Gem());
    }
}

TEST(DailyBonus, ADamagedDayIsReportedAndPays) {
    ScreenGame game;
    game.Start();
    game.EnterMap();
    game.Prefs().SetInt("LastplayedDay", 999);
    ExpectVisits(game, {{{2026, 100}, true}}, game.Controller().Gem());
}

TEST(DailyBonus, GemsAreOnlyLoadedOnTheLevelMap) {
    ScreenGame game;
    game.Start();
    game.Prefs().SetInt("GemCount", 30);
    game.Hud().DisplayGem();
    EXPECT_EQ(game.Controller().Gem(), 0) << "in the menu the gems are not loaded";
    EXPECT_FALSE(game.Prefs().HasKey("LastplayedDay"));
}
