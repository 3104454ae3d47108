#pragma once

#include <vector>

#include "platform/entity/component.h"
#include "platform/registry/asset_refs.h"
#include "platform/scheduler/routine.h"

// Plays the game's sound effects and music pieces by number, each on a sound player taken from
// the audio pool and given back when the sound is over, so sounds may overlap. Whether anything
// plays is the game controller's Sound and Music switches.
class AudioManager : public platform::Component {
public:
    // The audio manager made last (a duplicate about to be destroyed does not count).
    static AudioManager* Instance;

    // Effects by number: 0 tower placed, 1 button click, 2 upgrade bought.
    std::vector<platform::ClipRef> sounds;
    std::vector<platform::ClipRef> musics;

    void PlaySound(int i);
    void PlayMusic(int i);

    void Awake() override;
    void OnDestroy() override;

    // The playback priority of every sound effect.
    static constexpr int SOUND_PRIORITY = 64;

private:
    long long lastClickFrame_ = -1;
    platform::Routine PlayOnce(platform::ClipRef clip);
    platform::Routine PlayLoop(platform::ClipRef clip);
};

void RegisterAudioComponents();
