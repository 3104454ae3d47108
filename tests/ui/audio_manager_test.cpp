// The audio manager of the first scene: effects and music on sound players from the audio pool.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/constants.h"
#include "core/game_controller.h"
#include "platform/entity/entity.h"
#include "platform/time/game_time.h"
#include "platform/ui/button.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "support/test_engine.h"
#include "ui/audio_manager.h"
#include "ui/sound_player.h"

namespace {

// The fixture runs a real engine on the first scene, so the tests drive the scene's own
// AudioManager, controller and pool rather than copies made for the test.
class Audio : public ::testing::Test {
protected:
    Audio() : game(SOULSPIRE_BUILD_ASSETS) {
        std::string error;
        EXPECT_TRUE(
            game.Get().Audio().LoadClips(std::string(SOULSPIRE_BUILD_ASSETS) + "/audio", error))
            << error;
        game.LoadScene(0);
        game.Run(1);  // the controller's first frame reads the sound setting; the pools are built
        // Both pointers are read only after the first frame has run, and remain owned by the
        // scene.
        audio = AudioManager::Instance;
        controller = GameController::instance;
    }
    // The time scale is reached through a global, so a test that sets it to 2, even one cut short
    // by an ASSERT, must not pass it on to the next.
    ~Audio() override { platform::Time().timeScale = 1.0f; }

    // The sound players taken from the audio pool.
    std::vector<SoundPlayer*> Taken() const {
        // A pooled player counts as taken while its entity is active in the hierarchy; empty
        // references and idle players are skipped.
        std::vector<SoundPlayer*> taken;
        for (const platform::EntityRef& ref :
             ObjectPoolerManager::Instance->audioPooler->Objects()) {
            platform::Entity* e = ref.Get();
            if (e == nullptr || !e->ActiveInHierarchy()) continue;
            taken.push_back(e->GetComponent<SoundPlayer>());
        }
        return taken;
    }
    float Length(int sound) {
        return game.Get().Audio().ClipLength(audio->sounds[static_cast<std::size_t>(sound)].id);
    }
    // Counts 60 frames to the second and rounds up: 1.01 s gives 60.6, so 61 frames run.
    void RunSeconds(double seconds) { game.Run(static_cast<int>(std::ceil(seconds * 60.0))); }

    TestEngine game;
    AudioManager* audio = nullptr;
    GameController* controller = nullptr;
};

}  // namespace

TEST_F(Audio, EffectsOverlapOnPooledPlayersGivenBackAfterTheClipsLengthInGameTime) {
    ASSERT_NE(audio, nullptr);
    ASSERT_EQ(audio->sounds.size(), 3u);
    EXPECT_EQ(audio->sounds[Constants::TOWER_PLACED].name, "sfx/tower_placed");
    EXPECT_EQ(audio->sounds[Constants::BUTTON_CLICK].name, "sfx/button_click");
    EXPECT_EQ(audio->sounds[Constants::UPGRADE_SUCCESSFULL].name, "sfx/upgrade_bought");
    ASSERT_TRUE(controller->Sound);

    const float length = Length(Constants::UPGRADE_SUCCESSFULL);
    // Keeps the spans below positive: with more than 0.2 s of clip, both length - 0.1 and length /
    // 2 - 0.05 leave something to run.
    ASSERT_GT(length, 0.2f);
    audio->PlaySound(Constants::UPGRADE_SUCCESSFULL);
    audio->PlaySound(Constants::UPGRADE_SUCCESSFULL);
    std::vector<SoundPlayer*> taken = Taken();
    ASSERT_EQ(taken.size(), 2u) << "two sounds in one frame take two players";
    for (const SoundPlayer* player : taken) {
        EXPECT_EQ(player->clip.name, "sfx/upgrade_bought");
        EXPECT_EQ(player->priority, 64);
        EXPECT_FALSE(player->loop);
        EXPECT_TRUE(player->IsPlaying());
    }
    // The two runs bracket the end of the clip, with checks about 0.1 s before it and 0.05 s after
    // it.
    RunSeconds(length - 0.1);
    EXPECT_EQ(Taken().size(), 2u);
    RunSeconds(0.15);
    EXPECT_TRUE(Taken().empty()) << "given back once the clip has played";

    // In fast forward the wait is on game time: the player comes back after half the clip.
    platform::Time().timeScale = 2.0f;
    audio->PlaySound(Constants::UPGRADE_SUCCESSFULL);
    // At double speed this covers length - 0.1 s of game time, and the 0.1 s that follows brings
    // it to length + 0.1 s.
    RunSeconds(length / 2 - 0.05);
    EXPECT_EQ(Taken().size(), 1u);
    RunSeconds(0.1);
    EXPECT_TRUE(Taken().empty());
}

TEST_F(Audio, TheSwitchesDecideAndMusicKeepsItsPlayer) {
    controller->Sound = false;
    controller->Music = false;
    audio->PlaySound(Constants::BUTTON_CLICK);
    EXPECT_TRUE(Taken().empty()) << "with sound off nothing plays and no player is taken";
    // Sound goes back on first, so that only the music switch can be what keeps PlayMusic silent.
    controller->Sound = true;
    audio->PlayMusic(0);
    EXPECT_TRUE(Taken().empty()) << "with music off no music plays";

    controller->Music = true;
    audio->PlayMusic(0);
    ASSERT_EQ(Taken().size(), 1u);
    EXPECT_TRUE(Taken()[0]->loop);
    const float length = game.Get().Audio().ClipLength(audio->musics[0].id);
    // Runs a second past the clip's end, by when an effect's player would have been given back.
    RunSeconds(length + 1.0);
    ASSERT_EQ(Taken().size(), 1u) << "the loop keeps its player";
    EXPECT_TRUE(Taken()[0]->IsPlaying());
}

TEST_F(Audio, EveryButtonClickPlaysTheClickSound) {
    platform::Button* button = game.World().CreateEntity("Button").AddComponent<platform::Button>();
    button->Click();
    const std::vector<SoundPlayer*> taken = Taken();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0]->clip.name, "sfx/button_click");
    // No frame has run since the first click, so its player is still out: a count of 1 means the
    // second click took none.
    controller->Sound = false;
    button->Click();
    EXPECT_EQ(Taken().size(), 1u);
}
