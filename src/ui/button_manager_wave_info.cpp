// The next-wave panel: one entry per enemy kind of the coming wave, made from templates.
#include <array>
#include <string>
#include <vector>

#include "core/enums.h"
#include "core/game_controller.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "platform/math/vec.h"
#include "platform/scene/template_library.h"
#include "ui/button_manager.h"
#include "ui/hud_controls.h"
#include "waves/wave_manager.h"

namespace {
// Entry templates by enemy kind, in the order of EnemyTypes; shadows are not listed.
constexpr std::array<const char*, 15> ENTRY_TEMPLATES = {
    "RunnerInfo",        "DarkWarriorInfo",      "ButcherInfo",
    "GhostInfo",         "HellGuarderInfo",      "DarkWizardInfo",
    "NecromancerInfo",   "UndeadWormInfo",       nullptr,
    "GlutonDragonInfo",  "WyvernInfo",           "CarrierInfo",
    "TyrrantDragonInfo", "NightmareShipperInfo", "ImmortalDevilInfo",
};
// The entry templates live with the HUD's other templates.
constexpr const char* ENTRY_FOLDER = "hud/";

// Entry places by the number of entries, in the panel's units with y up (1 to 4 entries).
using Places = std::vector<platform::Vec2>;
const std::array<Places, 4>& EntryPlaces() {
    static const std::array<Places, 4> places = {{
        {{0, 0}},
        {{-125, 0}, {25, 0}},
        {{0, 50}, {-125, -50}, {25, -50}},
        {{25, 50}, {-125, 50}, {-125, -50}, {25, -50}},
    }};
    return places;
}

void Arrange(const std::vector<platform::Entity*>& entries) {
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Five or more stack at the centre. The canvas counts y downwards.
        const platform::Vec2 at = n <= 4 ? EntryPlaces()[n - 1][i] : platform::Vec2{};
        entries[i]->Local().position = {at.x, -at.y, 0.0f};
    }
}
}  // namespace

void ButtonManager::WaveInfoBtn() {
    hud::Toggle(waveInfo);
    if (GameController::instance != nullptr) GameController::instance->Pause();
    platform::Entity* panel = waveInfo.Get();
    if (panel == nullptr) return;
    if (!panel->ActiveSelf()) {
        for (std::size_t i = 1; i < panel->ChildCount(); ++i) {
            if (platform::Entity* entry = panel->Child(i)) entry->Destroy();
        }
        return;
    }
    WaveManager* level = CachedWaveManager();
    const Wave* next = level != nullptr ? level->NextWaveInfo() : nullptr;
    if (next == nullptr) return;
    std::vector<platform::Entity*> entries;
    for (EnemyTypes kind : ALL_ENEMY_TYPES) {
        const int count = next->CountEnemyNumber(kind);
        const char* name = ENTRY_TEMPLATES[static_cast<std::size_t>(kind)];
        if (count <= 0 || name == nullptr) continue;
        std::string error;
        platform::Entity* entry =
            platform::Templates()->Instantiate(ENTRY_FOLDER + std::string(name), panel, error);
        if (entry == nullptr) {
            platform::LogWarning("next-wave panel: %s", error.c_str());
            continue;
        }
        entry->Local().position = {};
        entry->SetActive(true);
        hud::SetLabel(entry->Ref(), "X " + std::to_string(count));
        entries.push_back(entry);
    }
    Arrange(entries);
}
