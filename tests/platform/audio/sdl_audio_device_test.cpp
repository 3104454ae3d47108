/*
 * Runs the SDL-based audio device on SDL's dummy driver and checks loading, playback, voice
 * replacement and the fallback to the null device. Sounds here end in real time on the mixer, so
 * the tests wait or poll instead of calling Advance. The fallback test is the exception, because
 * its device follows the test's clock. MakeSdlAudioDevice returns a usable device even when SDL
 * cannot start, and the error text tells the two outcomes apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio_test_files.h"
#include "expected_clips.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/voice_table.h"

namespace platform {
namespace {

using ::testing::HasSubstr;

// The dummy driver mixes in real time without a sound card, so the SDL device runs for real.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    // SDL reads this variable when audio starts, so it has to be set before a device is made.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    // One test names a driver that does not exist; this puts the dummy back for whatever runs
    // next.
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // Waits (a bounded time) for the mixer to finish the voice.
    static bool EndsWithin(const AudioDevice& device, VoiceId voice,
                           std::chrono::milliseconds limit) {
        // The steady clock is not moved by changes to the system time, so the limit holds.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (device.IsPlaying(voice)) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

TEST_F(SdlAudioDeviceTest, OpensOnTheDummyDriverAndPlaysClipsToTheirEnd) {
    std::string error;
    auto device = MakeSdlAudioDevice(error);
    ASSERT_TRUE(device);
    // A fallback device is non-null too, so the empty error is what shows that SDL itself started.
    ASSERT_EQ(error, "");
    ASSERT_TRUE(device->LoadClips(audio_test::BuildAudioDir(), error)) << error;

    // Decoded lengths agree with the lengths the null device reads from the headers.
    auto null = MakeNullAudioDevice();
    ASSERT_TRUE(null->LoadClips(audio_test::BuildAudioDir(), error)) << error;
    for (const audio_test::ExpectedClip& c : audio_test::EXPECTED_CLIPS) {
        const ClipId id = device->ClipIdOf(c.name);
        ASSERT_NE(id, NO_CLIP) << c.name;
        EXPECT_NEAR(device->ClipLength(id), null->ClipLength(null->ClipIdOf(c.name)), 0.002)
            << c.name;
    }

    const ClipId click = device->ClipIdOf("sfx/button_click");
    const VoiceId voice = device->Play(click, false, 64, 1.0f);
    ASSERT_NE(voice, NO_VOICE);
    EXPECT_TRUE(device->IsPlaying(voice));
    // The click lasts at most 0.3 s; the 3 s limit leaves room for a slow machine.
    EXPECT_TRUE(EndsWithin(*device, voice, std::chrono::milliseconds(3000)));

    const VoiceId loop = device->Play(click, true, 64, 0.5f);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // several times the click
    EXPECT_TRUE(device->IsPlaying(loop));
    device->Stop(loop);
    EXPECT_FALSE(device->IsPlaying(loop));

    device->PlayMusic(device->ClipIdOf("music/menu"));
    EXPECT_TRUE(device->IsMusicPlaying());
    device->StopMusic();
    EXPECT_FALSE(device->IsMusicPlaying());
}

TEST_F(SdlAudioDeviceTest, TheLeastImportantVoiceGivesWayOnTheMixer) {
    std::string error;
    auto device = MakeSdlAudioDevice(error);
    ASSERT_TRUE(device->LoadClips(audio_test::BuildAudioDir(), error)) << error;
    const ClipId clip = device->ClipIdOf("sfx/frost");
    std::vector<VoiceId> voices;
    for (int i = 0; i < VOICE_COUNT; ++i)
        voices.push_back(device->Play(clip, true, i == 3 ? 250 : 64, 0.1f));
    // Voice 3 has priority 250, the least important. An equal 250 is refused, while 0 takes its
    // place and leaves the others playing.
    EXPECT_EQ(device->Play(clip, false, 250, 1.0f), NO_VOICE);
    EXPECT_NE(device->Play(clip, false, 0, 1.0f), NO_VOICE);
    for (int i = 0; i < VOICE_COUNT; ++i) {
        EXPECT_EQ(device->IsPlaying(voices[static_cast<std::size_t>(i)]), i != 3) << "voice " << i;
    }
}

TEST_F(SdlAudioDeviceTest, WithoutASoundCardItWarnsOnceAndFallsBackToTheNullDevice) {
    // Set after SetUp has chosen the dummy and before the device is made, so SDL finds no driver.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::string error;
    ::testing::internal::CaptureStderr();
    auto device = MakeSdlAudioDevice(error);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(device);
    EXPECT_THAT(error, HasSubstr("audio: cannot start SDL audio"));
    // The printed text must match exactly, which also rules out a second warning.
    EXPECT_EQ(printed, "warning: " + error + "\n");

    ASSERT_TRUE(device->LoadClips(audio_test::BuildAudioDir(), error)) << error;
    const ClipId click = device->ClipIdOf("sfx/button_click");
    const VoiceId voice = device->Play(click, false, 64, 1.0f);
    EXPECT_TRUE(device->IsPlaying(voice));
    // Now the null device is behind the interface, so Advance moves the time; the extra 0.01 s
    // covers rounding.
    device->Advance(device->ClipLength(click) + 0.01f);
    EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_F(SdlAudioDeviceTest, ASecondDeviceFallsBackWhileTheFirstOwnsTheMixer) {
    std::string error;
    auto first = MakeSdlAudioDevice(error);
    ASSERT_EQ(error, "");
    ::testing::internal::CaptureStderr();
    auto second = MakeSdlAudioDevice(error);
    ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(error, HasSubstr("already in use"));
    ASSERT_TRUE(second);
    // Destroying the fallback must not upset the first device. The mixer is released when the
    // first one goes, and a third can then start without an error.
    second.reset();
    first.reset();
    auto again = MakeSdlAudioDevice(error);  // the mixer is free again
    EXPECT_EQ(error, "");
}

TEST_F(SdlAudioDeviceTest, AMalformedWavNamesTheFile) {
    audio_test::TempDir dir("sdl_bad");
    audio_test::Bytes wav = audio_test::MakeWav(22050, 1, 100);
    // Byte 20 is the low byte of the format field, which is 1 for PCM.
    wav[20] = 7;  // an unknown sample format
    dir.Write("sfx/odd.wav", wav);
    std::string error;
    auto device = MakeSdlAudioDevice(error);
    EXPECT_FALSE(device->LoadClips(dir.Path(), error));
    EXPECT_THAT(error, HasSubstr("sfx/odd.wav: byte 20: unsupported sample format 7"));
}

}  // namespace
}  // namespace platform
