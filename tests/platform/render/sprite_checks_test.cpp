/*
 * Tests the check file that lets a SpriteLibrary skip sprites checked on an earlier load. Tests
 * first load a private copy of the sprites and write the check file from it, then alter a sprite
 * or that file and load with a fresh library. CheckCount() tells how many sprites the load had to
 * check, and the captured log shows whether it complained.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/sdl/sprite_library.h"
#include "render_test_data.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A copy of the render tests' sprites (four valid ones) in an assets folder of its own.
class SpriteChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            (fs::temp_directory_path() / ("sprite-checks-" + std::to_string(::getpid()))).string();
        // The process id keeps test processes running at once apart; ids get reused, so leftovers
        // of an earlier run are cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy(RenderTestData("/sprites"), dir_ + "/sprites", fs::copy_options::recursive);
        SetLogSink([this](LogLevel, std::string_view text) { warnings_.emplace_back(text); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before the fixture is destroyed.
        SetLogSink({});
        fs::remove_all(dir_);
    }
    std::string ChecksFile() const { return dir_ + "/" + SpriteChecks::FILE_NAME; }
    void Replace(const std::string& sprite, const std::string& from) {
        fs::copy_file(from, dir_ + "/sprites/" + sprite, fs::copy_options::overwrite_existing);
    }
    // Loads the folder, writes its check file, and loads it again.
    void WriteChecks() {
        SpriteLibrary first;
        std::string error;
        ASSERT_TRUE(first.Load(dir_, error)) << error;
        ASSERT_TRUE(first.WriteChecks(ChecksFile(), error)) << error;
        fullCheck_ = first.CheckCount();
        // Ids start at 1, so the aspect of sprite id ends up at aspects_[id - 1].
        for (SpriteId id = 1; id <= first.Catalog().Count(); ++id)
            aspects_.push_back(first.AspectOf(id));
    }

    std::string dir_;
    std::vector<std::string> warnings_;
    std::vector<float> aspects_;
    std::size_t fullCheck_ = 0;
};

TEST_F(SpriteChecksTest, ListedSpritesAreNotCheckedAgainAndKeepTheirAspects) {
    WriteChecks();
    EXPECT_EQ(fullCheck_, 4u);
    SpriteLibrary again;
    std::string error;
    ASSERT_TRUE(again.Load(dir_, error)) << error;
    EXPECT_EQ(again.CheckCount(), 0u);
    for (SpriteId id = 1; id <= again.Catalog().Count(); ++id)
        EXPECT_EQ(again.AspectOf(id), aspects_[id - 1]) << again.Catalog().NameOf(id);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(SpriteChecksTest, AChangedSpriteIsCheckedAgainAndABrokenOneStillStopsTheLoad) {
    WriteChecks();
    // The name stays and the bytes become those of another listed sprite, so a count of 0 means
    // that content decides, not the name.
    Replace("red_circle.svg", RenderTestData("/sprites/blue_square.svg"));
    SpriteLibrary changed;
    std::string error;
    ASSERT_TRUE(changed.Load(dir_, error)) << error;
    EXPECT_EQ(changed.CheckCount(), 0u) << "the same bytes as a listed sprite";

    // One more newline gives bytes that are not listed but still load. The temporary stream closes
    // at the end of the statement, before the next load reads the file.
    std::ofstream(dir_ + "/sprites/red_circle.svg", std::ios::app) << "\n";
    SpriteLibrary edited;
    ASSERT_TRUE(edited.Load(dir_, error)) << error;
    EXPECT_EQ(edited.CheckCount(), 1u);

    Replace("red_circle.svg", RenderTestData("/blank/sprites/cut_short.svg"));
    SpriteLibrary broken;
    EXPECT_FALSE(broken.Load(dir_, error));
    EXPECT_NE(error.find("red_circle.svg"), std::string::npos) << error;
}

TEST_F(SpriteChecksTest, ADamagedCheckFileIsNamedAndEverySpriteIsChecked) {
    WriteChecks();
    std::ifstream in(ChecksFile());
    std::string heading;
    // The genuine heading is kept, so only the entry below it can be at fault.
    std::getline(in, heading);
    in.close();
    const std::string damaged[] = {"0123 12 0x1p+0 red_circle", "291ce8b2af9b8c11 1179 -1 x",
                                   "291ce8b2af9b8c11 size 0x1p+0 x", "291ce8b2af9b8c11"};
    for (const std::string& line : damaged) {
        SCOPED_TRACE(line);
        std::ofstream(ChecksFile(), std::ios::trunc) << heading << "\n" << line << "\n";
        // Each round must count its own warning only.
        warnings_.clear();
        SpriteLibrary library;
        std::string error;
        ASSERT_TRUE(library.Load(dir_, error)) << error;
        EXPECT_EQ(library.CheckCount(), 4u);
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find(ChecksFile() + ":2:"), std::string::npos) << warnings_[0];
    }
}

TEST_F(SpriteChecksTest, ACheckFileOfAnotherCheckIsNotUsed) {
    WriteChecks();
    std::ifstream in(ChecksFile());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // If the text were not found, npos would make replace throw, so the test cannot pass on an
    // unaltered file.
    text.replace(text.find("width 64"), 8, "width 32");
    std::ofstream(ChecksFile(), std::ios::trunc) << text;
    SpriteLibrary library;
    std::string error;
    ASSERT_TRUE(library.Load(dir_, error)) << error;
    EXPECT_EQ(library.CheckCount(), 4u);
}

}  // namespace
}  // namespace platform
