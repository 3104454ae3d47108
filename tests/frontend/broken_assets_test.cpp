#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "run_program.h"
#include "support/console_session.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

// The game started from a folder of its own with a copy of the built assets, so a test can
// spoil one file. The game finds its assets beside the program, so the program is linked (or
// copied) into that folder too.
class BrokenAssetsTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempDir("frontend_assets");
        fs::copy(SOULSPIRE_BUILD_ASSETS, dir_ + "/assets", fs::copy_options::recursive);
        std::error_code ec;
        fs::create_hard_link(SOULSPIRE_BINARY, dir_ + "/soulspire", ec);
        if (ec) fs::copy_file(SOULSPIRE_BINARY, dir_ + "/soulspire");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    ProgramRun Start(const std::string& scene = "0") {
        return RunProgram({dir_ + "/soulspire", "--headless", "--frames", "3", "--scene", scene,
                           "--data-dir", dir_ + "/data"},
                          dir_ + "/log.txt");
    }
    // The one error line of a start that must stop.
    std::string OnlyError(const ProgramRun& run) {
        EXPECT_EQ(run.exitCode, 1) << run.output;
        const auto errors = run.ErrorLines();
        EXPECT_EQ(errors.size(), 1u) << run.output;
        return errors.empty() ? "" : errors.front();
    }
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        const std::string path = dir_ + "/assets/" + file;
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string s = text.str();
        const auto at = s.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << file;
        s.replace(at, from.size(), to);
        std::ofstream(path, std::ios::trunc) << s;
    }

    std::string dir_;
};

TEST_F(BrokenAssetsTest, TheCopiedGameStartsCleanly) {
    const ProgramRun run = Start();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.ErrorLines().empty()) << run.output;
}

TEST_F(BrokenAssetsTest, AnUnknownSpriteInTheMenuStopsTheStartNamingFileEntityAndSprite) {
    Replace("scenes/main_menu.json", "\"menu/background\"", "\"menu/no_such_picture\"");
    const ProgramRun run = Start();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const auto errors = run.ErrorLines();
    ASSERT_EQ(errors.size(), 1u) << run.output;  // one problem, one message
    const std::string& message = errors.front();
    EXPECT_NE(message.find("scenes/main_menu.json"), std::string::npos) << message;
    EXPECT_NE(message.find("MenuScenery"), std::string::npos) << message;
    EXPECT_NE(message.find("menu/no_such_picture"), std::string::npos) << message;
}

// What the code asks of a template by name or by place is checked when it loads, so the start
// stops rather than an upgrade or an encyclopaedia page quietly showing nothing.
TEST_F(BrokenAssetsTest, AnUpgradeStateMissingFromATowerBodyStopsTheStartNamingTemplateAndState) {
    Replace("animations/towers/canon.json", "\"NormalLevel20\"", "\"NormalLevelTwenty\"");
    const std::string message = OnlyError(Start());
    for (const char* part : {"templates/towers/canon.json", "CanonTower/Body", "\"NormalLevel20\""})
        EXPECT_NE(message.find(part), std::string::npos) << message;
}

TEST_F(BrokenAssetsTest, ADialogChildWithoutItsLabelStopsTheSceneNamingTheChild) {
    Replace("scenes/tower_info.json",
            "\"sizeDelta\": [760, 330]\n                    },\n                    {\"type\": "
            "\"Text\", \"text\": \"\", \"fontSize\": 36}",
            "\"sizeDelta\": [760, 330]\n                    }");
    const std::string message = OnlyError(Start("3"));
    for (const char* part :
         {"scenes/tower_info.json", "TowerIntroHandle", "InfoDialog/Detail", "child 5"})
        EXPECT_NE(message.find(part), std::string::npos) << message;
}

// A picture saved as PNG under an .svg name, as an export gone wrong would leave it.
TEST_F(BrokenAssetsTest, ABrokenSvgStopsTheStartWithOneMessageNamingTheFile) {
    fs::copy_file(SOULSPIRE_TEST_DATA "/exported_as_png.svg",
                  dir_ + "/assets/sprites/menu/exported_as_png.svg");
    const ProgramRun run = Start();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const auto errors = run.ErrorLines();
    ASSERT_EQ(errors.size(), 1u) << run.output;
    EXPECT_NE(errors[0].find("sprites/menu/exported_as_png.svg"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace frontend
