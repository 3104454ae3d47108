#include "core/strings.h"
#include "menu_engine.h"
#include "platform/prefs/preferences.h"
#include "ui/sound_player.h"

namespace frontend {
namespace {

// The menu's music is the settings dialog's background sound: it starts a quarter of a second
// after the menu opens when music is on, and the music switch starts and stops it.
class MenuMusicTest : public MenuTest, public testing::WithParamInterface<int> {
protected:
    void BeforeTheMenuLoads() override {
        engine_->Prefs().SetInt(std::string(Strings::SOUND_SETTING), GetParam());
    }
    SoundPlayer* Music() {
        platform::Entity* e = Find("MenuMusic");
        return e != nullptr ? e->GetComponent<SoundPlayer>() : nullptr;
    }
};

TEST_P(MenuMusicTest, PlaysTheMenuPieceInALoopOnlyWhenMusicIsOn) {
    ASSERT_NE(Music(), nullptr);
    EXPECT_TRUE(Music()->loop);
    EXPECT_EQ(Music()->clip.name, "music/menu");
    Frames(30);
    const bool musicOn = GetParam() == static_cast<int>(SoundState::All);
    EXPECT_EQ(GameController::instance->Music, musicOn);
    EXPECT_EQ(Music()->IsPlaying(), musicOn);
    // Still playing a minute later: the piece loops.
    Frames(3600);
    EXPECT_EQ(Music()->IsPlaying(), musicOn);
}

INSTANTIATE_TEST_SUITE_P(SoundSettings, MenuMusicTest,
                         testing::Values(static_cast<int>(SoundState::All),
                                         static_cast<int>(SoundState::SoundOn),
                                         static_cast<int>(SoundState::MuteAll)));

}  // namespace
}  // namespace frontend
