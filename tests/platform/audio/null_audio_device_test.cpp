/*
 * Checks the audio device that makes no sound: clip names and lengths, how long voices last, which
 * voice gives way, music and load errors. Its clock moves when a test calls Advance, so minutes of
 * playback are checked without waiting. The fixture loads the shipped clips; the last two tests
 * fill temporary folders to provoke load errors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio_test_files.h"
#include "expected_clips.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/voice_table.h"

namespace platform {
namespace {

using ::testing::HasSubstr;

class NullAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(device->LoadClips(audio_test::BuildAudioDir(), error)) << error;
    }
    ClipId Clip(const char* name) const { return device->ClipIdOf(name); }

    std::unique_ptr<AudioDevice> device = MakeNullAudioDevice();
};

TEST_F(NullAudioDeviceTest, KnowsEveryShippedClipWithAPlausibleLength) {
    for (const audio_test::ExpectedClip& c : audio_test::EXPECTED_CLIPS) {
        const ClipId id = Clip(c.name);
        ASSERT_NE(id, NO_CLIP) << c.name;
        EXPECT_GE(device->ClipLength(id), c.shortest) << c.name;
        EXPECT_LE(device->ClipLength(id), c.longest) << c.name;
    }
    EXPECT_EQ(Clip("sfx/no_such_clip"), NO_CLIP);
    EXPECT_EQ(Clip("tower_placed"), NO_CLIP);  // names keep their folder
    EXPECT_EQ(device->ClipLength(NO_CLIP), 0.0f);
    EXPECT_EQ(device->Play(NO_CLIP, false, PRIORITY_NORMAL, 1.0f), NO_VOICE);
}

TEST_F(NullAudioDeviceTest, AVoicePlaysForExactlyItsClipsLength) {
    const ClipId clip = Clip("sfx/explosion");
    const float length = device->ClipLength(clip);
    const VoiceId voice = device->Play(clip, false, PRIORITY_NORMAL, 1.0f);
    ASSERT_NE(voice, NO_VOICE);
    // The loop stops 0.02 s short of the end, so rounding in the summed steps cannot end the voice
    // early. The 0.05 s that follows is enough to pass the end.
    for (float t = 0.0f; t < length - 0.02f; t += 0.01f) {
        ASSERT_TRUE(device->IsPlaying(voice)) << "at " << t << " s";
        device->Advance(0.01f);
    }
    device->Advance(0.05f);
    EXPECT_FALSE(device->IsPlaying(voice));

    const VoiceId loop = device->Play(clip, true, PRIORITY_NORMAL, 1.0f);
    // Fifty clip lengths in one step: a looping voice has to survive many wraps at once.
    device->Advance(length * 50.0f);
    EXPECT_TRUE(device->IsPlaying(loop));
    device->Stop(loop);
    EXPECT_FALSE(device->IsPlaying(loop));
    device->Stop(loop);  // stopping twice, or a stale voice, is harmless
}

TEST_F(NullAudioDeviceTest, WhenEveryVoiceIsBusyTheLeastImportantGivesWay) {
    const ClipId clip = Clip("sfx/button_click");
    std::vector<VoiceId> voices;
    for (int i = 0; i < VOICE_COUNT; ++i) {
        // A larger number means less important, so voice 5 is the one that can be pushed out
        // first. All of these loop, which keeps every voice busy.
        const int priority = i == 5 ? 200 : 64;
        voices.push_back(device->Play(clip, true, priority, 1.0f));
        ASSERT_NE(voices.back(), NO_VOICE);
    }
    EXPECT_EQ(device->Play(clip, false, 200, 1.0f), NO_VOICE);  // equals do not replace
    const VoiceId urgent = device->Play(clip, false, 10, 1.0f);
    ASSERT_NE(urgent, NO_VOICE);
    EXPECT_TRUE(device->IsPlaying(urgent));
    for (int i = 0; i < VOICE_COUNT; ++i) {
        EXPECT_EQ(device->IsPlaying(voices[static_cast<std::size_t>(i)]), i != 5) << "voice " << i;
    }
    // Once the short sound has ended its voice is free for anyone.
    device->Advance(1.0f);
    EXPECT_NE(device->Play(clip, false, PRIORITY_LOWEST, 1.0f), NO_VOICE);
}

TEST_F(NullAudioDeviceTest, MusicLoopsUntilStoppedOrReplaced) {
    EXPECT_FALSE(device->IsMusicPlaying());
    device->PlayMusic(Clip("music/menu"));
    // Ten minutes, far past the 40 s allowed for a music clip, so it must have looped.
    device->Advance(600.0f);
    EXPECT_TRUE(device->IsMusicPlaying());
    device->PlayMusic(Clip("music/level"));
    EXPECT_TRUE(device->IsMusicPlaying());
    device->StopMusic();
    EXPECT_FALSE(device->IsMusicPlaying());
    device->PlayMusic(NO_CLIP);
    EXPECT_FALSE(device->IsMusicPlaying());
}

TEST(NullAudioDevice, ABadClipNamesItsFileAndKeepsTheClipsItHad) {
    audio_test::TempDir dir("null_bad");
    dir.Write("sfx/good.wav", audio_test::MakeWav(22050, 1, 2205));
    dir.Write("readme.txt", {'h', 'i'});  // not a clip: left alone
    auto device = MakeNullAudioDevice();
    std::string error;
    ASSERT_TRUE(device->LoadClips(dir.Path(), error)) << error;
    const ClipId good = device->ClipIdOf("sfx/good");
    // 2205 frames at 22050 a second last 0.1 s.
    EXPECT_FLOAT_EQ(device->ClipLength(good), 0.1f);

    audio_test::Bytes broken = audio_test::MakeWav(22050, 1, 100);
    // 50 bytes keep the 44-byte header and 6 of the 200 sample bytes, so the data chunk claims
    // more than the file holds.
    broken.resize(50);
    dir.Write("sfx/broken.wav", broken);
    EXPECT_FALSE(device->LoadClips(dir.Path(), error));
    EXPECT_THAT(error, HasSubstr("sfx/broken.wav: byte 36: data chunk"));
    // The good clip keeps the very same id after the failed load, so ids held by callers stay
    // usable.
    EXPECT_EQ(device->ClipIdOf("sfx/good"), good);

    EXPECT_FALSE(device->LoadClips(dir.Path() + "/nowhere", error));
    EXPECT_THAT(error, HasSubstr("nowhere: no such audio directory"));
}

TEST(NullAudioDevice, TwoFilesForOneClipAreRefused) {
    audio_test::TempDir dir("null_twice");
    // Clip names drop the extension, so both files would become music/theme. The OGG is a real
    // one, which leaves the shared name as the problem to report.
    dir.Write("music/theme.wav", audio_test::MakeWav(22050, 1, 10));
    dir.Write("music/theme.ogg",
              audio_test::ReadFile(audio_test::BuildAudioDir() + "/music/menu.ogg"));
    auto device = MakeNullAudioDevice();
    std::string error;
    EXPECT_FALSE(device->LoadClips(dir.Path(), error));
    EXPECT_THAT(error, HasSubstr("clip \"music/theme\" also comes from"));
}

}  // namespace
}  // namespace platform
