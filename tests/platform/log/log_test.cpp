/*
 * Checks the logging calls from both ends: what an installed sink receives, and what reaches
 * standard error without the fixture's sink. The sink is global state, so the fixture installs its
 * own before each test and takes it out afterwards.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Caught {
    platform::LogLevel level;
    std::string text;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogSink([this](platform::LogLevel level, std::string_view text) {
            // The text arrives as a view, so it is copied to stay valid once the logging call has
            // returned.
            caught.push_back({level, std::string(text)});
        });
    }
    // The sink captures this fixture, so it has to be replaced before the fixture is destroyed.
    void TearDown() override { platform::SetLogSink({}); }
    std::vector<Caught> caught;
};

TEST_F(LogTest, EachFormHandsItsLevelAndTheFormattedLineToTheSink) {
    platform::LogWarning("skill button: %s", "no template");
    platform::LogError("there is no scene number %d", 77);
    platform::LogNote("Basic deal x2 damage");
    ASSERT_EQ(caught.size(), 3u);
    EXPECT_EQ(caught[0].level, platform::LogLevel::Warning);
    EXPECT_EQ(caught[0].text, "skill button: no template");
    EXPECT_EQ(caught[1].level, platform::LogLevel::Error);
    EXPECT_EQ(caught[1].text, "there is no scene number 77");
    EXPECT_EQ(caught[2].level, platform::LogLevel::Note);
    EXPECT_EQ(caught[2].text, "Basic deal x2 damage");
}

TEST_F(LogTest, ALongLineIsNotCut) {
    // With ": gone" added the line is 5006 characters, and comparing the whole text would reveal a
    // cut anywhere.
    const std::string path(5000, 'a');
    platform::LogWarning("%s: gone", path.c_str());
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0].text, path + ": gone");
}

TEST(LogOutput, WarningsAndErrorsCarryTheirLevelOnStandardErrorAndNotesDoNot) {
    ::testing::internal::CaptureStderr();
    platform::LogWarning("a %d", 1);
    platform::LogError("b");
    platform::LogNote("Draw");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: a 1\nerror: b\nDraw\n");
}

}  // namespace
