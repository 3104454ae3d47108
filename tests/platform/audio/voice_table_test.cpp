/*
 * Checks the bookkeeping that hands out voices without any audio device. ChooseVoice picks a slot
 * from a plain list, and VoiceTable adds ids that stop matching once their channel is given to a
 * new voice. Choose picks a channel and Begin then claims it, with the caller saying through a
 * callback which channels are busy.
 */
#include "platform/audio/voice_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Each slot lists busy, priority and start order, where a lower order is older; expected is an
// index, or -1 for none.
struct Choice {
    const char* what;
    std::vector<VoiceSlot> slots;
    int priority;
    int expected;
};

TEST(ChooseVoice, FreeVoiceFirstThenTheLeastImportantGivesWay) {
    const Choice cases[] = {
        {"first free voice", {{true, 10, 1}, {false, 0, 0}, {false, 0, 0}}, 200, 1},
        {"free beats a low-priority busy one", {{true, 256, 1}, {false, 0, 0}}, 0, 1},
        {"least important busy voice", {{true, 64, 1}, {true, 200, 2}, {true, 128, 3}}, 64, 1},
        {"oldest among equals", {{true, 128, 5}, {true, 128, 2}, {true, 128, 9}}, 0, 1},
        {"equal priority does not replace", {{true, 64, 1}, {true, 64, 2}}, 64, -1},
        {"more important voices stay", {{true, 10, 1}, {true, 20, 2}}, 64, -1},
        {"no voices at all", {}, 0, -1},
    };
    for (const Choice& c : cases) EXPECT_EQ(ChooseVoice(c.slots, c.priority), c.expected) << c.what;
}

TEST(VoiceTable, IdsGoStaleWhenTheirChannelIsReused) {
    VoiceTable table(4);
    auto allBusy = [](int) { return true; };
    EXPECT_EQ(table.ChannelOf(NO_VOICE), -1);
    EXPECT_EQ(table.ChannelOf(2), -1);  // never handed out

    std::vector<VoiceId> ids;
    // Each Begin claims the channel just chosen. Although all report busy, unused channels are
    // handed out first, giving 0 to 3 in order.
    for (int i = 0; i < 4; ++i) ids.push_back(table.Begin(table.Choose(100, allBusy), 100));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table.ChannelOf(ids[static_cast<std::size_t>(i)]), i);

    // All busy at 100: a sound of 50 takes the oldest voice, one of 100 takes none.
    EXPECT_EQ(table.Choose(100, allBusy), -1);
    const int channel = table.Choose(50, allBusy);
    ASSERT_EQ(channel, 0);
    const VoiceId replacement = table.Begin(channel, 50);
    EXPECT_NE(replacement, ids[0]);
    EXPECT_EQ(table.ChannelOf(ids[0]), -1);
    EXPECT_EQ(table.ChannelOf(replacement), 0);

    // Voices that have finished are free again, whatever their priority.
    EXPECT_EQ(table.Choose(256, [](int c) { return c != 2; }), 2);
}

TEST(VoiceTable, PriorityIsClampedToTheScale) {
    VoiceTable table(1);
    table.Begin(0, 900);  // taken as 256, the least important
    // 255 beats 256 but would not beat an unclamped lower value.
    EXPECT_EQ(table.Choose(255, [](int) { return true; }), 0);
    table.Begin(0, -5);  // taken as 0
    EXPECT_EQ(table.Choose(0, [](int) { return true; }), -1);
}

}  // namespace
}  // namespace platform
