/*
 * Checks the readers that take sample rate, channel count and frame count from WAV and OGG data.
 * The WAV cases start from a correct file built in memory and damage single fields, so each error
 * can be tied to a byte position. The OGG cases use the shipped music. ReadWavInfo and ReadOggInfo
 * work on bytes and use the given name in messages, while ReadClipInfo opens a path.
 */
#include "platform/audio/clip_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "audio_test_files.h"

namespace platform {
namespace {

using audio_test::Bytes;
using ::testing::HasSubstr;

TEST(WavFile, ReadsRateChannelsAndExactFrameCount) {
    ClipInfo info;
    std::string error;
    // 11025 frames at 22050 frames a second last 0.5 s.
    ASSERT_TRUE(ReadWavInfo("a.wav", audio_test::MakeWav(22050, 1, 11025), info, error)) << error;
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.frames, 11025);
    EXPECT_FLOAT_EQ(info.Seconds(), 0.5f);

    ASSERT_TRUE(ReadWavInfo("b.wav", audio_test::MakeWav(44100, 2, 441), info, error)) << error;
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.frames, 441);
}

TEST(WavFile, SkipsUnknownChunksWithTheirPadding) {
    Bytes wav = audio_test::MakeWav(8000, 1, 800);
    // An odd-sized LIST chunk between fmt and data, padded to an even size.
    const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is the end of the fmt chunk: 12 bytes of RIFF header + 24 of fmt. The RIFF size is
    // not updated, so the reader has to accept a size that is too small by these 12 bytes.
    wav.insert(wav.begin() + 36, list.begin(), list.end());
    ClipInfo info;
    std::string error;
    ASSERT_TRUE(ReadWavInfo("list.wav", wav, info, error)) << error;
    EXPECT_EQ(info.frames, 800);
}

// One case: a label for failure output, the change made to a good file and the text the error must
// contain.
struct BadWav {
    const char* what;
    std::function<void(Bytes&)> damage;
    const char* problem;
};

TEST(WavFile, MalformedFilesNameTheFileThePlaceAndTheProblem) {
    // Offsets in the built file: 16 fmt size, 20 format, 22 channels, 32 block size, 34 bits per
    // sample, 36 data tag, 40 data size. Renaming the fmt tag to JUNK makes it an unknown chunk
    // that is skipped, so data turns up with no fmt before it.
    const BadWav cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "byte 0: not a RIFF WAVE file"},
        {"not riff", [](Bytes& b) { b[0] = 'X'; }, "byte 0: not a RIFF WAVE file"},
        {"short fmt", [](Bytes& b) { b[16] = 8; }, "byte 12: fmt chunk is too short"},
        {"compressed", [](Bytes& b) { b[20] = 2; }, "byte 20: unsupported sample format 2"},
        {"no channels", [](Bytes& b) { b[22] = 0; }, "byte 20: bad channel count 0"},
        {"odd bits", [](Bytes& b) { b[34] = 12; }, "unsupported sample size of 12 bits"},
        {"bad block", [](Bytes& b) { b[32] = 4; }, "block size 4 does not match 1 channels"},
        {"truncated data", [](Bytes& b) { b.resize(b.size() - 10); },
         "byte 36: data chunk of 200 bytes runs past the end"},
        {"empty data",
         [](Bytes& b) {
             // The data size is 200, which fits in its lowest byte, so clearing that one byte
             // makes the size zero.
             b[40] = 0;
             b.resize(44);
         },
         "byte 36: data chunk holds no samples"},
        {"no data", [](Bytes& b) { b.resize(36); }, "byte 36: no data chunk"},
        {"data first", [](Bytes& b) { std::copy_n("JUNK", 4, b.begin() + 12); },
         "data chunk comes before the fmt chunk"},
    };
    for (const BadWav& c : cases) {
        Bytes wav = audio_test::MakeWav(22050, 1, 100);
        c.damage(wav);
        ClipInfo info;
        std::string error;
        EXPECT_FALSE(ReadWavInfo("sfx/bad.wav", wav, info, error)) << c.what;
        EXPECT_THAT(error, HasSubstr("sfx/bad.wav: ")) << c.what;
        EXPECT_THAT(error, HasSubstr(c.problem)) << c.what;
    }
}

// The shipped music is OGG Vorbis: its length comes from the last page's sample position.
TEST(OggFile, ReadsTheExactLengthOfTheShippedMusic) {
    ClipInfo info;
    std::string error;
    ASSERT_TRUE(ReadClipInfo(audio_test::BuildAudioDir() + "/music/level.ogg", info, error))
        << error;
    EXPECT_EQ(info.sampleRate, 44100);
    EXPECT_EQ(info.channels, 2);
    // 16 bars * 4 beats = 64 beats, and 64 / 128 of a minute is 30 s.
    EXPECT_EQ(info.frames, 30 * 44100);  // sixteen bars at 128 beats a minute
}

TEST(OggFile, DamagedOrCutFilesAreRefused) {
    const Bytes good = audio_test::ReadFile(audio_test::BuildAudioDir() + "/music/menu.ogg");
    ASSERT_GT(good.size(), 10000u);
    ClipInfo info;
    std::string error;

    Bytes flipped = good;
    // One flipped bit is enough to break the checksum of the page that holds it.
    flipped[good.size() / 2] ^= 0x40;
    EXPECT_FALSE(ReadOggInfo("m.ogg", flipped, info, error));
    EXPECT_THAT(error, HasSubstr("m.ogg: byte "));
    EXPECT_THAT(error, HasSubstr("checksum does not match"));

    Bytes cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    EXPECT_FALSE(ReadOggInfo("m.ogg", cut, info, error));
    EXPECT_THAT(error, HasSubstr("runs past the end of the file"));

    EXPECT_FALSE(ReadOggInfo("m.ogg", Bytes{}, info, error));
    EXPECT_THAT(error, HasSubstr("page header runs past the end"));
}

TEST(ClipFile, PicksTheReaderByExtensionAndNamesMissingFiles) {
    audio_test::TempDir dir("clip_file");
    ClipInfo info;
    std::string error;
    // The content is a valid WAV, so the refusal can only come from the extension.
    const std::string text = dir.Write("notes.txt", audio_test::MakeWav(8000, 1, 8));
    EXPECT_FALSE(ReadClipInfo(text, info, error));
    EXPECT_THAT(error, HasSubstr("notes.txt: not a clip file"));

    EXPECT_FALSE(ReadClipInfo(dir.Path() + "/missing.wav", info, error));
    EXPECT_THAT(error, HasSubstr("missing.wav: cannot open"));
}

}  // namespace
}  // namespace platform
