/*
 * Holds each fixed text as a static constexpr view of a string literal, so it needs no
 * construction, lasts for the whole run and can be used in constant expressions. The views own
 * nothing; copying one copies a pointer and a length. The tower descriptions have their
 * percentages and seconds typed in, so nothing here ties them to the values the game applies, and
 * a balance change has to be carried into the wording by hand. The preference keys differ: stored
 * data hangs on their exact spelling.
 */
#pragma once

#include <string_view>

// The game's fixed texts: entity tags, advertisement placements, tower descriptions, shop and
// level-map messages, and preference keys. Compared exactly; spaces and the typographic
// apostrophe are part of the texts.
struct Strings {
    Strings() = default;

    // Tags match by whole content, case included: "enemy" would be a different tag.
    static constexpr std::string_view ENEMY = "Enemy";
    static constexpr std::string_view PLACE_HOLDER = "PlaceHolder";
    static constexpr std::string_view TOWER = "Tower";

    // Advertisement placements; both are empty settings.
    static constexpr std::string_view bannerID = "";
    static constexpr std::string_view fullID = "";

    // Tower descriptions of the info dialog.
    static constexpr std::string_view NORMAL_TOWER_DETAIL =
        "Small arrow tower always deals a small damage, cheap cost. They are effective obstacles. "
        "After upgrading they have special abilities";
    // Adjacent literals are joined with nothing between them, so a piece that breaks between words
    // carries its own trailing space. Here "by " and "35%" become "by 35%"; without that space the
    // player would see "by35%".
    static constexpr std::string_view FROZENLV1_TOWER_DETAIL =
        "Small Ice tower attacks with frozen arrows slowing enemy. Slows enemy movement speed by "
        "35%";
    static constexpr std::string_view FROZENLV2_TOWER_DETAIL =
        "Big Ice tower attacks with frozen arrows heavy slowing enemy. Slows enemy movement speed "
        "by 75%";
    // Each armour point takes 5% off a hit in Enemy::TakeLoss, so 5 points are worth a quarter of
    // it: at armour 10 a hit of 40 costs 20 health, at armour 5 it costs 30.
    static constexpr std::string_view FIRELV1_TOWER_DETAIL =
        "Small fire tower burns up armor of enemy and reduce their defense.  Reduces armor of "
        "enemy by 5";
    // Twice the small tower's figure: by the same formula 10 points are worth half a hit, so
    // bringing armour 10 down to 0 raises the loss from 20 to 40.
    static constexpr std::string_view FIRELV2_TOWER_DETAIL =
        "Big fire tower burns up armor of enemy and reduce their defense. Reduces armor of enemy "
        "by 10";
    static constexpr std::string_view CANON_TOWER_DETAIL =
        "Small Canon tower can attack by gunpowder so they get ability attacking many enemies in a "
        "small area";
    static constexpr std::string_view CANONLV2_TOWER_DETAIL =
        "Big canon tower has a big gun can attack with more gunpower than small canon tower. "
        "Increases its damage by 50%";
    static constexpr std::string_view GOLDEN_CANON_TOWER_DETAIL =
        "Golden canon tower deals a intense splash damage and gets a chance stunning enemy at a "
        "small arear. Special skill: 15% chance stunning enemy for 1s";
    // Shares the 15% chance with the golden canon's text and differs in the duration, 2s against
    // 1s, so a new chance has to be written in both.
    static constexpr std::string_view SUPER_CANON_TOWER_DETAIL =
        "Super canon tower deals a intense splash damage and gets a chance stunning enemy at a "
        "small arear. Special skill : 15% chance stunning enemy for 2s";
    // As worded, the average hit is 1.3 times the normal damage: 0.85 x 1 + 0.15 x 3.
    static constexpr std::string_view BLOODY_CANON_TOWER_DETAIL =
        "Bloody Canon tower deals a heavy splash damage and gets ability 15% dealing x3 normal "
        "damage";
    // The same x3 at 35% averages 1.7 times the normal damage: 0.65 x 1 + 0.35 x 3.
    static constexpr std::string_view FURY_CANON_TOWER_DETAIL =
        "More damage more dismay !. Special skill: 35% chance to deal x3 normal damage";
    static constexpr std::string_view SMALL_ARCHER_TOWER_DETAIL =
        "Archers inside tower have a good sight cause whereby they can shot enemy at a long range";
    static constexpr std::string_view BIG_ARCHER_TOWER_DETAIL =
        "Archers use a strong bow that help them increase attack speed. Special skill: Increases "
        "attack speed by 100%";
    static constexpr std::string_view MARKMEN_TOWER_DETAIL =
        "Marksmen can shot accurately, they shot deeper wounds in the enemy, causing consecutive "
        "attacks to the same enemy to deal more damage. Bonus damage per attack 3% normal damage";
    // The bonus step is twice the one in the marksmen's text: with a normal damage of 200, 6% is
    // 12 per attack where 3% is 6.
    static constexpr std::string_view GOD_TOWER_DETAIL =
        "All of enemy fear of their arrows ! Consecutive attacks to the same enemy will receive a "
        "bonus damage per attack 6% normal damage";
    static constexpr std::string_view SUPER_ARCHER_TOWER_DETAIL =
        "Archers magically splits their shot in to 2 arrows. These arrow deal a full damage. "
        "Special skill: Shots 2 targets at once";
    static constexpr std::string_view WAR_ARCHER_TOWER_DETAIL =
        "Special skill: Shots 3 targets at once";
    // The trailing space counts in the view's length, so a comparison with the trimmed sentence
    // fails.
    static constexpr std::string_view SMALL_MAGIC_TOWER_DETAIL =
        "Mages use their energy ball to attacks enemy with a big damage ";
    static constexpr std::string_view BIG_MAGIC_TOWER_DETAIL =
        "God gives his power to all Mages, causing increases their damage and range. Special "
        "skill: Increases 40% attack speed and 20% range";
    static constexpr std::string_view MYSTERIOUS_TOWER_DETAIL =
        "Can shot 2 very powerful ball at once. And when a Mysterious tower shot, if there is "
        "other in 1 of 4 directions of shot. This tower can automatic shot immediately even when "
        "no enemy is near it";
    static constexpr std::string_view RETRIBUTIVE_TOWER_DETAIL =
        "Enchanteds all of energy ball with ice magic before attacking enemy. Reduces enemy "
        "movement speed then deals damage over time. Reduces 20% enemy movement speed then deals "
        "damage over time";
    static constexpr std::string_view STORMY_DETAIL =
        "Mages uses a lightning energy ball on their attack, causing they can attack many enemies "
        "at once. Speacial skill: Attacks all of enemy in their range";
    static constexpr std::string_view WAR_GOD_TOWER_DETAIL =
        "Hurls a magical lightning ball which deals large initial damage and then deals heavy "
        "damage over time. Attacks all of enemy in their range and then deals heavy damage over "
        "time";
    // The two bonuses multiply when both apply: 1.25 x 1.25 gives about 1.56 times the damage over
    // time.
    static constexpr std::string_view SOUL_TOWER_DETAIL =
        "Light tower brings the light to all towers beside it. Increases their attack speed and "
        "damage. Special skill: Increases damage by 25% and attack speed by 25%";
    static constexpr std::string_view DARK_SOUL_TOWER_DETAIL =
        "Fairy tower. Special skill: Expanding area of effect by 50%";
    // The typographic apostrophe lies outside ASCII and takes three bytes in UTF-8. The view's
    // size counts bytes, not letters, so cutting this text at an arbitrary index could split the
    // character.
    static constexpr std::string_view SEALED_TOWER_DETAIL =
        "Brings ice and frost to enemy, causing slows their movement speed. Special skill: "
        "Increases towers’ damage by 25% and attack speed by 25% and reduces enemy movement speed "
        "by 3";
    // The slow is worded as a plain amount, 6 here and 3 in the sealed tower's text, unlike the
    // percentages of the ice towers.
    static constexpr std::string_view BLACK_SEALED_TOWER_DETAIL =
        "The masters of freeze, enemy that is near these tower will be slowed and hardly to move. "
        "Special skill: Increases towers’ damage by 25% and attack speed by 25% and reduces enemy "
        "movement speed by 6";
    static constexpr std::string_view FROZEN_TOWER_DETAIL =
        "Radiating the strong light, causing pushs the shadow back and makes enemy becoming "
        "weakness. Special skill: Increases towers’ damage by 25% and attack speed by 25%, reduces "
        "enemy’s armor ";
    static constexpr std::string_view BIG_FROZEN_TOWER_DETAIL =
        "Summons a magical black hole, shadow will be got to the center. Enemy lost shadow and "
        "becomes weakness. Special skill: Increases towers’ damage by 25% and attack speed by 25%, "
        "reduces enemy’s armor ";

