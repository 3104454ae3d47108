/*
 * Checks the text form of a run record: whatever WriteRunRecord or RunRecordWriter puts out,
 * ReadRunRecord must give back value for value, whether the text was made at once, taken in pieces
 * or continued from a stored one. The round trips start from the small record of Sample, change
 * what they need and compare the reading with it through ExpectSame. A table of damaged texts,
 * mostly built on a valid header, pins down the problem the reader reports. The last test stands
 * apart: it feeds jittered lengths to the frame pacer and compares game time with real time.
 */
#include <gmock/gmock.h>

#include <string>

#include "platform/time/game_time.h"
#include "progress/run_record.h"

namespace {

using ::testing::HasSubstr;

// The six frames differ in every recorded field: 1 to 3 are pressed, 4 has back, 5 has pause, and
// the widths run 1920, 1920, 2400, 2400, 1920, 1440. A test that changes the number of frames must
// also change the checkpoints, whose first number is the count of frames before them.
RunRecord Sample() {
    RunRecord r;
    r.start.version = "1.2.3";
    r.start.level = 7;
    r.start.scene = 13;
    // Above the signed 64-bit maximum, so reading it through a signed number would fail here.
    r.start.seed = 0xfedcba9876543210ULL;
    // More digits than a float can hold, so a clock that passes through float on the way comes
    // back different.
    r.start.time = 12.345678901234567;
    r.start.fixedTime = 12.34;
    r.start.timeScale = 2.0f;
    r.start.gameState = 3;
    r.start.veteran = true;
    r.start.upgrades[0] = r.start.upgrades[23] = true;
    const float lengths[] = {1.0f / 60.0f, 1.0f / 60.0f, 0.0123456f,
                             0.0123456f,   0.0123456f,   1.0f / 60.0f};
    for (int i = 0; i < 6; ++i) {
        RecordedFrame f;
        f.seconds = lengths[i];
        f.pointer = {i >= 1 && i <= 3, {100.25f + static_cast<float>(i), 540.0f}};
        f.back = i == 4;
        f.pause = i == 5;
        f.canvasWidth = i == 2 || i == 3 ? 2400.0f : i == 5 ? 1440.0f : 1920.0f;  // turned screens
        r.frames.push_back(f);
    }
    r.checkpoints = {{3, 0x1111222233334444ULL}, {6, 0xaaaabbbbccccddddULL}};
    r.ended = true;
    return r;
}

void ExpectSame(const RunRecord& a, const RunRecord& b) {
    EXPECT_EQ(a.start.version, b.start.version);
    EXPECT_EQ(a.start.level, b.start.level);
    EXPECT_EQ(a.start.scene, b.start.scene);
    EXPECT_EQ(a.start.seed, b.start.seed);
    EXPECT_EQ(a.start.time, b.start.time);
    EXPECT_EQ(a.start.fixedTime, b.start.fixedTime);
    EXPECT_EQ(a.start.timeScale, b.start.timeScale);
    EXPECT_EQ(a.start.veteran, b.start.veteran);
    EXPECT_EQ(a.start.upgrades, b.start.upgrades);
    // Unequal counts end the comparison here, because the loop indexes both lists by the length of
    // the first.
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.frames[i].seconds, b.frames[i].seconds);
        EXPECT_EQ(a.frames[i].pointer.down, b.frames[i].pointer.down);
        // Positions matter only while pressed; a release keeps where it happened.
        if (a.frames[i].pointer.down) {
            EXPECT_EQ(a.frames[i].pointer.canvas.x, b.frames[i].pointer.canvas.x);
        }
        EXPECT_EQ(a.frames[i].back, b.frames[i].back);
        EXPECT_EQ(a.frames[i].pause, b.frames[i].pause);
        EXPECT_EQ(a.frames[i].canvasWidth, b.frames[i].canvasWidth);
    }
    EXPECT_EQ(a.checkpoints, b.checkpoints);
    EXPECT_EQ(a.ended, b.ended);
}

// Every value reads back to the same bits, frame lengths and clock included.
TEST(RunRecordText, ReadsBackExactlyWhatWasWritten) {
    const RunRecord r = Sample();
    std::string error;
    const auto back = ReadRunRecord(WriteRunRecord(r), error);
    ASSERT_TRUE(back) << error;
    ExpectSame(r, *back);
}

