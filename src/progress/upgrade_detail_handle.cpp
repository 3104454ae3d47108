/*
 * Keeps the bought upgrades as a text of "0" and "1" in the preferences, and derives from it the
 * game's flags and the stars left to spend. Checks go through ReadRecord, which creates or repairs
 * the text first, so a valid upgrade number can index it directly. UpgradedItemEffect copies the
 * result into the game controller and has to run after a write for the game to see the change. No
 * spent amount is stored: the remaining stars are the stars gained minus the cost of what is
 * bought, so clearing the record refunds everything.
 */
#include "progress/upgrade_detail_handle.h"

#include <algorithm>
#include <climits>

#include "core/game_controller.h"
#include "core/strings.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/registry/type_builder.h"
#include "progress/level_stars.h"
#include "progress/stored_values.h"

namespace {

// An entry's place in the table is also its place in the stored record and in the controller's
// flags. Moving a row would therefore hand its purchase to another upgrade in records already
// stored.
struct UpgradeEntry {
    const char* name;
    const char* description;
    int cost;
};

// The shop's 24 entries in order: six groups of four, each bought after the one before it.
constexpr UpgradeEntry UPGRADES[UpgradeDetailHandle::COUNT] = {
    {"Starting Gold", "Increases starting gold by 20%", Constants::UPGRADE_STARTING_GOLD_COST},
    {"Bonus Gold", "Earns more 5% gold when you successfully stop each enemy",
     Constants::UPGRADE_BONUS_GOLD_COST},
    {"Meteor Shower Effect Area",
     "Meteor shower set ground on fire for 5 seconds, burning enemies walking over it ",
     Constants::UPGRADE_METEOR_AREA_COST},
    {"Meteor Shower Damage", "Increases 50% meteor shower\u2019s damage ",
     Constants::UPGRADE_METEOR_DAMAGE_COST},
    {"Freeze Duration", "Increases duration of freezing skill by 4 seconds",
     Constants::UPGRADE_FREEZE_DURATION_COST},
    {"Void Duration", "Increases duration of void skill by 4 seconds",
     Constants::UPGRADE_VOID_DURATION_COST},
    {"Fast Cooldown", "Reduces cooldown of  void skill and freezing skill by 50%",
     Constants::UPGRADE_FAST_COOLDOWN_COST},
    {"Starting Mana", "Increases the max of your mana by 50%",
     Constants::UPGRADE_STARTING_MANA_COST},
    {"Build Cost", "Reduces basic tower\u2019s costs by 30%", Constants::UPGRADE_BASIC_COST_COST},
    {"Attack Speed", "Increases basic tower \u2018s attack rate by 20%",
     Constants::UPGRADE_BASIC_ATTACK_SPEED_COST},
    {"Double Damage", "Basic tower have 15% chance to do double damage ",
     Constants::UPGRADE_BASIC_DOUBLE_DAMAGE_COST},
    {"Attack Range", "Increases basic tower\u2019s attack range by 50%",
     Constants::UPGRADE_BASIC_RANGE_COST},
    {"Max Damage", "Canon have 15% chance of dealing max damage ",
     Constants::UPGRADE_CANON_MAX_DAMAGE_COST},
    {"Attack Damage", "Increases canon tower\u2019s attack damage by 15%",
     Constants::UPGRADE_CANON_ATTACK_DAMAGE_COST},
    {"Attack Speed",
     "Reduces canon tower\u2019 special abilities reload times by 15% (attack rate increase 15%)",
     Constants::UPGRADE_CANON_ATTACK_SPEED_COST},
    {"Mini Stun",
     "Canon towers have a chance of stunning their target on every attack (15% stunning enemies "
     "for 1s)",
     Constants::UPGRADE_CANON_MINI_STUN_COST},
    {"Attack Speed", "Increases marksmen attack rate by 15%",
     Constants::UPGRADE_ARCHER_ATTACK_SPEED_COST},
    {"Attack Damage", "Increases marksmen attack damage by 15%",
     Constants::UPGRADE_ARCHER_ATTACK_DAMAGE_COST},
    {"Build Cost", "Reduces archer tower\u2019s costs by 15%", Constants::UPGRADE_ARCHER_COST_COST},
    {"Double Arrow", "Marksmen have 10% chance of shooting 2 arrows at the same time",
     Constants::UPGRADE_ARCHER_DOUBLE_ARROW_COST},
    {"Chaos Damage",
     "Mage tower\u2019s bolts have 25% chance to ignore magic resistance (flying unit)",
     Constants::UPGRADE_MAGIC_CHAOS_DAMAGE_COST},
    {"Attack Range", "Increases mage tower\u2019s attack range by 30%",
     Constants::UPGRADE_MAGIC_RANGE_COST},
    {"Attack Damage", "Increases mage tower\u2019s attack damage by 10%",
     Constants::UPGRADE_MAGIC_DAMAGE_COST},
    {"United we Stand",
     "For every other mage tower built, each mage tower get a bonus to damage (3% per mage tower)",
     Constants::UPGRADE_MAGIC_UNITED_COST},
};

platform::Preferences& Prefs() {
    return platform::GetEngine().Prefs();
}
const std::string UPGRADE_KEY(Strings::UPGRADE_DATA);

}  // namespace

// Copies the table without touching an entity or the preferences, so names and costs are ready
// even in an instance that belongs to no scene.
UpgradeDetailHandle::UpgradeDetailHandle() {
    for (std::size_t k = 0; k < COUNT; ++k) {
        upgradeName[k] = UPGRADES[k].name;
        upgradeDescription[k] = UPGRADES[k].description;
        upgradeCost[k] = UPGRADES[k].cost;
    }
}

