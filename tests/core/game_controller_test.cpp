/*
 * Runs the game controller inside a test engine and checks pausing, the stored settings, gems and
 * upgrades, a second scene, and the timed loading sequence. Each test builds its own engine and
 * goes through StartGame, which loads scene 0 and runs the frame in which the controller reads its
 * preferences. Stored values therefore have to be in place before that call. After it the tests
 * compare the controller's fields with the preferences, the world and the draw list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/game_controller.h"
#include "core/strings.h"
#include "platform/scene/scene_manager.h"
#include "support/test_engine.h"

namespace {

const std::string DATA = SOULSPIRE_TEST_DATA;

// Keeps the state seen during each call instead of a count, which proves that the state has
// already changed when the handlers run.
struct Listener {
    std::vector<GameStates> heard;
    void OnPause() { heard.push_back(GameController::instance->GameState()); }
};

// This one is a component, so its life ends with its entity and the controller can be tested with
// a handler that is gone.
struct PauseProbe : platform::Component {
    int calls = 0;
    void OnPause() { ++calls; }
};

// Write preferences before calling this: the one frame it runs is when they are read. The
// reference is good only while the engine lives.
GameController& StartGame(TestEngine& game) {
    game.LoadScene(0);
    game.Run(1);
    return *GameController::instance;
}

}  // namespace

TEST(GameController, PauseTogglesAndTellsHandlersInOrder) {
    TestEngine game(DATA);
    GameController& gc = StartGame(game);
    EXPECT_EQ(gc.GameState(), GameStates::Menu);
    Listener first, second;
    gc.Subscribe(Broadcast::Of<&Listener::OnPause>(first));
    gc.Subscribe(Broadcast::Of<&Listener::OnPause>(second));
    // A repeated subscription is kept as its own entry, so the list is now first, second, first
    // and one pause reaches first twice.
    gc.Subscribe(Broadcast::Of<&Listener::OnPause>(first));
    gc.Pause();  // from the menu a call pauses
    EXPECT_TRUE(gc.IsPause());
    gc.UnSubscribe(Broadcast::Of<&Listener::OnPause>(first));  // removes the first entry only
    gc.Pause();
    EXPECT_EQ(gc.GameState(), GameStates::Playing);
    // Two entries heard the first call, and the one left after the removal heard the second.
    EXPECT_EQ(first.heard,
              (std::vector<GameStates>{GameStates::Pause, GameStates::Pause, GameStates::Playing}));
    EXPECT_EQ(second.heard, (std::vector<GameStates>{GameStates::Pause, GameStates::Playing}));
    gc.Pause();
    gc.Pause();
    EXPECT_EQ(gc.GameState(), GameStates::Playing);
    // Setting the field directly tells no handler. Pause is left out of the list, as it alone must
    // count as paused.
    for (GameStates s : {GameStates::Menu, GameStates::LevelMap, GameStates::Upgrade,
                         GameStates::Playing, GameStates::End}) {
        gc.gameState = s;
        EXPECT_FALSE(gc.IsPause());
    }
}

TEST(GameController, SoundSettingIsDecodedOnTheFirstFrameAndSavedAtQuit) {
    struct Case {
        int stored;  // -1: no stored setting
        bool sound;
        bool music;
        int savedAtQuit;
    };
    // The flags, not the stored number, decide what is saved: 2 reads as both off and is therefore
    // saved as 0.
    const Case cases[] = {{-1, true, true, 3},
                          {0, false, false, 0},
                          {1, true, false, 1},
                          {2, false, false, 0},
                          {3, true, true, 3},
                          // a value that is no SoundState is reported and replaced by the default
                          {9, true, true, 3}};
    for (const Case& c : cases) {
        std::string dataDir;
        {
            // Leaving this block destroys the engine, which is the quit being tested. The
            // directory name is kept outside so that a second engine can open the same data.
            TestEngine game(DATA);
            dataDir = game.DataDir();
            if (c.stored >= 0)
                game.Get().Prefs().SetInt(std::string(Strings::SOUND_SETTING), c.stored);
            GameController& gc = StartGame(game);
            EXPECT_EQ(gc.Sound, c.sound) << c.stored;
            EXPECT_EQ(gc.Music, c.music) << c.stored;
            // A missing setting is written during the first frame already, without waiting for the
            // quit.
            if (c.stored < 0) {
                EXPECT_EQ(game.Get().Prefs().GetInt("SoundSetting", -1), 3);
            }
        }
        // No scene is loaded here, so the value read is the one the first engine left behind.
        TestEngine again(DATA, dataDir);
        EXPECT_EQ(again.Get().Prefs().GetInt("SoundSetting", -1), c.savedAtQuit) << c.stored;
    }
}

TEST(GameController, GemsAreSavedOnEveryChange) {
    TestEngine game(DATA);
    GameController& gc = StartGame(game);
    gc.SetGem(7);
    EXPECT_EQ(game.Get().Prefs().GetInt("GemCount", -1), 7);
    // Without an argument 50 gems are added, so 7 becomes 57, and the 3 after that make 60.
    gc.FreeGem();
    EXPECT_EQ(gc.Gem(), 57);
    gc.FreeGem(3);
    EXPECT_EQ(game.Get().Prefs().GetInt("GemCount", -1), 60);
}

TEST(GameController, BoughtUpgradesComeFromTheStoredRecord) {
    TestEngine game(DATA);
    // One character per upgrade in index order. The ones stand at 0, 2 and 23, which covers both
    // ends of the record.
    game.Get().Prefs().SetString("UpgradeData", "101000000000000000000001");
    GameController& gc = StartGame(game);
    EXPECT_TRUE(gc.UpgradedItem[0]);
    EXPECT_FALSE(gc.UpgradedItem[1]);
    EXPECT_TRUE(gc.UpgradedItem[2]);
    EXPECT_TRUE(gc.UpgradedItem[23]);
}

TEST(GameController, AMissingUpgradeRecordIsCreatedEmpty) {
    TestEngine game(DATA);
    GameController& gc = StartGame(game);
    EXPECT_EQ(game.Get().Prefs().GetString("UpgradeData", ""), std::string(24, '0'));
    for (bool flag : gc.UpgradedItem) EXPECT_FALSE(flag);
}

TEST(GameController, ADuplicateInALaterSceneChangesNothing) {
    TestEngine game(DATA);
    game.Get().Prefs().SetString("UpgradeData", "100000000000000000000000");
    GameController& gc = StartGame(game);
    // Gems and state are given values unlike those of a fresh start, so a second controller
    // resetting them would be noticed.
    gc.SetGem(12);
    gc.gameState = GameStates::LevelMap;
    std::string error;
    ASSERT_TRUE(game.Get().Scenes().LoadNow(1, error)) << error;
    game.Run(2);
    // The flags were filled from the record at the start, so changing it now must not alter them.
    game.Get().Prefs().SetString("UpgradeData", "000000000000000000000000");
    EXPECT_EQ(GameController::instance, &gc);
    EXPECT_EQ(gc.Gem(), 12);
    EXPECT_TRUE(gc.UpgradedItem[0]);
    EXPECT_EQ(gc.GameState(), GameStates::LevelMap);
    // The instance pointer alone would not reveal a leftover duplicate, so the world is searched
    // as well.
    int controllers = 0;
    for (platform::Component* c : game.World().AllComponents()) {
        if (dynamic_cast<GameController*>(c) != nullptr) ++controllers;
    }
    EXPECT_EQ(controllers, 1);
}

TEST(GameController, LoadingFadesInShowsTheLoadingScreenFadesOutAndLoads) {
    TestEngine game(DATA);
    GameController& gc = StartGame(game);
    platform::Entity* loading = game.World().FindPath("/GameController/ButtonManager/CanvasAsync");
    ASSERT_NE(loading, nullptr);
    gc.LoadLevelAsync(1);
    // Fade to black over 0.5 s with the loading screen still hidden.
    float last = 0.0f;
    // The limit of 60 makes a fade that never ends fail the test instead of hanging it.
    int frames = 0;
    while (game.Get().LastDrawList().overlayAlpha < 1.0f && frames < 60) {
        game.Run(1);
        ++frames;
        EXPECT_GE(game.Get().LastDrawList().overlayAlpha, last);
        last = game.Get().LastDrawList().overlayAlpha;
        // The frame that reaches full black is left out, since the loading screen may appear from
        // then on.
        if (last < 1.0f) {
            EXPECT_FALSE(loading->ActiveSelf());
        }
    }
    // Half a second is 30 frames at 60 a second; the tolerance allows for the frames at either
    // end.
    EXPECT_NEAR(frames, 31, 2);
    // Then the loading screen shows while the overlay lightens back to nothing.
    game.Run(1);
    EXPECT_TRUE(loading->ActiveSelf());
    EXPECT_GT(game.Get().LastDrawList().overlayAlpha, 0.9f);
    frames = 0;
    while (game.Get().LastDrawList().overlayAlpha > 0.0f && frames < 60) {
        game.Run(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 2);
    // The scene loads in the background, and the loading screen goes when it is done.
    for (int i = 0; i < 20 && game.Get().Scenes().CurrentScene() != 1; ++i) game.Run(1);
    EXPECT_EQ(game.Get().Scenes().CurrentScene(), 1);
    game.Run(2);
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_NE(game.World().FindPath("/Scenery"), nullptr);
}

TEST(GameController, APauseHandlerWhoseEntityIsGoneIsDroppedInsteadOfCalled) {
    TestEngine game(DATA);
    GameController& gc = StartGame(game);
    auto* kept = game.World().CreateEntity("Kept").AddComponent<PauseProbe>();
    platform::Entity& doomed = game.World().CreateEntity("Doomed");
    auto* gone = doomed.AddComponent<PauseProbe>();
    gc.Subscribe(Broadcast::Of<&PauseProbe::OnPause>(*kept));
    gc.Subscribe(Broadcast::Of<&PauseProbe::OnPause>(*gone));
    doomed.Destroy();
    game.Run(1);  // destruction happens at the end of the frame
    gc.Pause();
    EXPECT_EQ(kept->calls, 1);
    // The dead entry has left the list too, and has not merely been skipped.
    EXPECT_EQ(gc.subscribers.Count(), 1u);
}
