#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "progress/screen_game.h"
#include "ui/share_app.h"

using screens_test::ScreenGame;

namespace {

// The temporary stream closes at the end of its statement, so the text is fully written before the
// path is returned. A later call with the same directory replaces the earlier content.
std::string WriteFile(const std::string& dir, const std::string& text) {
    const std::string path = dir + "/share.json";
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(ShareApp, SharesTheMessageAndOpensTheStorePagesFromTheSettings) {
    ScreenGame game;
    game.Start();
    auto* share = &game.The<ShareApp>();
    ASSERT_NE(share, nullptr);
    std::string error;
    // The build's real settings are used, and the checks compare with Subject and Body instead of
    // fixed texts, so the wording can change without touching this test.
    ASSERT_TRUE(
        share->LoadSettings(std::string(SOULSPIRE_BUILD_ASSETS) + "/config/share.json", error))
        << error;
    share->shareText();
    ASSERT_EQ(game.Os().shared.size(), 1u);
    EXPECT_EQ(game.Os().shared[0].first, share->Subject());
    EXPECT_EQ(game.Os().shared[0].second, share->Body());
    // The order counts: the rate page is recorded as `opened[0]` and the more-games page as
    // `opened[1]`, and the checks below rely on that.
    share->rate();
    share->MoreGames();
    ASSERT_EQ(game.Os().opened.size(), 2u);
    // The body carries the game's store page, which the rate button opens.
    EXPECT_NE(share->Body().find(game.Os().opened[0]), std::string::npos);
    EXPECT_NE(game.Os().opened[0], game.Os().opened[1]);
    EXPECT_FALSE(game.Os().quit);
    share->Quit();
    EXPECT_TRUE(game.Os().quit);
}

// Without a browser or a mail program the buttons say so on the menu, rather than doing nothing.
TEST(ShareApp, WhenNothingCouldBeOpenedThePlayerIsTold) {
    ScreenGame game;
    game.Start();
    auto* share = &game.The<ShareApp>();
    EXPECT_EQ(share->NoticeText(), "");
    share->rate();
    EXPECT_EQ(share->NoticeText(), "") << "the browser opened";
    // From here on the system refuses to open anything. The earlier press shows that a successful
    // one leaves the notice empty.
    game.Os().canOpen = false;
    share->rate();
    EXPECT_EQ(share->NoticeText(), ShareApp::NO_BROWSER);
    game.RunSeconds(3.0f);
    EXPECT_EQ(share->NoticeText(), "") << "the notice hides itself";
    // Sharing goes through mail, so it has its own notice; the two page buttons share the browser
    // one.
    share->shareText();
    EXPECT_EQ(share->NoticeText(), ShareApp::NO_MAIL);
    game.RunSeconds(3.0f);
    share->MoreGames();
    EXPECT_EQ(share->NoticeText(), ShareApp::NO_BROWSER);
}

TEST(ShareApp, BadSettingsAreNamedAndWithoutSettingsNothingIsShared) {
    ScreenGame game;
    game.Start();
    auto* share = &game.The<ShareApp>();
    const std::string dir = MakeTempDir("share");
    struct Case {
        std::string text;
        std::string problem;
    };
    // One fault per case: broken JSON, a list instead of an object, an empty text, a number where
    // a text belongs, and a missing key. For the last three the message has to name the key.
    const Case cases[] = {
        {"{\"subject\": \"S\"", "JSON error"},
        {"[1, 2]", "expected an object"},
        {R"({"subject": "S", "body": "", "rateUrl": "https://a", "moreGamesUrl": "https://b"})",
         "\"body\""},
        {R"({"subject": "S", "body": "B", "rateUrl": 3, "moreGamesUrl": "https://b"})",
         "\"rateUrl\""},
        {R"({"subject": "S", "body": "B", "rateUrl": "https://a"})", "\"moreGamesUrl\""},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile(dir, c.text);
        std::string error;
        EXPECT_FALSE(share->LoadSettings(path, error)) << c.text;
        // Naming the file is required as well as the problem, so that the message can be acted on.
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(share->LoadSettings(dir + "/missing.json", error));
    EXPECT_NE(error.find("missing.json"), std::string::npos);
    // This one never had settings loaded, so its buttons must leave the recorded lists of the
    // system empty.
    ShareApp unset;
    unset.shareText();
    unset.rate();
    EXPECT_TRUE(game.Os().shared.empty());
    EXPECT_TRUE(game.Os().opened.empty());
}
