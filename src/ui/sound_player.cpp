/*
 * Plays one clip at a time on the audio device and remembers its voice, so that it can be stopped
 * or made louder later.
 */
#include "ui/sound_player.h"

#include "core/game_controller.h"
#include "platform/engine/engine.h"

void SoundPlayer::Play() {
    Stop();
    if (clip.id == platform::NO_CLIP) return;
    voice_ = platform::GetEngine().Audio().Play(clip.id, loop, priority, HeardVolume());
}

// A volume of 0.5 with a game volume of 0.8 is heard at 0.4; without a controller it stays 0.5.
float SoundPlayer::HeardVolume() const {
    const GameController* controller = GameController::instance;
    if (controller == nullptr) return volume;
    return volume * (IsMusic() ? controller->MusicVolume : controller->SoundVolume);
}

void SoundPlayer::FollowVolume() {
    if (IsPlaying()) platform::GetEngine().Audio().SetVolume(voice_, HeardVolume());
}

void SoundPlayer::Stop() {
    if (voice_ == platform::NO_VOICE) return;
    // OnDisable also ends up here, possibly when the engine no longer exists; the voice is
    // forgotten either way.
    if (platform::HasEngine()) platform::GetEngine().Audio().Stop(voice_);
    voice_ = platform::NO_VOICE;
}

bool SoundPlayer::IsPlaying() const {
    return voice_ != platform::NO_VOICE && platform::GetEngine().Audio().IsPlaying(voice_);
}

float SoundPlayer::ClipLength() const {
    return platform::GetEngine().Audio().ClipLength(clip.id);
}