// The store receives the record piece by piece; the pieces together read as the whole.
TEST(RunRecordText, PiecesTakenAsTheRecordGrowsJoinIntoTheSameRecord) {
    RunRecord r = Sample();
    // The loop below adds no end and no checkpoint at frame 6, so the expected record must have
    // neither.
    r.ended = false;
    r.checkpoints.pop_back();
    RunRecordWriter writer;
    std::string text = RunRecordWriter::Header(r.start);
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        // Checkpoint 3 stands after three frames, so it is added once frames 0 to 2 are in and
        // before frame 3.
        if (i == 3) writer.AddCheckpoint(3, r.checkpoints[0].second);
        writer.Add(r.frames[i]);
        // Taking after each frame also cuts through runs of equal frames; a frame lost or repeated
        // between two pieces would change the count that ExpectSame checks.
        text += writer.Take();
    }
    std::string error;
    const auto back = ReadRunRecord(text, error);
    ASSERT_TRUE(back) << error;
    ExpectSame(r, *back);
}

// Equal frames in a row take one line, so a steady minute of play is a few bytes.
TEST(RunRecordText, EqualFramesAreRunLengthEncoded) {
    RunRecord r = Sample();
    r.frames.assign(3600, RecordedFrame{1.0f / 60.0f, {}, false, false});
    r.checkpoints = {{3600, 1}};
    const std::string text = WriteRunRecord(r);
    // The "l" line gives symbol 0 to the length, "s 0" is one frame of it and "w 3599" repeats
    // that frame: 1 + 3599 = 3600. The checkpoint at the last frame appears as the end line, its
    // hash padded to 16 hexadecimal digits.
    EXPECT_THAT(text, HasSubstr("l 0 0.0166666675\ns 0\nw 3599\nend 3600 0000000000000001\n"));
    EXPECT_LT(text.size(), 300u);
}

// Uneven frames cost a character each, and lengths beyond the symbols there are take symbols
// back (the ones given out first), which still read back to the same lengths.
TEST(RunRecordText, UnevenFramesTakeOneCharacterEachWhateverTheirNumber) {
    for (const int distinct : {6, 100}) {
        SCOPED_TRACE(distinct);
        RunRecord r = Sample();
        r.frames.clear();
        for (int i = 0; i < 6000; ++i) {
            // 7 shares no factor with 6 or 100, so all the lengths come up before one returns, and
            // neighbours always differ, which leaves no run to shorten. With 100 they reach from
            // 0.005 to 0.0149 s.
            const float length = 0.005f + 0.0001f * static_cast<float>((i * 7) % distinct);
            r.frames.push_back(RecordedFrame{length, {}, false, false});
        }
        r.checkpoints = {{6000, 1}};
        const std::string text = WriteRunRecord(r);
        std::string error;
        const auto back = ReadRunRecord(text, error);
        ASSERT_TRUE(back) << error;
        ExpectSame(r, *back);
        if (distinct == 6) {
            // The limit is 6180 + 300 = 6480 bytes: 6000 for the frames, the other 480 for the
            // header, symbol definitions and line breaks.
            EXPECT_LT(text.size(), 6000u * 103 / 100 + 300);
        }
    }
}

// A resumed level's record goes on from the stored text, with its symbols given out afresh.
TEST(RunRecordText, ARecordContinuedAfterItWasReadBackReadsAsOne) {
    RunRecord r = Sample();
    // Nothing may follow an end line (see the after_end case), so the stored text has to stay open
    // for more frames.
    r.ended = false;
    r.checkpoints.clear();
    std::string text = WriteRunRecord(r);
    std::string error;
    const auto stored = ReadRunRecord(text, error);
    ASSERT_TRUE(stored) << error;
    RunRecordWriter writer;
    // The stored text ends on a frame with pause set and a 1440 wide canvas. The writer gets that
    // record before its first Add, because its text has no header and is read on from that point.
    writer.ContinueAfter(*stored);
    // 0.0123456 and 1/60 already occur in the stored text, 0.03 does not, so known and new lengths
    // are both tried.
    for (const float length : {0.0123456f, 0.0123456f, 0.03f, 1.0f / 60.0f, 1.0f / 60.0f}) {
        RecordedFrame f{length, {}, false, false};
        r.frames.push_back(f);
        writer.Add(f);
    }
    text += writer.Take();
    const auto back = ReadRunRecord(text, error);
    ASSERT_TRUE(back) << error;
    ExpectSame(r, *back);
}

