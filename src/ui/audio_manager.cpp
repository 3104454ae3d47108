/*
 * Plays effects and music by number on sound players borrowed from the audio pool. PlaySound and
 * PlayMusic check the controller's switch and the number, then start a routine that takes a player
 * and sets it up. An effect's routine waits for the clip's length and switches the entity off,
 * while music keeps its player. Other code reaches the manager through Instance, which is set in
 * Awake and cleared in OnDestroy.
 */
#include "ui/audio_manager.h"

#include "platform/log/log.h"
#include "platform/time/game_time.h"

#include "core/constants.h"
#include "core/game_controller.h"
#include "platform/entity/entity.h"
#include "platform/registry/type_builder.h"
#include "platform/ui/button.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "ui/sound_player.h"

AudioManager* AudioManager::Instance = nullptr;

namespace {

// A bad number costs a warning and silence, not a crash: with three clips, 0 to 2 are valid while
// -1 and 3 return null. The pointer refers into the vector, so it holds only until the list
// changes.
const platform::ClipRef* ClipAt(const std::vector<platform::ClipRef>& clips, int i,
                                const char* list) {
    if (i < 0 || static_cast<std::size_t>(i) >= clips.size()) {
        platform::LogWarning("AudioManager: no %s number %d", list, i);
        return nullptr;
    }
    return &clips[static_cast<std::size_t>(i)];
}

// A free sound player from the audio pool, placed at the origin and active.
SoundPlayer* TakePlayer() {
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
    ObjectPooler* pool = pools != nullptr ? pools->audioPooler.Get() : nullptr;
    platform::Entity* entity = pool != nullptr ? pool->GetPooledObject() : nullptr;
    if (entity == nullptr) return nullptr;
    entity->SetPosition({0.0f, 0.0f, 0.0f});
    entity->SetActive(true);
    SoundPlayer* player = entity->GetComponent<SoundPlayer>();
    // A pooled entity that lacks the component is given one here and keeps it for later uses.
    return player != nullptr ? player : entity->AddComponent<SoundPlayer>();
}

}  // namespace

void AudioManager::Awake() {
    // A later scene's copy under a duplicate controller is on its way out.
    if (!GetEntity().IsDestroyPending()) Instance = this;
}

void AudioManager::OnDestroy() {
    // The test keeps a duplicate that is being destroyed from clearing the pointer to the manager
    // still in use.
    if (Instance == this) Instance = nullptr;
}

void AudioManager::PlaySound(int i) {
    const GameController* controller = GameController::instance;
    if (controller == nullptr || !controller->Sound) return;
    // A button's own click and the click its operation plays in the same frame are one sound.
    const long long frame = platform::Time().frameCount;
    // Only the click is limited: a second one in frame 120 is dropped, one in frame 121 plays, and
    // other effects may repeat within a frame. The starting value of -1 lets the very first click
    // through.
    if (i == Constants::BUTTON_CLICK && frame == lastClickFrame_) return;
    if (i == Constants::BUTTON_CLICK) lastClickFrame_ = frame;
    if (const platform::ClipRef* clip = ClipAt(sounds, i, "sound"))
        StartRoutine("PlaySound", PlayOnce(*clip));
}

void AudioManager::PlayMusic(int i) {
    const GameController* controller = GameController::instance;
    if (controller == nullptr || !controller->Music) return;
    if (const platform::ClipRef* clip = ClipAt(musics, i, "music"))
        StartRoutine("PlayMusic", PlayLoop(*clip));
}

// The clip is taken by value because the routine outlives the call that started it; a reference
// could dangle after the wait.
platform::Routine AudioManager::PlayOnce(platform::ClipRef clip) {
    SoundPlayer* player = TakePlayer();
    if (player == nullptr) co_return;
    // The handle is taken before the wait, since the entity may be destroyed meanwhile. After the
    // wait only the handle is used, never the player pointer.
    const platform::EntityRef entity = player->EntityHandle();
    player->clip = clip;
    player->loop = false;
    player->priority = SOUND_PRIORITY;
    player->Play();
    // Game time: fast forward cuts a sound short, and a drag keeps its player taken.
    co_await platform::WaitForSeconds{player->ClipLength()};
    if (platform::Entity* e = entity.Get()) e->SetActive(false);
}

// Nothing here switches the entity off, so a looping player stays taken from the pool after the
// routine ends.
platform::Routine AudioManager::PlayLoop(platform::ClipRef clip) {
    SoundPlayer* player = TakePlayer();
    if (player == nullptr) co_return;
    player->clip = clip;
    player->loop = true;
    player->Play();
    co_await platform::WaitForSeconds{player->ClipLength()};
}

void RegisterAudioComponents() {
    platform::Register<SoundPlayer>("SoundPlayer")
        .Field("clip", &SoundPlayer::clip)
        .Field("loop", &SoundPlayer::loop)
        .Field("priority", &SoundPlayer::priority)
        .Field("volume", &SoundPlayer::volume)
        .Op("Play", &SoundPlayer::Play)
        .Op("Stop", &SoundPlayer::Stop)
        .Op("IsPlaying", &SoundPlayer::IsPlaying);
    platform::Register<AudioManager>("AudioManager")
        .Field("sounds", &AudioManager::sounds)
        .Field("musics", &AudioManager::musics)
        .Op("PlaySound", &AudioManager::PlaySound)
        .Op("PlayMusic", &AudioManager::PlayMusic);
    // Every button click of the engine's interface plays the click effect.
    platform::Button::clickSound = [] {
        // The hook is static and can outlast a manager, so it looks Instance up at each click
        // instead of capturing it; without a manager the click is silent.
        if (AudioManager::Instance != nullptr)
            AudioManager::Instance->PlaySound(Constants::BUTTON_CLICK);
    };
}
