// The in-level panel of the first scene's HUD, driven by a level whose waves the test sets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "platform/entity/entity.h"
#include "platform/time/game_time.h"
#include "support/test_engine.h"
#include "ui/button_manager.h"
#include "ui/hud_controls.h"
#include "waves/wave_manager.h"

namespace {

// The fixture takes the first scene's real HUD and gives its controller a bare WaveManager, so a
// test can set the waves and the current wave directly without spawning anything.
class LevelPanel : public ::testing::Test {
protected:
    LevelPanel() : game(SOULSPIRE_BUILD_ASSETS) {
        std::string error;
        // The first scene names its sounds, so the clips are known before it loads.
        EXPECT_TRUE(
            game.Get().Audio().LoadClips(std::string(SOULSPIRE_BUILD_ASSETS) + "/audio", error))
            << error;
        game.LoadScene(0);
        game.Run(1);
        controller = GameController::instance;
        hud = controller->buttonManager.Get();
        hud->GetEntity().Child(1)->SetActive(true);
        platform::Entity& holder = game.World().CreateEntity("Level");
        level = holder.AddComponent<WaveManager>();
        level->SetEnabled(false);  // the waves are read, never run
        // Before the first wave the index is -1, which makes waves[0] the next wave, the one the
        // panel lists.
        level->currentWave = -1;
        // The level reaches the HUD through the controller; nothing else in the fixture connects
        // the two.
        controller->waveManager = holder.GetRef<WaveManager>();
        // The panel's button is expected to switch between Playing and Pause, so the state has to
        // start as Playing.
        controller->gameState = GameStates::Playing;
    }

    // Replaces the whole list with a single wave. Groups keep their order and repeated kinds stay
    // separate, so any merging or sorting seen in the panel is the panel's own work.
    void NextWave(const std::vector<std::pair<EnemyTypes, int>>& groups) {
        Wave wave;
        for (const auto& [kind, count] : groups) {
            EnemyType group;
            group.eType = kind;
            group.maxEnemies = count;
            wave.enemyTypes.push_back(group);
        }
        level->waves = {wave};
    }
    // Collects the entries the panel has made. Child 0 is skipped as a part of the panel that is
    // not an entry.
    std::vector<platform::Entity*> Entries() const {
        std::vector<platform::Entity*> entries;
        platform::Entity* panel = hud->waveInfo.Get();
        for (std::size_t i = 1; i < panel->ChildCount(); ++i) {
            // An entry marked for destruction can still be a child of the panel, so it is left
            // out; otherwise the check right after closing would still count it.
            platform::Entity* entry = panel->Child(i);
            if (entry != nullptr && !entry->IsDestroyPending()) entries.push_back(entry);
        }
        return entries;
    }
    void RunSeconds(double seconds) { game.Run(static_cast<int>(std::ceil(seconds * 60.0))); }

    TestEngine game;
    GameController* controller = nullptr;
    ButtonManager* hud = nullptr;
    WaveManager* level = nullptr;
};

}  // namespace

