/*
 * Tests the upgrade shop by writing star and purchase records to the preferences, opening the real
 * shop screen on them, and reading back what it shows and stores. The Shop fixture seeds both
 * records before it loads the scene, then drives the screen's handle as a player's clicks would.
 * Purchases are checked in several places that must agree: the stored record of 24 digits, the
 * controller's flags, the star banner, the dialog and the button pictures.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/strings.h"
#include "progress/screen_game.h"
#include "progress/upgrade_detail_handle.h"
#include "ui/screen_controls.h"

using screens_test::ScreenGame;

namespace {

const std::string NONE_BOUGHT(24, '0');

// The shop screen opened with the given stars earned (spread over the levels) and purchases.
class Shop {
public:
    // Stars are dealt out at most 3 to a level, and levels left at '4' add nothing to the total.
    // With 20 stars, the first six levels get '3', the seventh gets '2' and the other 42 keep '4'.
    // 49 levels hold at most 147 stars, so a larger number would be cut to that.
    Shop(int stars, const std::string& bought = NONE_BOUGHT) {
        game.Start();
        std::string record(49, '4');
        for (std::size_t i = 0; i < record.size() && stars > 0; ++i, stars -= 3) {
            record[i] = static_cast<char>('0' + std::min(stars, 3));
        }
        // Both records must be in place before the scene loads, since the tests expect the banner
        // and buttons to show them as soon as the screen opens.
        game.Prefs().SetString(std::string(Strings::LEVEL_STAR_DATA), record);
        game.Prefs().SetString(std::string(Strings::UPGRADE_DATA), bought);
        game.Load(2);
        game.Run(2);
        handle = &game.The<UpgradeDetailHandle>();
    }

    std::string Banner() { return screen::LabelText(handle->currentStarBanner.Get()); }
    // The message on the shop's dialog, or "" when it is hidden.
    std::string Message() {
        platform::Entity* dialog = handle->alertUpgrade.Get();
        return screen::IsShown(dialog) ? screen::ShownText(screen::LabelText(dialog)) : "";
    }
    std::string Record() { return game.Prefs().GetString(std::string(Strings::UPGRADE_DATA), ""); }
    std::string ButtonPicture(int k) {
        return screen::PictureOf(handle->upgradeIconBtn[static_cast<std::size_t>(k)].Get());
    }
    platform::Entity* Detail(std::size_t child) {
        return screen::ChildOf(handle->upgradeDetail.Get(), child);
    }
    // Hides the dialog first, so that Message() returns "" when this purchase says nothing,
    // instead of the text left by an earlier one. Click must come before BuyUpgrade, which takes
    // no index and buys the selected upgrade.
    void Buy(int k) {
        handle->alertUpgrade->SetActive(false);
        handle->Click(k);
        handle->BuyUpgrade();
    }

    ScreenGame game;
    UpgradeDetailHandle* handle = nullptr;
};

// Works on its own copy of the record, so NONE_BOUGHT and the case tables stay unchanged. Each
// index must be below the record's length.
std::string With(std::string record, std::initializer_list<int> bought) {
    for (int k : bought) record[static_cast<std::size_t>(k)] = '1';
    return record;
}

}  // namespace

TEST(UpgradeShop, OpensWithUpgradeOneSelectedAndTheStarsStillAvailable) {
    Shop shop(20, With(NONE_BOUGHT, {0, 4}));
    ASSERT_NE(shop.handle, nullptr);
    EXPECT_EQ(shop.handle->CurrentUpgradeItem(), 0);
    EXPECT_EQ(shop.Banner(), "10");  // 20 earned - 6 - 4
    EXPECT_EQ(shop.ButtonPicture(0), "ui/button_round");
    EXPECT_EQ(shop.ButtonPicture(4), "ui/button_round");
    EXPECT_EQ(shop.ButtonPicture(1), "ui/build_slot");
    EXPECT_EQ(screen::LabelText(shop.Detail(1)), "Choose an upgrade")
        << "the details wait for a button";
}

TEST(UpgradeShop, PurchasesFollowTheChainsAndThePrices) {
    struct Case {
        int stars;
        std::string bought;
        int upgrade;
        std::string message;
        bool succeeds;
    };
    // Upgrade 0 costs 6, so 6 and 5 stars test both sides of its price. Upgrade 9 needs 8 first;
    // with 3 stars it fails on both counts, and the message shows which check runs first.
    const Case cases[] = {
        {6, NONE_BOUGHT, 0, "Upgrade Sucessfuls", true},
        {5, NONE_BOUGHT, 0, "Not enough star", false},
        {40, NONE_BOUGHT, 9, "Required to upgrade previous item", false},
        {40, NONE_BOUGHT, 8, "Upgrade Sucessfuls",
         true},  // a chain's first needs nothing before it
        {40, With(NONE_BOUGHT, {8}), 9, "Upgrade Sucessfuls", true},
        {3, NONE_BOUGHT, 9, "Not enough star", false},  // the price is checked before the chain
        {40, With(NONE_BOUGHT, {8}), 8, "", false},     // already bought: no message
    };
    for (const Case& c : cases) {
        Shop shop(c.stars, c.bought);
        shop.Buy(c.upgrade);
        const std::string expected = c.succeeds ? With(c.bought, {c.upgrade}) : c.bought;
        EXPECT_EQ(shop.Message(), c.message) << c.stars << " stars, upgrade " << c.upgrade;
        EXPECT_EQ(shop.Record(), expected) << c.upgrade;
        // The flags that the running game reads must change together with the stored record, and
        // must stay unset after a refusal.
        EXPECT_EQ(shop.game.Controller().UpgradedItem[static_cast<std::size_t>(c.upgrade)],
                  expected[static_cast<std::size_t>(c.upgrade)] == '1');
        const int cost = shop.handle->UpgradeCost(c.upgrade);
        // The total covers earlier purchases as well as this one, so the banner is right for both
        // outcomes: a refusal with 5 stars and nothing bought leaves 5 - 0 = 5.
        const int spent = shop.handle->AllUpgradeCost();
        EXPECT_EQ(shop.Banner(), std::to_string(c.stars - spent)) << c.upgrade;
        // The purchase's own Click refreshed the details of the selected upgrade.
        EXPECT_EQ(screen::LabelText(shop.Detail(4)), std::to_string(cost));
        // The buy button is shown just while the selected upgrade is still unbought, so it remains
        // after a refusal.
        EXPECT_EQ(screen::IsShown(shop.Detail(3)),
                  expected[static_cast<std::size_t>(c.upgrade)] == '0');
    }
}

TEST(UpgradeShop, EveryStarBuysEveryUpgrade) {
    Shop shop(147);
    // Ascending order matters, because a chain's earlier item has the lower index and must be
    // bought first. The final banner of 0 shows that the 24 prices add up to exactly 147.
    for (int k = 0; k < 24; ++k) {
        shop.Buy(k);
        EXPECT_EQ(shop.Message(), "Upgrade Sucessfuls") << k;
    }
    EXPECT_EQ(shop.Record(), std::string(24, '1'));
    EXPECT_EQ(shop.Banner(), "0");
    for (int k = 0; k < 24; ++k) EXPECT_EQ(shop.ButtonPicture(k), "ui/button_round") << k;
}

TEST(UpgradeShop, ResetGivesBackEveryStar) {
    Shop shop(30, With(NONE_BOUGHT, {0, 1, 8, 12}));
    // The banner must return to all 30 earned stars, whatever the four upgrades cost, because the
    // stars spent are worked out from the record.
    shop.handle->ResetUpgradeNoReturn();
    EXPECT_EQ(shop.Record(), NONE_BOUGHT);
    EXPECT_EQ(shop.Banner(), "30");
    for (int k = 0; k < 24; ++k) EXPECT_EQ(shop.ButtonPicture(k), "ui/build_slot") << k;
    for (bool flag : shop.game.Controller().UpgradedItem) EXPECT_FALSE(flag);
}

TEST(UpgradeShop, FewerStarsAfterAReplayShowAMinusAndStopPurchases) {
    Shop shop(3, With(NONE_BOUGHT, {0}));
    // 3 earned less the 6 spent on upgrade 0 gives -3; the balance is not held at zero.
    EXPECT_EQ(shop.Banner(), "-3");
    shop.Buy(4);
    EXPECT_EQ(shop.Message(), "Not enough star");
    EXPECT_EQ(shop.Record(), With(NONE_BOUGHT, {0})) << "bought upgrades stay bought";
}

TEST(UpgradeShop, TheBuyButtonBeforeAnyChoiceBuysTheFirstUpgrade) {
    Shop shop(6);
    // No Click comes first: the selection starts at upgrade 0, and 6 stars are exactly its price.
    shop.handle->BuyUpgrade();
    EXPECT_EQ(shop.Record(), With(NONE_BOUGHT, {0}));
    EXPECT_EQ(shop.Message(), "Upgrade Sucessfuls");
}

TEST(UpgradeShop, SelectingShowsTheUpgradesDetails) {
    Shop shop(10, With(NONE_BOUGHT, {12}));
    // Selecting 13 only fills in the details and buys nothing. Its predecessor 12 is bought, which
    // gives the test one upgrade of each state to compare.
    shop.handle->Click(13);
    EXPECT_EQ(shop.handle->CurrentUpgradeItem(), 13);
    EXPECT_EQ(screen::LabelText(shop.Detail(1)), "Attack Damage");
    EXPECT_EQ(screen::ShownText(screen::LabelText(shop.Detail(2))),
              "Increases canon tower\u2019s attack damage by 15%");
    EXPECT_EQ(screen::LabelText(shop.Detail(4)), "5");
    EXPECT_TRUE(screen::IsShown(shop.Detail(3)));
    EXPECT_EQ(screen::PictureOf(shop.Detail(0)), "ui/build_slot");
    shop.handle->Click(12);
    EXPECT_FALSE(screen::IsShown(shop.Detail(3))) << "no buy button for a bought upgrade";
    EXPECT_EQ(screen::PictureOf(shop.Detail(0)), "ui/button_round");
    EXPECT_EQ(screen::PictureOf(screen::ChildOf(shop.Detail(0), 0)), "towers/canon")
        << "the button's emblem";
}

TEST(UpgradeShop, AMissingRecordIsMadeWithNothingBought) {
    ScreenGame game;
    game.Start();
    // The key is removed before the handle is built, so nothing the handle does can find an older
    // record. This handle is made directly, without loading the shop scene.
    game.Prefs().DeleteKey(std::string(Strings::UPGRADE_DATA));
    UpgradeDetailHandle shop;
    EXPECT_FALSE(shop.UpgradeCheck(5));
    EXPECT_EQ(game.Prefs().GetString(std::string(Strings::UPGRADE_DATA), ""), NONE_BOUGHT);
}
