#pragma once

#include "platform/audio/audio_device.h"
#include "platform/entity/component.h"
#include "platform/registry/asset_refs.h"

// A sound player on an entity: plays its clip on the audio device, once or in a loop, at a
// playback priority (0 the most important, 256 the least). It stops when its entity stops
// being active, so a pooled player that is given back falls silent.
class SoundPlayer : public platform::Component {
public:
    platform::ClipRef clip;
    bool loop = false;
    int priority = platform::PRIORITY_NORMAL;
    float volume = 1.0f;

    void Play();
    void Stop();
    bool IsPlaying() const;
    // The clip's length in seconds (0 for an unknown clip).
    float ClipLength() const;
    // Looping players are the screens' background music; the others are sound effects.
    bool IsMusic() const { return loop; }
    // The volume heard: the player's own times the game's sound or music volume.
    float HeardVolume() const;
    // Gives a playing voice the volume heard now (after a slider moved).
    void FollowVolume();

    void OnDisable() override { Stop(); }

private:
    platform::VoiceId voice_ = platform::NO_VOICE;
};