TEST_F(LevelPanel, TheNextWavePanelPlacesOneEntryPerListedKind) {
    using E = EnemyTypes;
    struct Place {
        const char* name;
        float x, y;  // the panel's units, y up
    };
    // Entries are expected in the panel's order, not the wave's: Runner comes before Ghost
    // although the Ghost group is first. A kind without an entry, such as Shadow, adds nothing.
    // Places depend on how many entries there are: two stand at x -125 and 25 in one row, three
    // and four use rows at y 50 and -50, and five all stay at 0, 0.
    const struct {
        std::vector<std::pair<EnemyTypes, int>> wave;
        std::vector<Place> entries;
    } cases[] = {
        {{{E::Runner, 12}, {E::Butcher, 3}}, {{"RunnerInfo", -125, 0}, {"ButcherInfo", 25, 0}}},
        {{{E::Shadow, 5}}, {}},
        // Two groups of one kind make one entry with their sum.
        {{{E::Ghost, 1}, {E::Runner, 2}, {E::Runner, 3}},
         {{"RunnerInfo", -125, 0}, {"GhostInfo", 25, 0}}},
        {{{E::Wyvern, 1}, {E::Carrier, 2}, {E::Tyrantdragon, 3}},
         {{"WyvernInfo", 0, 50}, {"CarrierInfo", -125, -50}, {"TyrrantDragonInfo", 25, -50}}},
        {{{E::Immortaldevil, 1},
          {E::Nightmareshipper, 2},
          {E::Hellguarder, 3},
          {E::DarkWarrior, 4}},
         {{"DarkWarriorInfo", 25, 50},
          {"HellGuarderInfo", -125, 50},
          {"NightmareShipperInfo", -125, -50},
          {"ImmortalDevilInfo", 25, -50}}},
        {{{E::Darkwizard, 1},
          {E::Necromancer, 1},
          {E::UndeadWorm, 1},
          {E::Glutondragon, 1},
          {E::Runner, 1}},
         {{"RunnerInfo", 0, 0},
          {"DarkWizardInfo", 0, 0},
          {"NecromancerInfo", 0, 0},
          {"UndeadWormInfo", 0, 0},
          {"GlutonDragonInfo", 0, 0}}},
    };
    for (const auto& c : cases) {
        NextWave(c.wave);
        hud->WaveInfoBtn();
        EXPECT_TRUE(hud->waveInfo->ActiveSelf());
        EXPECT_EQ(controller->GameState(), GameStates::Pause) << "opening pauses the game";
        const std::vector<platform::Entity*> entries = Entries();
        // Must stop the test on a mismatch, because the loop below indexes the expected entries by
        // the position of the actual ones.
        ASSERT_EQ(entries.size(), c.entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Place& want = c.entries[i];
            EXPECT_EQ(entries[i]->Name(), want.name);
            // The canvas counts y downwards.
            EXPECT_EQ(entries[i]->Local().position.x, want.x) << want.name;
            // For a row at 0 the negation gives -0.0f, which compares equal to 0.
            EXPECT_EQ(entries[i]->Local().position.y, -want.y) << want.name;
        }
        // The first group's kind picks out the case: only the first wave begins with Runner, and
        // only the third with Ghost. The guard also keeps entries[0] from being read for the
        // Shadow wave, which has no entries.
        if (c.wave[0].first == E::Runner) {
            EXPECT_EQ(*hud::LabelText(entries[0]->Ref()), "X 12");
            EXPECT_EQ(*hud::LabelText(entries[1]->Ref()), "X 3");
        }
        if (c.wave[0].first == E::Ghost) {
            // Entry 0 is the Runner's even though Ghost leads the wave, and its label is the sum
            // of the groups of 2 and 3.
            EXPECT_EQ(*hud::LabelText(entries[0]->Ref()), "X 5");
        }
        // The same button closes the panel, so each case ends in the state the next one starts
        // from.
        hud->WaveInfoBtn();
        EXPECT_FALSE(hud->waveInfo->ActiveSelf());
        EXPECT_EQ(controller->GameState(), GameStates::Playing) << "closing resumes it";
        EXPECT_TRUE(Entries().empty()) << "the entries go with the closing";
        game.Run(1);
    }
    // During the last wave there is no next one: the panel opens empty.
    level->currentWave = 0;
    hud->WaveInfoBtn();
    EXPECT_TRUE(hud->waveInfo->ActiveSelf());
    EXPECT_TRUE(Entries().empty());
}

TEST_F(LevelPanel, BannersCountdownStarsAndTheAlertLine) {
    // The wave argument is a zero-based index and the banner shows one more: -1 gives 0 of 10 with
    // an empty fill, while 10 would give 11 and is held at 10.
    hud->WaveBannerHandle(-1, 10);
    EXPECT_EQ(*hud::LabelText(hud->waveBanner), "0/10");
    EXPECT_FLOAT_EQ(hud::MaskFill(hud->waveBanner), 0.0f);
    hud->WaveBannerHandle(10, 10);
    EXPECT_EQ(*hud::LabelText(hud->waveBanner), "10/10") << "the last wave shows at most the count";
    EXPECT_FLOAT_EQ(hud::MaskFill(hud->waveBanner), 1.0f);
    // Health is shown as passed, without the wave banner's added one: 7 of 10 fills 0.7.
    hud->HealthBannerHandle(7, 10);
    EXPECT_EQ(*hud::LabelText(hud->healthBanner), "7/10");
    EXPECT_FLOAT_EQ(hud::MaskFill(hud->healthBanner), 0.7f);
    hud->DisplayTowerRemain(3);
    EXPECT_EQ(*hud::LabelText(hud->towerRemainField), "Tower remains: 3.");

    hud->CountDownHandle(1);
    EXPECT_FALSE(hud::IsShown(hud->timeCountDownBanner))
        << "a countdown with nothing left is over at once";

    // The number picks a child counted from one, so 2 shows child 1 and leaves child 0 hidden, and
    // 0 hides it again.
    hud->DisplayStarOnPlay(2);
    EXPECT_FALSE(hud::IsChildShown(hud->starFieldPlaying, 0));
    EXPECT_TRUE(hud::IsChildShown(hud->starFieldPlaying, 1));
    hud->DisplayStarOnPlay(0);
    EXPECT_FALSE(hud::IsChildShown(hud->starFieldPlaying, 1));

    // Each alert hides a second after it was shown, so a second one 0.5 s later lasts 0.5 s.
    hud->AlertDisplay("first");
    RunSeconds(0.5);
    hud->AlertDisplay("second");
    EXPECT_EQ(*hud::LabelText(hud->alertMessage), "second");
    // This stops 0.95 s after the first alert, just before its hide is due. The next 0.1 s passes
    // that point, and the line goes dark although "second" has been up for only 0.55 s.
    RunSeconds(0.45);
    EXPECT_TRUE(hud::IsShown(hud->alertMessage));
    RunSeconds(0.1);
    EXPECT_FALSE(hud::IsShown(hud->alertMessage));
}
