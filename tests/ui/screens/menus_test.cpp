/*
 * Exercises the menu widgets of a headless game: settings switches, volume sliders, scene buttons,
 * the skill book, self-hiding pop-ups, label order and a debug line. The tests call the
 * components' own handlers, let the game run where an effect needs time, and then compare
 * controller, preferences and what is shown. Those that build their entities on the test data skip
 * Start, while those that look for the real menu call it first. Where a restart matters, a second
 * ScreenGame opens the data directory of the first after that one is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/strings.h"
#include "platform/animation/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "progress/screen_game.h"
#include "ui/auto_disable.h"
#include "ui/btn_click_sound_manager.h"
#include "ui/draw_path.h"
#include "ui/load_level.h"
#include "ui/screen_controls.h"
#include "ui/setting_ctrl.h"
#include "ui/sound_player.h"
#include "ui/text_label_render_layer.h"
#include "ui/volume_slider.h"

using screens_test::ScreenGame;

namespace {

// These are the pictures a switch shows when on and when off. The tick helpers below return
// std::string, so the comparison is by content and not by pointer.
const char* TICKED = "ui/button_green";
const char* UNTICKED = "ui/button_disabled";

// The main menu's settings dialog.
struct Settings {
    // Looks the dialog up at once, so the game has to be started before this is built. It keeps a
    // reference to the game and must not outlive it.
    explicit Settings(ScreenGame& g) : game(g) {
        ctrl = &game.The<SettingCtrl>();
        dialog = &ctrl->GetEntity();
    }
    std::string MusicTick() {
        return screen::PictureOf(dialog->FindDescendant("Dialog/MusicRow/MusicTick"));
    }
    std::string SoundTick() {
        return screen::PictureOf(dialog->FindDescendant("Dialog/SoundRow/SoundTick"));
    }
    // The entity that carries SettingCtrl is only the holder; the part that opens and closes is
    // its first child.
    bool Open() { return screen::IsShown(dialog->Child(0)); }
    // The fallback of -1 lies outside the values the tests expect, so a setting that was never
    // written cannot be mistaken for 0, which means all muted.
    int Stored() { return game.Prefs().GetInt(std::string(Strings::SOUND_SETTING), -1); }

    ScreenGame& game;
    SettingCtrl* ctrl = nullptr;
    platform::Entity* dialog = nullptr;
};

}  // namespace

TEST(SettingsDialog, OpensWithTheSwitchesAsTheyAreAndCloses) {
    ScreenGame game;
    // Written before Start so that the game comes up with it. The tests in this group show the
    // values in use: 0 for all muted, 1 for sound alone, 3 for sound and music.
    game.Prefs().SetInt(std::string(Strings::SOUND_SETTING), 1);  // sound on, music off
    game.Start();
    Settings settings(game);
    ASSERT_NE(settings.ctrl, nullptr);
    EXPECT_FALSE(settings.Open());
    settings.ctrl->Click();
    // Opening and closing need some running time before the dialog is looked at, unlike the switch
    // clicks of the next test, whose results are read straight away.
    game.Run(20);
    EXPECT_TRUE(settings.Open());
    EXPECT_EQ(settings.SoundTick(), TICKED);
    EXPECT_EQ(settings.MusicTick(), UNTICKED);
    settings.ctrl->Click();
    game.Run(20);
    EXPECT_FALSE(settings.Open());
}

TEST(SettingsDialog, SoundOffTakesTheMusicAlongAndEveryChangeIsStoredAtOnce) {
    ScreenGame game;
    game.Start();
    Settings settings(game);
    GameController& controller = game.Controller();
    // The steps below count from both switches being on, which is how a game with no stored
    // setting starts. Stopping here avoids a row of misleading failures.
    ASSERT_TRUE(controller.Sound && controller.Music);
    settings.ctrl->Click();
    game.Run(20);
    EXPECT_EQ(settings.MusicTick(), TICKED);

    // One click on sound moves two switches: the stored value goes from both on to 0, and the
    // music tick is cleared with it.
    settings.ctrl->SoundBtnClick();
    EXPECT_FALSE(controller.Sound);
    EXPECT_FALSE(controller.Music);
    EXPECT_EQ(settings.SoundTick(), UNTICKED);
    EXPECT_EQ(settings.MusicTick(), UNTICKED);
    EXPECT_EQ(settings.Stored(), 0);

    settings.ctrl->SoundBtnClick();  // sound comes back, the music stays off
    EXPECT_TRUE(controller.Sound);
    EXPECT_FALSE(controller.Music);
    EXPECT_EQ(settings.SoundTick(), TICKED);
    EXPECT_EQ(settings.MusicTick(), UNTICKED);
    EXPECT_EQ(settings.Stored(), 1);

    // With sound already on, the music click gives the full value: 1 becomes 3.
    settings.ctrl->MusicBtnClick();
    EXPECT_TRUE(controller.Music);
    EXPECT_EQ(settings.MusicTick(), TICKED);
    EXPECT_EQ(settings.Stored(), 3);

    settings.ctrl->SoundBtnClick();
    settings.ctrl->MusicBtnClick();  // music alone while sound is off: stored as all muted
    // The flag and the tick part ways here. Music is true in the controller, yet the tick stays
    // off and 0 is stored as long as sound is off, so the flag alone does not tell what the player
    // sees.
    EXPECT_TRUE(controller.Music);
    EXPECT_EQ(settings.MusicTick(), UNTICKED);
    EXPECT_EQ(settings.Stored(), 0);
}

TEST(SettingsDialog, TheChosenSwitchesComeBackAfterARestart) {
    std::string dataDir;
    {
        // The inner scope ends the first game before the second one opens the same directory. The
        // path is copied out first because it is needed after the game is gone.
        ScreenGame game;
        dataDir = game.DataDir();
        game.Start();
        // Each temporary Settings lasts for one statement, which is enough because the SettingCtrl
        // it points to belongs to the game. Starting from both on, the first click mutes both and
        // the second brings back sound alone.
        Settings(game).ctrl->SoundBtnClick();
        Settings(game).ctrl->SoundBtnClick();  // sound on, music off
    }
    ScreenGame again(dataDir);
    again.Start();
    EXPECT_TRUE(again.Controller().Sound);
    EXPECT_FALSE(again.Controller().Music);
}

// The sliders beside the switches: each stores its volume at once, in percent, and scales its
// kind of sound (the music loop, or the effects), the music already playing included; the
// values come back after a restart. A press on the track sets the volume under the finger.
TEST(SettingsDialog, VolumeSlidersAreStoredAndScaleTheirSounds) {
    std::string dataDir;
    {
        ScreenGame game;
        dataDir = game.DataDir();
        game.Start();
        Settings settings(game);
        settings.ctrl->Click();
        game.Run(20);
        VolumeSlider* music = nullptr;
        VolumeSlider* sound = nullptr;
        // The sliders are told apart by their own `music` flag and not by the row they were found
        // in. If both carried the same flag, one pointer would stay null and the checks after the
        // loop would stop the test.
        for (const char* row : {"Dialog/MusicRow/Volume", "Dialog/SoundRow/Volume"}) {
            platform::Entity* e = settings.dialog->FindDescendant(row);
            ASSERT_NE(e, nullptr) << row;
            (e->GetComponent<VolumeSlider>()->music ? music : sound) =
                e->GetComponent<VolumeSlider>();
        }
        ASSERT_NE(music, nullptr);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(music->Percent(), 100);
        music->SetPercent(25);
        sound->SetPercent(60);
        // The slider works in whole percent, the controller in a factor: 25 becomes 0.25 and 60
        // becomes 0.6. The preferences keep the whole number.
        EXPECT_FLOAT_EQ(game.Controller().MusicVolume, 0.25f);
        EXPECT_FLOAT_EQ(game.Controller().SoundVolume, 0.6f);
        EXPECT_EQ(game.Prefs().GetInt("MusicVolume", -1), 25);
        EXPECT_EQ(game.Prefs().GetInt("SoundVolume", -1), 60);
        // This player was there before the slider moved. What is heard has to be its own volume
        // times the music factor, with `volume` itself left as the unscaled base.
        const SoundPlayer* menuMusic = game.Find("MenuMusic")->GetComponent<SoundPlayer>();
        EXPECT_FLOAT_EQ(menuMusic->HeardVolume(), menuMusic->volume * 0.25f);
        auto* effect = game.Engine().GetWorld().CreateEntity("Effect").AddComponent<SoundPlayer>();
        // An effect follows the sound slider instead: 0.5 times 0.6 gives 0.3.
        effect->volume = 0.5f;
        EXPECT_FLOAT_EQ(effect->HeardVolume(), 0.3f);
        // A press at the left end of the track mutes, at the right end gives all.
        const platform::Canvas* canvas = platform::FindCanvas(sound->GetEntity());
        // The pointer positions below are derived from the laid-out track, so the test does not
        // depend on where the row is placed in the dialog.
        const platform::LayoutFrame frame = platform::ComputeFrame(sound->GetEntity(), *canvas);
        const platform::Vec2 middle = frame.Center();
        // A whole width left of the middle is half a width beyond the track's end, so this also
        // checks that the value stops at 0 instead of going negative.
        sound->OnPointerDown({{}, {middle.x - frame.Size().x, middle.y}});
        EXPECT_EQ(sound->Percent(), 0);
        // The middle stands for 50 percent and a quarter of the width adds 25, which gives 75.
        sound->OnPointerDrag({{}, {middle.x + frame.Size().x / 4, middle.y}});
        EXPECT_EQ(sound->Percent(), 75);
        // Past the right end the value stops at 100. As the last change, this replaces the 60 set
        // earlier and is what the restarted game has to read back, next to the untouched 25
        // percent for music.
        sound->OnPointerDrag({{}, {middle.x + frame.Size().x, middle.y}});
        EXPECT_EQ(sound->Percent(), 100);
    }
    ScreenGame again(dataDir);
    again.Start();
    EXPECT_FLOAT_EQ(again.Controller().MusicVolume, 0.25f);
    EXPECT_FLOAT_EQ(again.Controller().SoundVolume, 1.0f);
}

// A game without a window to switch (headless here, a phone) shows no full-screen switch.
TEST(SettingsDialog, TheFullScreenSwitchShowsOnlyWithAWindow) {
    ScreenGame game;
    game.Start();
    Settings settings(game);
    settings.ctrl->Click();
    game.Run(20);
    platform::Entity* row = settings.dialog->FindDescendant("Dialog/FullScreenRow");
    // Tells a hidden row from a missing one; the row must exist in the dialog and merely not be
    // shown.
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(screen::IsShown(row));
    // The handler is called although its row is hidden. Without a window it must leave no
    // full-screen preference behind.
    settings.ctrl->FullScreenBtnClick();
    EXPECT_FALSE(game.Prefs().HasKey(GameController::FULL_SCREEN_KEY));
}

TEST(SettingsDialog, TheBackKeyQuits) {
    ScreenGame game;
    game.Start();
    SettingCtrl* ctrl = &game.The<SettingCtrl>();
    // An update without the key comes first, so the quit seen below can be put down to the key
    // alone.
    ctrl->Update();
    EXPECT_FALSE(game.Os().quit);
    // The flag is set by hand and Update is called directly, so the handler sees the press without
    // the game having to run a frame.
    game.Engine().Input().backPressed = true;
    ctrl->Update();
    EXPECT_TRUE(game.Os().quit);
}

TEST(SettingsDialog, PlayGoesToTheLevelMap) {
    ScreenGame game;
    game.Start();
    // With an ad ready, Play has to show it exactly once and still carry on to the map.
    game.Ads().ready = true;
    game.The<SettingCtrl>().Play();
    EXPECT_EQ(game.Ads().shown, 1);
    // The state changes within the call, but the scene follows later: the map is scene 1 only
    // after the game has run for a while.
    EXPECT_EQ(game.Controller().GameState(), GameStates::LevelMap);
    game.RunSeconds(3.0f);
    EXPECT_EQ(game.Engine().Scenes().CurrentScene(), 1);
    EXPECT_TRUE(screen::IsShown(game.Hud().GetEntity().Child(0)));
}

TEST(SceneButtons, ALevelNeedsTenGemsAndTheScreensSetTheirStates) {
    // `gems` is what the player owns before the press and `gemsAfter` what is left. `alert` marks
    // a refused start, and its opposite is expected of both the loading flag and the loading
    // routine.
    struct Case {
        int scene;
        int gems;
        GameStates state;
        int gemsAfter;
        bool alert;
    };
    // Both sides of the limit are covered: 9 gems are refused and kept, 10 are enough and leave 0,
    // and 33 leave 23. Scenes 0, 1 and 3 open with 5 gems and cost nothing.
    const Case cases[] = {
        {6, 9, GameStates::Menu, 9, true},        {6, 10, GameStates::Playing, 0, false},
        {20, 33, GameStates::Playing, 23, false}, {0, 5, GameStates::Menu, 5, false},
        {1, 5, GameStates::LevelMap, 5, false},   {3, 5, GameStates::Upgrade, 5, false},
    };
    for (const Case& c : cases) {
        // A new game for each case, since gems, state and a running load would carry over into the
        // next.
        ScreenGame game;
        game.Start();
        game.Controller().SetGem(c.gems);
        // Cleared first, so that a true value afterwards can come from LoadLvl alone.
        game.Hud().LoadingLevel = false;
        game.The<LoadLevel>().LoadLvl(c.scene);
        EXPECT_EQ(game.Controller().GameState(), c.state) << c.scene;
        EXPECT_EQ(game.Controller().Gem(), c.gemsAfter) << c.scene;
        EXPECT_EQ(game.Hud().LoadingLevel, !c.alert) << "the state is set through the property";
        // The message goes to the map's gem dialog (hidden with the map in the menu).
        EXPECT_EQ(game.Hud().gemAlert->ActiveSelf(), c.alert);
        EXPECT_EQ(game.Controller().IsRoutineRunning("LoadAsync"), !c.alert);
    }
}

TEST(SkillBookButton, FollowsTheBooksRealState) {
    ScreenGame game("", SOULSPIRE_TEST_DATA);
    platform::World& world = game.Engine().GetWorld();
    platform::Entity& book = world.CreateEntity("SkillBook");
    auto* animator = book.AddComponent<platform::Animator>();
    std::string error;
    // SetController reports failure through its result and fills `error`; the state names checked
    // below depend on this controller being loaded.
    ASSERT_TRUE(animator->SetController("test/skill_book", error)) << error;
    auto* button = book.AddComponent<BtnClickSoundManager>();
    button->SkillBook = true;
    // The skill button is a child of the book, because SkillBookClosed is later given the skill
    // and has to reach the book's button from it.
    platform::Entity& skill = world.CreateEntity("MeteorButton", &book);
    game.Run(1);

    // The same handler serves both directions: the presses open, close and open the book again,
    // and the animator's current state shows which one was taken.
    button->SoundOnClick();
    EXPECT_EQ(animator->CurrentState(), "SkillBook");
    button->SoundOnClick();
    EXPECT_EQ(animator->CurrentState(), "SkillBookClose");
    button->SoundOnClick();
    EXPECT_EQ(animator->CurrentState(), "SkillBook");
    // A skill release closes the book: the next press opens it again.
    animator->Play("SkillBookClose");
    // The test has already moved the animator to its closing state; this call brings the button's
    // own idea of the book in line with it.
    BtnClickSoundManager::SkillBookClosed(skill);
    EXPECT_FALSE(button->IsOpen());
    button->SoundOnClick();
    EXPECT_EQ(animator->CurrentState(), "SkillBook");
    // Shown again (a new level), the book starts closed.
    book.SetActive(false);
    // The press before left the book open, so a closed book here is the result of being switched
    // off and on.
    book.SetActive(true);
    EXPECT_FALSE(button->IsOpen());
}

TEST(SelfHidingPopUp, HidesItselfAfterItsTimeOfGameTime) {
    ScreenGame game("", SOULSPIRE_TEST_DATA);
    platform::Entity& popup = game.Engine().GetWorld().CreateEntity("Popup");
    // Switched off before the component is added, so the display time can be set before the first
    // showing begins.
    popup.SetActive(false);
    auto* hide = popup.AddComponent<AutoDisable>();
    hide->timeDisplay = 2.0f;
    popup.SetActive(true);
    // 1.9 seconds stay just under the 2.0 allowed; the further 0.2 make 2.1 and pass it.
    game.RunSeconds(1.9f);
    EXPECT_TRUE(popup.ActiveSelf());
    game.RunSeconds(0.2f);
    EXPECT_FALSE(popup.ActiveSelf());
    // Shown again before its time was over, the new showing gets its whole time.
    popup.SetActive(true);
    // The first showing lasts 1.5 seconds. After another 1.0, 2.5 seconds have gone by since it
    // began, enough for a leftover call to fire, while the second showing is only halfway. The
    // last 1.1 bring that one to 2.1.
    game.RunSeconds(1.5f);
    popup.SetActive(false);
    popup.SetActive(true);
    game.RunSeconds(1.0f);
    EXPECT_TRUE(popup.ActiveSelf()) << "the first showing's call must not hide the second";
    game.RunSeconds(1.1f);
    EXPECT_FALSE(popup.ActiveSelf());
}

TEST(LabelOrder, AWorldLabelDrawsJustInFrontOfItsParentsPicture) {
    ScreenGame game("", SOULSPIRE_TEST_DATA);
    platform::World& world = game.Engine().GetWorld();
    platform::Entity& tower = world.CreateEntity("Tower");
    // The label has to take its order from the parent's sprite: 5 there gives 6 for the text.
    tower.AddComponent<platform::SpriteRenderer>()->sortingOrder = 5;
    platform::Entity& price = world.CreateEntity("Price", &tower);
    auto* label = price.AddComponent<platform::Text>();
    price.AddComponent<TextLabelRenderLayer>();
    game.Run(1);
    EXPECT_EQ(label->sortingOrder, 6);
}

TEST(DebugLine, ARedLineFromTheChosenPointToThePointer) {
    ScreenGame game;
    game.Start();
    platform::Entity& holder = game.Engine().GetWorld().CreateEntity("DebugLine");
    auto* line = holder.AddComponent<DrawPath>();
    platform::InputState& input = game.Engine().Input();
    // The start point is kept as a fraction: 960 and 540 both turn into 0.5, which corresponds to
    // a canvas of 1920 by 1080.
    input.current.canvas = {960.0f, 540.0f};
    input.spacePressed = true;
    line->Update();
    input.spacePressed = false;  // the key was pressed in that frame only
    EXPECT_FLOAT_EQ(line->startVertex.x, 0.5f);
    EXPECT_FLOAT_EQ(line->startVertex.y, 0.5f);

    // Picks out the line by its pure red tint in the last drawn frame, so the game has to run a
    // frame before each call. It looks at the whole canvas list, and the empty result expected
    // below relies on nothing else there having that tint.
    auto redDots = [&game] {
        std::vector<platform::Vec2> dots;
        for (const platform::DrawItem& item : game.Engine().LastDrawList().canvas) {
            if (item.tint.r == 1.0f && item.tint.g == 0.0f && item.tint.b == 0.0f)
                dots.push_back(item.center);
        }
        return dots;
    };
    // The pointer moves 100 to the right at the same height with the key released, so the start
    // point must stay where it was.
    input.current.canvas = {1060.0f, 540.0f};
    game.Run(1);
    EXPECT_TRUE(redDots().empty()) << "no material, no line";
    line->mat = platform::SpriteRef{"ui/star_full", 0};
    game.Run(1);
    const std::vector<platform::Vec2> dots = redDots();
    ASSERT_GE(dots.size(), 2u);
    // The dots run in order from the chosen point to the pointer, so the first and last ones give
    // the ends of the line.
    EXPECT_FLOAT_EQ(dots.front().x, 960.0f);
    EXPECT_FLOAT_EQ(dots.back().x, 1060.0f);
    for (const platform::Vec2& d : dots) EXPECT_FLOAT_EQ(d.y, 540.0f);
    line->Example();
    EXPECT_FLOAT_EQ(line->startVertex.x, 0.0f);
}
