#pragma once

#include <string>
#include <vector>

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/registry/asset_refs.h"

// The settings dialog of a screen, with its sound and music switches; it also starts the
// screen's background music, hands the device's back key on (ui/back_key.h) and serves the
// menu's play button.
// Its entity has an animator ("SettingDialogOpen", "SettingDialogClose") and a sound player
// for its click; child 0 is the dialog panel, with the music tick box at 0/0/0 and the sound
// tick box at 0/1/0 below this entity.
class SettingCtrl : public platform::Component {
public:
    std::vector<platform::SpriteRef> checkBoxSprite;  // [0] unticked, [1] ticked
    platform::EntityRef bgSound;                      // the screen's music player; may be absent

    void Click();
    void SoundBtnClick();
    void MusicBtnClick();
    // The full-screen switch, shown only where the game has a window to switch.
    void FullScreenBtnClick();
    void Play();
    void PlayBGSound();
    bool IsOpen() const;  // the dialog panel is shown
    // At load: the opening and closing states, the panel and both tick boxes are there.
    static bool CheckLoaded(const SettingCtrl& settings, std::string& error);

    void Start() override;
    void Update() override;

private:
    platform::Entity* MusicTick() const;
    platform::Entity* SoundTick() const;
    platform::Entity* FullScreenRow() const;
    void StoreFullScreen(bool on);
    void SetTick(platform::Entity* box, bool ticked);
    void FollowMusicSwitch();
};
