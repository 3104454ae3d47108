/*
 * Holds the handle of one voice at a time, so playing again cuts off the earlier sound.
 */
#include "ui/sound_player.h"

#include "platform/engine/engine.h"

void SoundPlayer::Play() {
    Stop();
    if (clip.id == platform::NO_CLIP) return;
    voice_ = platform::GetEngine().Audio().Play(clip.id, loop, priority, volume);
}

void SoundPlayer::Stop() {
    if (voice_ == platform::NO_VOICE) return;
    // OnDisable also leads here, so the engine's existence is checked before it is used.
    if (platform::HasEngine()) platform::GetEngine().Audio().Stop(voice_);
    voice_ = platform::NO_VOICE;
}

bool SoundPlayer::IsPlaying() const {
    return voice_ != platform::NO_VOICE && platform::GetEngine().Audio().IsPlaying(voice_);
}

float SoundPlayer::ClipLength() const {
    return platform::GetEngine().Audio().ClipLength(clip.id);
}