std::string UpgradeDetailHandle::ResetUpgrade() {
    const std::string record(COUNT, '0');
    // The write has to come before the refill: UpgradedItemEffect reads through ReadRecord, which
    // calls this method again for as long as the key is missing.
    Prefs().SetString(UPGRADE_KEY, record);
    UpgradedItemEffect();
    return record;
}

// A missing key goes through ResetUpgrade, which also refills the controller's flags. A damaged
// record is repaired in the store only, and the flags follow at the next UpgradedItemEffect.
std::string UpgradeDetailHandle::ReadRecord() {
    if (!Prefs().HasKey(UPGRADE_KEY)) return ResetUpgrade();
    const std::string record = Prefs().GetString(UPGRADE_KEY, "");
    // Both tests are needed: the length keeps every index below COUNT valid, and the character
    // test rejects a text of the right length that holds, say, a "2".
    const bool sound = record.size() == static_cast<std::size_t>(COUNT) &&
                       record.find_first_not_of("01") == std::string::npos;
    if (sound) return record;
    // Nothing bought is the safe reading: every star comes back, as after a reset.
    const std::string fresh(static_cast<std::size_t>(COUNT), '0');
    // A value that is not a text yields the fallback, so a second read with another fallback tells
    // it from a stored empty text, which is reported as 0 characters.
    const bool text = Prefs().GetString(UPGRADE_KEY, "\x01") != "\x01";
    stored_values::ReportAndReplace(
        Prefs(), UPGRADE_KEY,
        "holds " + (text ? std::to_string(record.size()) + " characters" : "no text") + ", not " +
            std::to_string(COUNT) + " characters \"0\" or \"1\"; nothing counts as bought",
        fresh);
    return fresh;
}

bool UpgradeDetailHandle::UpgradeCheck(int j) {
    // Answered before the range test, which would otherwise warn and return false for -1.
    if (j == -1) return true;
    if (j < 0 || j >= COUNT) {
        platform::LogWarning("there is no upgrade %d (upgrades 0 to %d)", j, COUNT - 1);
        return false;
    }
    return ReadRecord()[static_cast<std::size_t>(j)] == '1';
}

void UpgradeDetailHandle::UpgradedItemEffect() {
    GameController* controller = GameController::instance;
    // Without a controller there is nothing to fill; the record in the preferences stays as it is.
    if (controller == nullptr) return;
    // Filled completely before it is assigned. If the key is missing, the first UpgradeCheck leads
    // through ResetUpgrade into a nested call of this method; that call finds the new record and
    // finishes, and the outer one then reads the same record.
    std::array<bool, COUNT> flags{};
    for (int k = 0; k < COUNT; ++k) flags[static_cast<std::size_t>(k)] = UpgradeCheck(k);
    controller->UpgradedItem = flags;
}

// Summed from the record at each call: with only upgrades 0 and 1 bought, the result is
// upgradeCost[0] + upgradeCost[1].
int UpgradeDetailHandle::AllUpgradeCost() {
    int total = 0;
    for (int k = 0; k < COUNT; ++k) {
        if (UpgradeCheck(k)) total += upgradeCost[static_cast<std::size_t>(k)];
    }
    return total;
}

int UpgradeDetailHandle::TotalStarGained() {
    return level_stars::StarTotal(Prefs());
}

int UpgradeDetailHandle::StarRemain() {
    // With 10 stars gained and 7 spent this gives 3. It is not held at 0, so a caller must expect
    // a negative number if the bought upgrades cost more than the stars gained.
    return TotalStarGained() - AllUpgradeCost();
}

void UpgradeDetailHandle::SaveGainStar(int i) {
    const std::string key(Strings::STAR_COUNT);
    // -1 sets the counter back to 0 and other values are added to it: 5 stored and i = 3 give 8.
    // The sum is made as long long so that it cannot overflow.
    const long long total = i == -1 ? 0LL : static_cast<long long>(Prefs().GetInt(key, 0)) + i;
    // Clamped while still long long, so the narrowing to int cannot change the value.
    Prefs().SetInt(key, static_cast<int>(std::clamp(total, static_cast<long long>(INT_MIN),
                                                    static_cast<long long>(INT_MAX))));
}

void RegisterProgressComponents() {
    using U = UpgradeDetailHandle;
    // Each text name is tied to its member by hand, so renaming a member in the class does not
    // change the name registered here.
    platform::Register<U>("UpgradeDetailHandle")
        .Field("upgradeDetail", &U::upgradeDetail)
        .Field("currentStarBanner", &U::currentStarBanner)
        .Field("alertUpgrade", &U::alertUpgrade)
        .Field("upgradeIconBtn", &U::upgradeIconBtn)
        .Field("upgradeIcon", &U::upgradeIcon)
        .Field("upgradeIconAlt", &U::upgradeIconAlt)
        .Op("Click", &U::Click)
        .Op("BuyUpgrade", &U::BuyUpgrade)
        .Op("ResetUpgradeNoReturn", &U::ResetUpgradeNoReturn)
        .Op("UpgradeMessage", &U::UpgradeMessage)
        .Op("CurrentUpgradeItem", &U::CurrentUpgradeItem)
        .Op("ResetUpgrade", &U::ResetUpgrade)
        .Op("UpgradeCheck", &U::UpgradeCheck)
        .Op("UpgradedItemEffect", &U::UpgradedItemEffect)
        .Op("AllUpgradeCost", &U::AllUpgradeCost)
        .Op("TotalStarGained", &U::TotalStarGained)
        .Op("StarRemain", &U::StarRemain)
        .Op("SaveGainStar", &U::SaveGainStar)
        .Needs(&U::CheckLoaded);
}
