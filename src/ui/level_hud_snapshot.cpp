/*
 * Reports the HUD's state as JSON, reading it afresh at each call and changing nothing.
 * LevelHudSnapshot gathers texts and flags from the ButtonManager, and finds the fast-forward look
 * and the first-level hint by searching the world. SkillButtonsSnapshot lists the dragging skills
 * in the same world. Visibility is judged through the whole hierarchy, so a control under a hidden
 * parent counts as hidden.
 */
#include "ui/level_hud_snapshot.h"

#include <string>

#include "core/enums.h"
#include "core/game_controller.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "skills/dragging_skill.h"
#include "ui/button_manager.h"
#include "ui/fast_forward_look.h"
#include "ui/first_level_hints.h"
#include "ui/hud_controls.h"
#include "ui/screen_controls.h"

namespace {

using nlohmann::json;

// Null while there is no game controller or it has no ButtonManager; callers must check.
ButtonManager* Hud() {
    return GameController::instance != nullptr ? GameController::instance->buttonManager.Get()
                                               : nullptr;
}

bool Visible(platform::EntityRef control) {
    const platform::Entity* e = control.Get();
    return e != nullptr && e->ActiveInHierarchy();
}

// Null stands for a hidden control as well as for one without a label, while an empty label that
// is visible gives an empty string.
json Shown(platform::EntityRef control) {
    const std::string* text = Visible(control) ? hud::LabelText(control) : nullptr;
    return text != nullptr ? json(*text) : json(nullptr);
}

// Whether the fast-forward button shows fast forward on.
bool FastForwardLit() {
    const platform::World* world = platform::World::Current();
    if (world == nullptr) return false;
    bool lit = false;
    world->EachOf<FastForwardLook>([&lit](const FastForwardLook& look) {
        // Returning true passes over an inactive button and goes on; the first active one decides
        // the answer and ends the search.
        if (!look.GetEntity().ActiveInHierarchy()) return true;
        lit = look.IsLit();
        return false;
    });
    return lit;
}

// The first level's hint on screen, or null.
json HintShown() {
    const platform::World* world = platform::World::Current();
    if (world == nullptr) return nullptr;
    json shown = nullptr;
    world->EachOf<FirstLevelHints>([&shown](const FirstLevelHints& hints) {
        if (!hints.GetEntity().ActiveInHierarchy()) return true;
        const std::string* text = Visible(hints.hint) ? hud::LabelText(hints.hint) : nullptr;
        // The hint goes through ShownText, unlike the banners, which report the label's text
        // directly. The search ends at the first active component even if its hint is hidden,
        // leaving null.
        if (text != nullptr) shown = screen::ShownText(*text);
        return false;
    });
    return shown;
}

}  // namespace

json LevelHudSnapshot() {
    const ButtonManager* hud = Hud();
    if (hud == nullptr) {
        // Without a HUD the same keys are still present, with null for values and false for flags,
        // so a reader need not test for missing keys. A key added to the full result below belongs
        // here too.
        return {{"alert", nullptr},        {"waveBanner", nullptr},     {"healthBanner", nullptr},
                {"gold", nullptr},         {"mana", nullptr},           {"towerRemain", nullptr},
                {"reward", nullptr},       {"countdown", nullptr},      {"summaryShown", false},
                {"summaryStars", nullptr}, {"pauseDialogShown", false}, {"waveInfoShown", false},
                {"summaryTitle", nullptr}, {"fastForward", false},      {"hint", nullptr}};
    }
    // Stars and title are reported only while the summary is visible, so values from a closed
    // summary do not leak out. A negative star count also becomes null.
    const bool summary = Visible(hud->sumaryDialog);
    return {{"alert", Shown(hud->alertMessage)},
            {"waveBanner", Shown(hud->waveBanner)},
            {"healthBanner", Shown(hud->healthBanner)},
            {"gold", Shown(hud->goldBanner)},
            {"mana", Shown(hud->skillBook)},
            {"towerRemain", Shown(hud->towerRemainField)},
            {"reward", Shown(hud->waveReward)},
            {"countdown", Shown(hud->timeCountDownBanner)},
            {"summaryShown", summary},
            {"summaryStars",
             summary && hud->SummaryStars() >= 0 ? json(hud->SummaryStars()) : json(nullptr)},
            {"pauseDialogShown", Visible(hud->pauseDialog)},
            {"waveInfoShown", Visible(hud->waveInfo)},
            {"summaryTitle", summary ? json(hud->SummaryTitle()) : json(nullptr)},
            {"fastForward", FastForwardLit()},
            {"hint", HintShown()}};
}

json SkillButtonsSnapshot() {
    json buttons = json::array();
    const platform::World* world = platform::World::Current();
    if (world == nullptr) return buttons;
    world->EachOf<DraggingSkill>([&buttons](const DraggingSkill& skill) {
        // Entities awaiting destruction are left out, but inactive ones stay in the list with
        // visible set to false.
        if (skill.GetEntity().IsDestroyPending()) return;
        const platform::Entity& entity = skill.GetEntity();
        const platform::Canvas* canvas = platform::FindCanvas(entity);
        // The centre is computed against the button's own canvas. Without a canvas there is no
        // frame to compute, and a default Vec2 is reported.
        const platform::Vec2 at =
            canvas != nullptr ? platform::ComputeFrame(entity, *canvas).Center() : platform::Vec2{};
        buttons.push_back({{"skillTypes", std::string(NameOf(skill.skillTypes))},
                           {"screen", {at.x, at.y}},
                           {"visible", entity.ActiveInHierarchy()}});
    });
    return buttons;
}

// Gives the same answer as summaryShown without building the whole snapshot.
bool LevelSummaryShown() {
    const ButtonManager* hud = Hud();
    return hud != nullptr && Visible(hud->sumaryDialog);
}
