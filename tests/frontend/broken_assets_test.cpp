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

    ProgramRun Start() {
        return RunProgram(
            {dir_ + "/soulspire", "--headless", "--frames", "3", "--data-dir", dir_ + "/data"},
            dir_ + "/log.txt");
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
