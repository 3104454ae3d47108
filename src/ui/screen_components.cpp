/*
 * Makes the menu screens' components known to the platform's registry by text name, together with
 * their fields and operations. Each platform::Register call starts a chain that ties a class to
 * its name and then ties further names to member pointers. Code elsewhere reaches types and
 * operations by such texts, through Registry::Find and TypeInfo::FindOp, so a changed string still
 * compiles but is no longer found. Several groups bring their own Register function, which is
 * called from here.
 */
#include "ui/screen_components.h"

#include "platform/registry/type_builder.h"
#include "ui/auto_disable.h"
#include "ui/btn_click_sound_manager.h"
#include "ui/button_manager.h"
#include "ui/continue_button.h"
#include "ui/draw_path.h"
#include "ui/enemy_info_handle.h"
#include "ui/fast_forward_look.h"
#include "ui/first_level_hints.h"
#include "ui/gold_popup.h"
#include "ui/load_level.h"
#include "ui/save_replay_button.h"
#include "ui/setting_ctrl.h"
#include "ui/share_app.h"
#include "ui/text_label_render_layer.h"
#include "ui/tower_intro_handle.h"
#include "ui/volume_slider.h"

void RegisterScreenComponents() {
    // Repeated calls return at once, so no name is registered twice. The flag is set before the
    // work starts, so a nested call would return too.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterLevelMapOperations();
    // SettingCtrl::Start passes the text "PlayBGSound" to Invoke, so a rename has to reach that
    // call, the Op and the Invokes entry together. Needs attaches CheckLoaded, which reports a
    // badly built dialog through its error text.
    platform::Register<SettingCtrl>("SettingCtrl")
        .Field("checkBoxSprite", &SettingCtrl::checkBoxSprite)
        .Field("bgSound", &SettingCtrl::bgSound)
        .Op("Click", &SettingCtrl::Click)
        .Op("SoundBtnClick", &SettingCtrl::SoundBtnClick)
        .Op("MusicBtnClick", &SettingCtrl::MusicBtnClick)
        .Op("Play", &SettingCtrl::Play)
        .Op("PlayBGSound", &SettingCtrl::PlayBGSound)
        .Op("FullScreenBtnClick", &SettingCtrl::FullScreenBtnClick)
        .Op("IsOpen", &SettingCtrl::IsOpen)
        .Invokes("PlayBGSound")
        .Needs(&SettingCtrl::CheckLoaded);
    platform::Register<LoadLevel>("LoadLevel").Op("LoadLvl", &LoadLevel::LoadLvl);
    // No field or operation is listed, so the registry knows this type by its name alone.
    platform::Register<ContinueButton>("ContinueButton");
    platform::Register<SaveReplayButton>("SaveReplayButton").Op("Click", &SaveReplayButton::Click);
    platform::Register<ShareApp>("ShareApp")
        .Op("shareText", &ShareApp::shareText)
        .Op("rate", &ShareApp::rate)
        .Field("notice", &ShareApp::notice)
        .Op("MoreGames", &ShareApp::MoreGames)
        .Op("Quit", &ShareApp::Quit)
        .Op("NoticeText", &ShareApp::NoticeText);
    // The cast selects the SkillBookClosed that takes no arguments; the member pointer's type has
    // to be spelled out for that.
    platform::Register<BtnClickSoundManager>("BtnClickSoundManager")
        .Field("SkillBook", &BtnClickSoundManager::SkillBook)
        .Op("SoundOnClick", &BtnClickSoundManager::SoundOnClick)
        .Op("SkillBookClosed",
            static_cast<void (BtnClickSoundManager::*)()>(&BtnClickSoundManager::SkillBookClosed))
        .Op("IsOpen", &BtnClickSoundManager::IsOpen);
    platform::Register<AutoDisable>("AutoDisable")
        .Field("timeDisplay", &AutoDisable::timeDisplay)
        .Op("DisableEntity", &AutoDisable::DisableEntity)
        .Invokes("DisableEntity");
    platform::Register<TextLabelRenderLayer>("TextLabelRenderLayer");
    platform::Register<DrawPath>("DrawPath")
        .Field("mat", &DrawPath::mat)
        .Field("startVertex", &DrawPath::startVertex)
        .Field("mousePos", &DrawPath::mousePos)
        .Op("Example", &DrawPath::Example);
    // CheckLoaded follows the towerInfoDialog reference, so it depends on that field being filled
    // first.
    platform::Register<TowerIntroHandle>("TowerIntroHandle")
        .Field("towerInfoDialog", &TowerIntroHandle::towerInfoDialog)
        .Field("pagePictures", &TowerIntroHandle::pagePictures)
        .Op("Click", &TowerIntroHandle::Click)
        .Needs(&TowerIntroHandle::CheckLoaded);
    platform::Register<EnemyInfoHandle>("EnemyInfoHandle")
        .Field("enemyInfoDialog", &EnemyInfoHandle::enemyInfoDialog)
        .Field("pagePictures", &EnemyInfoHandle::pagePictures)
        .Op("Click", &EnemyInfoHandle::Click)
        .Needs(&EnemyInfoHandle::CheckLoaded);
    RegisterFastForwardLook();
    RegisterFirstLevelHints();
    RegisterGoldPopupComponents();
    RegisterVolumeSlider();
}
