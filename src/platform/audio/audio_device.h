#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

using ClipId = std::uint32_t;
inline constexpr ClipId NO_CLIP = 0;
using VoiceId = std::int32_t;
inline constexpr VoiceId NO_VOICE = -1;

// Playback priority: 0 is the most important, 256 the least, 128 normal.
inline constexpr int PRIORITY_HIGHEST = 0;
inline constexpr int PRIORITY_NORMAL = 128;
inline constexpr int PRIORITY_LOWEST = 256;

// The sound back end. Clips are named by their file under assets/audio without the extension
// ("sfx/tower_placed"); WAV and OGG Vorbis files are read. The null device plays nothing but
// knows every clip's length, so timing that depends on a clip's length is the same with and
// without a sound card.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Loads every clip under the directory, replacing those loaded before. On a bad clip returns
    // false with the file, the place and the problem, and keeps the clips it had.
    virtual bool LoadClips(const std::string& audioDir, std::string& error) = 0;
    virtual ClipId ClipIdOf(const std::string& name) const = 0;  // NO_CLIP when unknown
    virtual float ClipLength(ClipId clip) const = 0;             // seconds; 0 when unknown

    // Plays a clip on a free voice (volume 0..1). When every voice is busy, the least important
    // voice gives way if its priority is lower than this one's; otherwise NO_VOICE is returned.
    virtual VoiceId Play(ClipId clip, bool loop, int priority, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // A new volume (0..1) for a voice that is playing; nothing for one that has ended.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // False once the voice has ended, was stopped or gave way; a looping voice never ends.
    virtual bool IsPlaying(VoiceId voice) const = 0;

    // Background music: one looping stream beside the voices, replaced by the next call.
    virtual void PlayMusic(ClipId clip) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;

    // Real seconds since the last call, once a frame. The null device ends its voices on this
    // clock; the SDL device follows the sound card and ignores it.
    virtual void Advance(float realSeconds) = 0;
};

std::unique_ptr<AudioDevice> MakeNullAudioDevice();

// Opens the sound card through SDL2_mixer. When it cannot be opened (no device, or a second
// device while one is open), prints one warning on stderr, puts it in `error` and returns the
// null device instead; `error` is left empty when the sound card opened.
std::unique_ptr<AudioDevice> MakeSdlAudioDevice(std::string& error);

}  // namespace platform
