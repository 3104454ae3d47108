// SDL_mixer.h does not include SDL.h itself.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_catalog.h"
#include "platform/audio/voice_table.h"
#include "platform/log/log.h"

namespace platform {
namespace {

// The rate, format and outputs are what Open asks for; the card may settle on others, so Open
// reads back the real ones and clip lengths use those.
constexpr int MIX_RATE = 44100;
constexpr int MIX_OUTPUTS = 2;
constexpr int MIX_BUFFER = 1024;
// Voices take channels 0 to VOICE_COUNT - 1, that is 0 to 15, so music sits on channel 16, where
// Choose cannot hand it to an effect.
constexpr int MUSIC_CHANNEL = VOICE_COUNT;  // one mixer channel beside the voices
constexpr float MUSIC_VOLUME = 0.7f;        // keeps the effects above the music

// SDL_mixer has one output and one set of channels, so only one device may own them.
bool deviceOpen = false;

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

// Adding 0.5 before the cast rounds to the nearest step: with MIX_MAX_VOLUME at 128, 0.7 gives
// 89.6 + 0.5 = 90.1, so 90.
int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

class SdlAudioDevice final : public AudioDevice {
public:
    // Opens the output; on failure returns null with the reason and leaves SDL as it was.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error) {
        if (deviceOpen) {
            error = "the sound card is already in use by another audio device";
            return nullptr;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("cannot start SDL audio: ") + SDL_GetError();
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG);  // without it, LoadClips names the .ogg file it cannot decode
        if (Mix_OpenAudio(MIX_RATE, AUDIO_S16SYS, MIX_OUTPUTS, MIX_BUFFER) != 0) {
            error = std::string("cannot open the sound card: ") + Mix_GetError();
            // Undone in reverse order of the start; deviceOpen is still false here, so a later
            // Open may try again.
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        int rate = 0;
        Uint16 format = 0;
        int outputs = 0;
        Mix_QuerySpec(&rate, &format, &outputs);
        Mix_AllocateChannels(VOICE_COUNT + 1);
        deviceOpen = true;
        // Bytes for one sample on all outputs: 2 outputs of 16 bits make 2 * 16 / 8 = 4. LoadClips
        // divides by it, so 176400 bytes at 44100 Hz last one second.
        const int frameBytes = outputs * static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8;
        return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(rate, frameBytes));
    }

    // The chunks are cleared by hand because members are destroyed after this body, which would
    // free them once the mixer is already closed.
    ~SdlAudioDevice() override {
        Mix_HaltChannel(-1);
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen = false;
    }

    bool LoadClips(const std::string& audioDir, std::string& error) override {
        std::vector<ClipFile> files;
        if (!ListClipFiles(audioDir, files, error)) return false;
        // The new set is built in locals, so a file that fails to decode leaves the clips in use,
        // and whatever is playing, as they were.
        std::vector<ChunkPtr> chunks;
        std::vector<std::string> names;
        std::vector<float> lengths;
        for (const ClipFile& f : files) {
            ChunkPtr chunk(Mix_LoadWAV(f.path.c_str()));
            if (!chunk) {
                error = f.path + ": cannot decode: " + Mix_GetError();
                return false;
            }
            // The decoded length, at the card's rate, is what is heard.
            lengths.push_back(
                static_cast<float>(static_cast<double>(chunk->alen) / frameBytes_ / rate_));
            // Names, lengths and chunks grow in step, since Chunk uses the catalog's index to
            // address chunks_.
            names.push_back(f.name);
            chunks.push_back(std::move(chunk));
        }
        Mix_HaltChannel(-1);  // no channel may still read a chunk that is about to go
        for (int c = 0; c < voices_.Count(); ++c) voices_.End(c);
        // This assignment frees the old chunks, so it has to follow the halt above.
        chunks_ = std::move(chunks);
        clips_.Assign(std::move(names), std::move(lengths));
        return true;
    }

    ClipId ClipIdOf(const std::string& name) const override { return clips_.IdOf(name); }
    float ClipLength(ClipId clip) const override { return clips_.LengthOf(clip); }

    VoiceId Play(ClipId clip, bool loop, int priority, float volume) override {
        if (!clips_.Has(clip)) return NO_VOICE;
        // A sound that runs out does not report back to the table, so the mixer is asked here
        // which channels still play.
        const int channel = voices_.Choose(priority, [](int c) { return Mix_Playing(c) != 0; });
        if (channel < 0) return NO_VOICE;
        // Halted before the volume changes, or the replaced sound would be heard for a moment at
        // the new one's volume.
        Mix_HaltChannel(channel);
        Mix_Volume(channel, MixVolume(volume));
        if (Mix_PlayChannel(channel, Chunk(clip), loop ? -1 : 0) < 0) {
            // The previous sound was already halted, so the channel is given back as free.
            voices_.End(channel);
            return NO_VOICE;
        }
        return voices_.Begin(channel, priority);
    }

    void Stop(VoiceId voice) override {
        const int channel = voices_.ChannelOf(voice);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
        voices_.End(channel);
    }

    void SetVolume(VoiceId voice, float volume) override {
        const int channel = voices_.ChannelOf(voice);
        if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
    }

    // Both tests are needed: the id must still own its channel, and the mixer must still be
    // sounding it, since a finished one-shot stays in the table until the next Choose.
    bool IsPlaying(VoiceId voice) const override {
        const int channel = voices_.ChannelOf(voice);
        return channel >= 0 && Mix_Playing(channel) != 0;
    }

    void PlayMusic(ClipId clip) override {
        // Halting comes before the check, so an unknown clip stops the music, and asking for the
        // current clip starts it over.
        Mix_HaltChannel(MUSIC_CHANNEL);
        if (!clips_.Has(clip)) return;
        Mix_Volume(MUSIC_CHANNEL, MixVolume(MUSIC_VOLUME));
        Mix_PlayChannel(MUSIC_CHANNEL, Chunk(clip), -1);
    }
    void StopMusic() override { Mix_HaltChannel(MUSIC_CHANNEL); }
    bool IsMusicPlaying() const override { return Mix_Playing(MUSIC_CHANNEL) != 0; }

    // Nothing to do: SDL plays in real time on its own, whatever the pace of the game's frames.
    void Advance(float /*realSeconds*/) override {}

private:
    SdlAudioDevice(int rate, int frameBytes) : rate_(rate), frameBytes_(frameBytes) {}

    // The clip must have passed Has first; chunks_ keeps ownership of the result.
    Mix_Chunk* Chunk(ClipId clip) const { return chunks_[clips_.Index(clip)].get(); }

    int rate_;
    int frameBytes_;
    std::vector<ChunkPtr> chunks_;
    ClipCatalog clips_;
    VoiceTable voices_{VOICE_COUNT};
};

}  // namespace

// A failure still returns a device, so callers learn of it from a non-empty `error`, not from a
// null pointer.
std::unique_ptr<AudioDevice> MakeSdlAudioDevice(std::string& error) {
    error.clear();
    if (auto device = SdlAudioDevice::Open(error)) return device;
    error = "audio: " + error + "; the game goes on without sound";
    LogWarning("%s", error.c_str());
    return MakeNullAudioDevice();
}

}  // namespace platform