    // Upgrade shop messages.
    static constexpr std::string_view UPGRADE_SUCESSFULS = "Upgrade Sucessfuls";
    static constexpr std::string_view NOT_ENOUGH_STAR = "Not enough star";
    static constexpr std::string_view REQUIRED_UPGRADE_PREVIOUS_ITEM_FIRST =
        "Required to upgrade previous item";

    // Preference keys, and the level map's two alerts.
    static constexpr std::string_view UPGRADE_DATA = "UpgradeData";
    // A key names data that is already stored: once its text changes, a value saved under the old
    // text is no longer found under the new one.
    static constexpr std::string_view STAR_COUNT = "StarCount";
    static constexpr std::string_view LEVEL_STAR_DATA = "LevelStarData";
    // The veteran challenges won, one character per level beside "LevelStarData".
    static constexpr std::string_view VETERAN_DATA = "VeteranData";
    // The 50 is part of the sentence, not filled in at run time, so a different bonus needs a new
    // text here.
    static constexpr std::string_view DAILY_GEM_BONUS_MESSAGE =
        "Thank you for playing to day. We give you 50 gems.";
    static constexpr std::string_view LAST_PLAYED_DAY = "LastplayedDay";
    static constexpr std::string_view OUT_OF_GEM =
        "Not enough gem to start level! Come back tomorrow.";
    static constexpr std::string_view GEM_COUNT = "GemCount";
    static constexpr std::string_view SOUND_SETTING = "SoundSetting";
};