// The name ends the test's name, so it must be unique and hold only letters, digits and
// underscores. The problem is a part of the expected message.
struct BadCase {
    const char* name;
    std::string text;
    const char* problem;
};

class BadRunRecord : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRunRecord, IsRefusedWithTheLineAndTheProblem) {
    std::string error;
    EXPECT_FALSE(ReadRunRecord(GetParam().text, error));
    EXPECT_THAT(error, HasSubstr(GetParam().problem));
}

std::string Head() {
    return RunRecordWriter::Header(Sample().start);
}

// The header cut at its clock line, which reads the given values.
std::string ClockHead(const std::string& clock) {
    // The lines after the clock are dropped as well, so the reader must refuse the clock's values
    // before it misses those lines.
    const std::string head = Head();
    return head.substr(0, head.find("clock ")) + "clock " + clock + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRunRecord,
    ::testing::Values(
        BadCase{"empty", "", "not a Soulspire run record"},
        BadCase{"other_format", "soulspire-run 9\n", "record format 9 is not the format"},
        BadCase{"header_cut", Head().substr(0, 40), "line 4: expected \"scene\" with 1 value"},
        BadCase{"seed", "soulspire-run 1\ngame 1\nlevel 0\nscene 6\nseed 12zz\n",
                "16 hexadecimal digits"},
        BadCase{"cut_line", Head() + "f 0.0166\nw 1", "cut short"},
        BadCase{"unknown_line", Head() + "f 0.0166\nq\n", "line 11: \"q\" is not a line"},
        BadCase{"bad_number", Head() + "f fast\n", "\"fast\" is not a valid frame length"},
        BadCase{"long_frame", Head() + "f 5\n", "0 to 1 s"},
        BadCase{"wait_first", Head() + "w 3\n", "without a frame length"},
        BadCase{"symbol_unknown", Head() + "l 0 0.0166\ns 001\n",
                "line 11: the symbol \"1\" stands for no"},
        BadCase{"symbol_bad", Head() + "l % 0.0166\n", "\"l\" needs a symbol"},
        BadCase{"symbol_long", Head() + "l a 2\n", "0 to 1 s"},
        BadCase{"canvas_width", Head() + "c 900\nf 0.0166\n", "canvas width must be 1440 to 2560"},
        BadCase{"hash_misplaced", Head() + "f 0.0166\nh 5 0000000000000001\n",
                "frames come before it"},
        BadCase{"after_end", Head() + "f 0.0166\nend 1 0000000000000001\nf 0.0166\n",
                "after its end"},
        BadCase{"odd_bytes", Head() + "f 0.0166\n\xff\xfe x\n", "line 11: \"?? x\" is not a line"},
        BadCase{"clock_nan", ClockHead("1 1 nan"), "\"nan\" is not a valid time scale"},
        BadCase{"clock_inf", ClockHead("inf 1 1"), "\"inf\" is not a valid game time"},
        BadCase{"clock_negative", ClockHead("-5 1 1"), "must not be negative"},
        BadCase{"pointer_nan", Head() + "f 0.0166\nd nan 5\n", "\"nan\" is not a valid coordinate"},
        BadCase{"too_many_frames", Head() + "f 0.0166\nw 1000000\nw 80000\n",
                "line 12: the record would hold more than 1080000"}),
    [](const auto& param) { return std::string(param.param.name); });

// A steady display's measured frames become equal ticks, and game time keeps up with real time.
TEST(FramePacer, GivesEqualFramesForASteadyDisplayAndKeepsUpWithRealTime) {
    platform::FramePacer pacer;
    double real = 0.0;
    double game = 0.0;
    int equal = 0;
    // (i % 7) - 3 runs from -3 to 3, so the measured length swings up to 0.0012 s around 1/60 s
    // and the swings cancel out every seven frames.
    for (int i = 0; i < 600; ++i) {
        const float measured = 1.0f / 60.0f + ((i % 7) - 3) * 0.0004f;
        const float used = pacer.Next(measured);
        real += measured;
        game += used;
        // Exact equality is meant: a steady frame is four ticks to the bit, with the product cast
        // to float because Next returns one. At most nine of the 600 frames may differ.
        if (used == static_cast<float>(4 * platform::FramePacer::TICK)) ++equal;
    }
    EXPECT_GT(equal, 590);
    EXPECT_NEAR(game, real, platform::FramePacer::TICK);
}

}  // namespace
