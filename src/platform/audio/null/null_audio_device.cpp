/*
 * Simulates voices against a clock instead of playing sound. Play stores the time at which a clip
 * would end, Advance moves now_, and Sounds compares the two, so a voice ends without any event.
 * voices_ decides which channel a voice gets and turns voice ids back into channels; channels_
 * holds the timing under the same channel numbers.
 */
#include <algorithm>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_catalog.h"
#include "platform/audio/voice_table.h"

namespace platform {
namespace {

// Plays nothing, but keeps every voice busy for exactly its clip's length on the clock that
// Advance moves, with the same voice rules as the sound card.
class NullAudioDevice final : public AudioDevice {
public:
    bool LoadClips(const std::string& audioDir, std::string& error) override {
        std::vector<ClipFile> files;
        // Listing comes first, so a bad clip returns before any voice, music or clip is touched.
        if (!ListClipFiles(audioDir, files, error)) return false;
        std::vector<std::string> names;
        std::vector<float> lengths;
        for (const ClipFile& f : files) {
            names.push_back(f.name);
            lengths.push_back(f.info.Seconds());
        }
        // Clip ids follow the order of the names, so an old id may mean another clip after Assign;
        // everything playing is ended first.
        for (int c = 0; c < voices_.Count(); ++c) Silence(c);
        StopMusic();
        clips_.Assign(std::move(names), std::move(lengths));
        return true;
    }

    ClipId ClipIdOf(const std::string& name) const override { return clips_.IdOf(name); }
    float ClipLength(ClipId clip) const override { return clips_.LengthOf(clip); }

    VoiceId Play(ClipId clip, bool loop, int priority, float /*volume*/) override {
        if (!clips_.Has(clip)) return NO_VOICE;
        // active stays set after a clip runs out, so the choice asks Sounds, which also looks at
        // the clock.
        const int channel = voices_.Choose(priority, [this](int c) { return Sounds(c); });
        if (channel < 0) return NO_VOICE;
        // With now_ at 10 and a clip of 2.5 seconds, the voice sounds until 12.5.
        channels_[static_cast<std::size_t>(channel)] = {true, loop, now_ + clips_.LengthOf(clip)};
        return voices_.Begin(channel, priority);
    }

    void Stop(VoiceId voice) override {
        const int channel = voices_.ChannelOf(voice);
        if (channel >= 0) Silence(channel);
    }

    void SetVolume(VoiceId /*voice*/, float /*volume*/) override {}

    bool IsPlaying(VoiceId voice) const override {
        const int channel = voices_.ChannelOf(voice);
        return channel >= 0 && Sounds(channel);
    }

    // An unknown clip ends the music that was on.
    void PlayMusic(ClipId clip) override { music_ = clips_.Has(clip) ? clip : NO_CLIP; }
    void StopMusic() override { music_ = NO_CLIP; }
    bool IsMusicPlaying() const override { return music_ != NO_CLIP; }

    // A negative step counts as zero, so the clock cannot run back and revive an ended voice.
    void Advance(float realSeconds) override { now_ += std::max(0.0f, realSeconds); }

private:
    struct Channel {
        bool active = false;
        bool loop = false;
        double end = 0.0;
    };

    bool Sounds(int channel) const {
        const Channel& c = channels_[static_cast<std::size_t>(channel)];
        return c.active && (c.loop || now_ < c.end);
    }
    void Silence(int channel) {
        channels_[static_cast<std::size_t>(channel)].active = false;
        voices_.End(channel);
    }

    ClipCatalog clips_;
    VoiceTable voices_{VOICE_COUNT};
    // Sized like voices_, because a channel number indexes both.
    std::vector<Channel> channels_ = std::vector<Channel>(VOICE_COUNT);
    ClipId music_ = NO_CLIP;
    double now_ = 0.0;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeNullAudioDevice() {
    return std::make_unique<NullAudioDevice>();
}

}  // namespace platform
