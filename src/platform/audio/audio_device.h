#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

using ClipId = std::uint32_t;
inline constexpr ClipId NO_CLIP = 0;
using VoiceId = std::int32_t;
inline constexpr VoiceId NO_VOICE = -1;

// The sound back end. Clips are named by their file under assets/audio without the extension
// ("sfx/tower_placed"). The null device plays nothing but knows every clip's length, so timing
// that depends on a clip's length is the same with and without a sound card.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Loads every clip under the directory; returns false and names the file on a bad clip.
    virtual bool LoadClips(const std::string& audioDir, std::string& error) = 0;
    virtual ClipId ClipIdOf(const std::string& name) const = 0;  // NO_CLIP when unknown
    virtual float ClipLength(ClipId clip) const = 0;              // seconds

    // Plays a clip on a free voice. Priority 0 is the highest (as 0..256 with 128 normal);
    // when every voice is busy the lowest-priority voice gives way if it is lower than this.
    virtual VoiceId Play(ClipId clip, bool loop, int priority, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;

    // Background music: one looping stream, replaced by the next call.
    virtual void PlayMusic(ClipId clip) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
};

std::unique_ptr<AudioDevice> MakeNullAudioDevice();

}  // namespace platform
