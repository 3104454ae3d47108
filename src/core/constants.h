/*
 * Holds the balance numbers as static members of one struct, so code reads them as Constants::NAME
 * without an object and without passing settings around. Every initialiser is a constant, so the
 * values are in place before any start-up code runs, including the ones that are not constexpr.
 * The numbers depend on each other across groups: tower multipliers act on the projectile damages,
 * and shop effects act on tower, skill and gold values. The int and float types matter too,
 * because arithmetic between two ints here drops fractions.
 */
#pragma once

// The game's named tuning numbers. Ten values are ordinary statics rather than compile-time
// constants; they hold their listed values for the whole run and nothing assigns them again.
struct Constants {
    // The data is all static, so a Constants object carries no values of its own and two of them
    // cannot differ.
    Constants() = default;

    static constexpr int GEM_REWARD = 50;
    static constexpr int POOLER_LENGTH = 1;
    // Stored as a positive size, not as a signed direction: code that treats up as positive has to
    // subtract it. It sets the arc of a shot together with MORTAR_Y_VELOCITY.
    static constexpr float GRAVITATIONAL_ACCELERATION = 39.3f;
    static constexpr int LEVEL_COUNT = 49;
    static constexpr int AMOUNT_HEALTH_INCREASE_PER_WAVE = 5;
    static constexpr int TIME_BETWEEN_WAVE = 15;
    // The shop list further down has this many entries, and their indices run from 0 to 23. Adding
    // an entry means raising this number too, or the last index falls outside a set of flags sized
    // by it.
    static constexpr int NUMBER_OF_UPGRADE = 24;
    static constexpr float BLOOD_PLAYING_TIME = 0.25f;

    // Sound effect indices.
    static constexpr int TOWER_PLACED = 0;
    // These are positions, counted from 0, so changing a number selects another sound and not a
    // new one.
    static constexpr int BUTTON_CLICK = 1;
    static constexpr int UPGRADE_SUCCESSFULL = 2;

    // Enemy statistics: speed, health, armour and reward of each kind.
    static constexpr float SPEED_RUNNER = 1.75f;
    // Health is spelled HEATH_ for every kind of enemy, and code has to use that spelling. Health
    // and armour are floats while rewards are whole numbers, so a scaled reward needs a decision
    // about its fraction.
    static constexpr float HEATH_RUNNER = 60.0f;
    static constexpr float ARMOR_RUNNER = 0.0f;
    static constexpr int REWARD_RUNNER = 2;

    static constexpr float SPEED_DARKWARRIOR = 1.25f;
    static constexpr float HEATH_DARKWARRIOR = 125.0f;
    static constexpr float ARMOR_DARKWARRIOR = 4.0f;
    static constexpr int REWARD_DARKWARRIOR = 5;

    static constexpr float SPEED_BUTCHER = 0.75f;
    static constexpr float HEATH_BUTCHER = 175.0f;
    static constexpr float ARMOR_BUTCHER = 8.0f;
    static constexpr int REWARD_BUTCHER = 10;

    static constexpr float SPEED_GHOST = 0.75f;
    static constexpr float HEATH_GHOST = 100.0f;
    static constexpr float ARMOR_GHOST = 0.0f;
    static constexpr int REWARD_GHOST = 7;
    static constexpr float INVISIBLE_WAIT_TIME_GHOST = 3.0f;

    static constexpr float SPEED_HELLGUARDER = 0.25f;
    static constexpr float HEATH_HELLGUARDER = 1000.0f;
    static constexpr float ARMOR_HELLGUARDER = 10.0f;
    // The reward and the explosion damage end in HELLGUARD, while speed, health and armour end in
    // HELLGUARDER. A search for the longer name misses these two.
    static constexpr int REWARD_HELLGUARD = 20;
    static constexpr int EXPLODE_DAMAGE_HELLGUARD = 100;

    static constexpr float SPEED_DARKWIZARD = 1.0f;
    static constexpr float HEATH_DARKWIZARD = 100.0f;
    static constexpr float ARMOR_DARKWIZARD = 0.0f;
    static constexpr int REWARD_DARKWIZARD = 7;

    static constexpr float SPEED_NECROMANCER = 0.5f;
    static constexpr float HEATH_NECROMANCER = 150.0f;
    static constexpr float ARMOR_NECROMANCER = 0.0f;
    static constexpr int REWARD_NECROMANCER = 17;
    static constexpr float REVIVE_WAIT_TIME_NECROMANCER = 2.0f;
    // Counted out of 100, as an int. Dividing it by the int 100 gives 0, so a fraction needs
    // 100.0f, which gives 0.3.
    static constexpr int PERCENT_REVIVE_NECROMANCER = 30;

    static constexpr float SPEED_UNDEADWORM = 0.5f;
    static constexpr float HEATH_UNDEADWORM = 150.0f;
    static constexpr float ARMOR_UNDEADWORM = 5.0f;
    static constexpr int REWARD_UNDEADWORM = 5;

    static constexpr float SPEED_SHADOW = 1.0f;
    static constexpr float HEATH_SHADOW = 100.0f;
    static constexpr float ARMOR_SHADOW = 0.0f;
    static constexpr int REWARD_SHADOW = 7;

    static constexpr float SPEED_GLUTONDRAGON = 0.5f;
    static constexpr float HEATH_GLUTONDRAGON = 150.0f;
    static constexpr float ARMOR_GLUTONDRAGON = 0.0f;
    static constexpr int REWARD_GLUTONDRAGON = 20;
    static constexpr float AMOUNT_HEALTH_REGENARATE_GLUTONDRAGON = 20.0f;

    static constexpr float SPEED_WYVERN = 0.75f;
    static constexpr float HEATH_WYVERN = 350.0f;
    static constexpr float ARMOR_WYVERN = 0.0f;
    static constexpr int REWARD_WYVERN = 20;

    // The Yvern has statistics but no EnemyTypes member.
    static constexpr float SPEED_YVERN = 0.5f;
    static constexpr float HEATH_YVERN = 150.0f;
    static constexpr float ARMOR_YVERN = 0.0f;
    static constexpr int REWARD_YVERN = 15;

    static constexpr float SPEED_CARRIER = 0.5f;
    static constexpr float HEATH_CARRIER = 300.0f;
    static constexpr float ARMOR_CARRIER = 0.0f;
    static constexpr int REWARD_CARRIER = 50;
    // Spelled with one R, unlike the other CARRIER names, and a whole number, whereas the
    // Immortaldevil's matching interval is a float.
    static constexpr int CARIER_SPAWN_MINION_INTERVAL = 10;

    static constexpr float SPEED_TYRANTDRAGON = 0.5f;
    static constexpr float HEATH_TYRANTDRAGON = 500.0f;
    static constexpr float ARMOR_TYRANTDRAGON = 4.0f;
    static constexpr int REWARD_TYRANTDRAGON = 50;

    static constexpr float SPEED_NIGHTMARESHIPPER = 0.75f;
    static constexpr float HEATH_NIGHTMARESHIPPER = 400.0f;
    static constexpr float ARMOR_NIGHTMARESHIPPER = 2.0f;
    static constexpr int REWARD_NIGHTMARESHIPPER = 40;
    // On the same 0 to 100 scale as PERCENT_REVIVE_NECROMANCER, with the same care needed when
    // dividing.
    static constexpr int DODGE_PERCENT_NIGHTMARESHIPPER = 30;

    static constexpr float SPEED_IMMORTALDEVIL = 0.25f;
    static constexpr float HEATH_IMMORTALDEVIL = 3000.0f;
    static constexpr float ARMOR_IMMORTALDEVIL = 10.0f;
    static constexpr int REWARD_IMMORTALDEVIL = 400;
    static constexpr float TIME_BETWEEN_SPAWN_MINIONS_IMMORTALDEVIL = 10.0f;

    // Projectiles; damages are base values that a projectile multiplies by its tower's multiplier.
    static constexpr float ARROW_SPEED = 10.0f;
    // The base is an int and the tower multipliers are floats, so the product is a float: 30 times
    // 2.333 is 69.99, which becomes 69 if it is converted to int without rounding.
    static constexpr int ARROW_DAMAGE = 30;
    // Launch speed upwards. Under GRAVITATIONAL_ACCELERATION a body thrown up at 18 peaks at 18 *
    // 18 / (2 * 39.3), about 4.12 units, and is back at its starting height after 2 * 18 / 39.3,
    // about 0.92 seconds. Changing either constant moves both results, so tune them together.
    static constexpr float MORTAR_Y_VELOCITY = 18.0f;
    static constexpr int MORTAR_DAMAGE = 40;
    static constexpr float MAGIC_BALL_SPEED = 10.0f;
    static constexpr int MAGIC_BALL_DAMAGE = 35;

    // Basic arrow tower. Its branch stages store the FROZEN and FIRE level numbers.
    static constexpr float NORMAL_TOWER_WAIT_TIME = 1.0f;
    static constexpr float NORMAL_TOWER_RANGE = 2.25f;
    static constexpr int NORMAL_TOWER_COST = 15;
    static constexpr float NORMAL_TOWER_DAMAGE_MULTIPLIER = 1.0f;
    static constexpr float NORMAL_TOWER_SPEED_MULTIPLIER = 1.0f;
    // A level number grows by a digit at each stage: the first digits 1 and 0 mark this branch,
    // and its second stage is 10 * 10 = 100. The fire branch goes from 11 to 110 in the same way.
    // These are identifiers, so comparing them by size says nothing about which tower is stronger.
    static constexpr int NORMAL_TOWER_FROZEN_LEVEL1 = 10;
    static constexpr int NORMAL_TOWER_FROZEN_LEVEL1_COST = 15;
    static constexpr int NORMAL_TOWER_FROZEN_LEVEL2 = 100;
    static constexpr int NORMAL_TOWER_FROZEN_LEVEL2_COST = 20;
    static constexpr int NORMAL_TOWER_FIRE_LEVEL1 = 11;
    static constexpr int NORMAL_TOWER_FIRE_LEVEL1_COST = 15;
    // With ARROW_DAMAGE at 30 this gives 45, and the second stage gives 60. The frozen branch has
    // no damage multiplier of its own in this list. Its prices equal those of the fire branch, 15
    // and then 20, so cost does not separate the two.
    static constexpr float NORMAL_TOWER_FIRE_DAMAGE_MULTIPLIER_LEVEL1 = 1.5f;
    static constexpr int NORMAL_TOWER_FIRE_LEVEL2 = 110;
    static constexpr int NORMAL_TOWER_FIRE_LEVEL2_COST = 20;
    static constexpr float NORMAL_TOWER_FIRE_DAMAGE_MULTIPLIER_LEVEL2 = 2.0f;

    // Cannon: stages 2, 3 and 4 are the level numbers 2, 20 or 21, and 200 or 210.
    static constexpr float CANON_TOWER_WAIT_TIME = 3.0f;
    static constexpr int CANON_TOWER_COST = 50;
    static constexpr float CANON_TOWER_DAMAGE_MULTIPLIER = 1.0f;
    // LEVEL2, LEVEL3 and LEVEL4 in the cannon names count stages; they are not stored level
    // numbers. Level numbers 20 and 21 therefore share the LEVEL3 values, and 200 and 210 share
    // the LEVEL4 values.
    static constexpr int CANON_TOWER_LEVEL2_COST = 50;
    // Applied to MORTAR_DAMAGE of 40, the four stages give 40, 80, 100 and 120.
    static constexpr float CANON_TOWER_DAMAGE_MULTIPLIER_LEVEL2 = 2.0f;
    static constexpr int CANON_TOWER_LEVEL3_COST = 95;
    static constexpr float CANON_TOWER_DAMAGE_MULTIPLIER_LEVEL3 = 2.5f;
    static constexpr int CANON_TOWER_LEVEL4_COST = 100;
    static constexpr float CANON_TOWER_DAMAGE_MULTIPLIER_LEVEL4 = 3.0f;

    // Long-range archer tower; suffixes are the level numbers a tower stores after upgrading.
    static constexpr float LONG_RANGE_TOWER_WAIT_TIME = 1.0f;
    static constexpr float LONG_RANGE_TOWER_SPEED_MULTIPLIER = 2.0f;
    static constexpr int LONG_RANGE_TOWER_COST = 45;
    static constexpr float LONG_RANGE_TOWER_DAMAGE_MULTIPLIER = 2.0f;
    static constexpr int LONG_RANGE_TOWER_COST_LEVEL2 = 45;
    // The thirds are rounded to three decimals, so results land just under a whole number: a base
    // of 30 gives 69.99 here and 99.99 with the 3.333 of the last stages.
    static constexpr float LONG_RANGE_TOWER_DAMAGE_MULTIPLIER_LEVEL2 = 2.333f;
    static constexpr int LONG_RANGE_TOWER_COST_LEVEL20 = 75;
    static constexpr float LONG_RANGE_TOWER_DAMAGE_MULTIPLIER_LEVEL20 = 3.0f;
    static constexpr int LONG_RANGE_TOWER_COST_LEVEL21 = 75;
    static constexpr float LONG_RANGE_TOWER_DAMAGE_MULTIPLIER_LEVEL21 = 3.0f;
    // Level 210 is listed before 200, so match these by suffix and not by position. 210 follows
    // from 21 and 200 from 20; at present the two branches have equal prices and multipliers at
    // each stage.
    static constexpr int LONG_RANGE_TOWER_COST_LEVEL210 = 125;
    static constexpr float LONG_RANGE_TOWER_DAMAGE_MULTIPLIER_LEVEL210 = 3.333f;
    static constexpr int LONG_RANGE_TOWER_COST_LEVEL200 = 125;
    static constexpr float LONG_RANGE_TOWER_DAMAGE_MULTIPLIER_LEVEL200 = 3.333f;

    // Magic tower.
    static constexpr float MAGIC_TOWER_WAIT_TIME = 2.0f;
    static constexpr float MAGIC_TOWER_SHOOT_PLAYING_TIME = 0.5f;
    static constexpr float MAGIC_TOWER_RANGE = 2.25f;
    static constexpr int MAGIC_TOWER_COST = 35;
    static constexpr float MAGIC_TOWER_DAMAGE_MULTIPLIER = 1.0f;
    static constexpr float MAGIC_TOWER_SPEED_MULTIPLIER = 1.0f;
    static constexpr int MAGIC_TOWER_COST_LEVEL2 = 35;
    static constexpr float MAGIC_TOWER_DAMAGE_MULTIPLIER_LEVEL2 = 1.33f;
    static constexpr float MAGIC_TOWER_SPEED_MULTIPLIER_LEVEL2 = 1.5f;
    static constexpr int MAGIC_TOWER_COST_LEVEL20 = 100;
    static constexpr float MAGIC_TOWER_DAMAGE_MULTIPLIER_LEVEL20 = 1.75f;
    // Upgrading does not raise every factor. On this branch speed goes from 1.5 at level 20 down
    // to 1.33 at level 200 while damage stays at 1.75.
    static constexpr float MAGIC_TOWER_SPEED_MULTIPLIER_LEVEL20 = 1.5f;
    static constexpr int MAGIC_TOWER_COST_LEVEL21 = 100;
    static constexpr float MAGIC_TOWER_DAMAGE_MULTIPLIER_LEVEL21 = 1.5f;
    // The other branch drops from the 1.5 of level 2 to 1.0 at level 21 and returns to 1.5 at
    // level 210, with damage at 1.5 for both stages. Code must look up the exact level and not
    // assume that a higher one is at least as fast.
    static constexpr float MAGIC_TOWER_SPEED_MULTIPLIER_LEVEL21 = 1.0f;
    static constexpr int MAGIC_TOWER_COST_LEVEL210 = 125;
    static constexpr float MAGIC_TOWER_DAMAGE_MULTIPLIER_LEVEL210 = 1.5f;
    static constexpr float MAGIC_TOWER_SPEED_MULTIPLIER_LEVEL210 = 1.5f;
    static constexpr int MAGIC_TOWER_COST_LEVEL200 = 125;
    static constexpr float MAGIC_TOWER_DAMAGE_MULTIPLIER_LEVEL200 = 1.75f;
    static constexpr float MAGIC_TOWER_SPEED_MULTIPLIER_LEVEL200 = 1.33f;

    // Soul tower; its bonuses apply to the towers around it.
    static constexpr float SOUL_TOWER_RANGE_MULTIPLY = 1.5f;
    static constexpr int SOUL_TOWER_COST = 60;
    static constexpr float SOUL_TOWER_ATTACK_DAMAGE_BONUS = 1.25f;
    static constexpr float SOUL_TOWER_ATTACK_SPEED_BONUS = 1.25f;
    // Level 2 costs another 60 but has the same two bonuses as the base tower, and the four later
    // levels share 1.5. Each level still has its own names, so one can be tuned without moving the
    // others. As a factor on a damage of 30, 1.25 gives 37.5 and 1.5 gives 45.
    static constexpr int SOUL_TOWER_COST_LEVEL2 = 60;
    static constexpr float SOUL_TOWER_ATTACK_DAMAGE_BONUS_LEVEL2 = 1.25f;
    static constexpr float SOUL_TOWER_ATTACK_SPEED_BONUS_LEVEL2 = 1.25f;
    static constexpr int SOUL_TOWER_COST_LEVEL20 = 90;
    static constexpr float SOUL_TOWER_ATTACK_DAMAGE_BONUS_LEVEL20 = 1.5f;
    static constexpr float SOUL_TOWER_ATTACK_SPEED_BONUS_LEVEL20 = 1.5f;
    static constexpr int SOUL_TOWER_COST_LEVEL21 = 90;
    static constexpr float SOUL_TOWER_ATTACK_DAMAGE_BONUS_LEVEL21 = 1.5f;
    static constexpr float SOUL_TOWER_ATTACK_SPEED_BONUS_LEVEL21 = 1.5f;
    static constexpr int SOUL_TOWER_COST_LEVEL200 = 160;
    static constexpr float SOUL_TOWER_ATTACK_DAMAGE_BONUS_LEVEL200 = 1.5f;
    static constexpr float SOUL_TOWER_ATTACK_SPEED_BONUS_LEVEL200 = 1.5f;
    static constexpr int SOUL_TOWER_COST_LEVEL210 = 160;
    static constexpr float SOUL_TOWER_ATTACK_DAMAGE_BONUS_LEVEL210 = 1.5f;
    static constexpr float SOUL_TOWER_ATTACK_SPEED_BONUS_LEVEL210 = 1.5f;

    // Skills: durations in seconds, damage in hit points, costs in mana.
    static constexpr int MINE_EXPLODE_WAIT_TIME = 3;
    // Durations are ints, so dividing by another int loses the half second: 7 / 2 is 3, while 7 /
    // 2.0f is 3.5.
    static constexpr int TIMESKILLDURATION = 7;
    static constexpr int FROZENSKILLDURATION = 5;
    static constexpr int METEOR_DAMAGE = 250;
    static constexpr int MINE_DAMAGE = 150;
    static constexpr int TIME_COST = 70;
    static constexpr int FROZEN_COST = 40;
    static constexpr int MINE_COST = 60;
    static constexpr int METEOR_COST = 90;

    // Traps.
    static constexpr int TRAP_WAIT_TIME = 1;
    // One wait time and one damage cover the traps as a group. Ice and Fire each add a value of
    // their own below, and Poison has none here.
    static constexpr int TRAP_DAMAGE = 8;
    static constexpr float ICE_TRAP_FREEZE = 0.8f;
    static constexpr int FIRE_TRAP_AMOR_PIERCE = 5;

    // Upgrade shop, in the order of its 24 entries: price in stars, index where there is one
    // (the entry's place in the bought-upgrade flags), effect value.
    static constexpr int UPGRADE_STARTING_GOLD_COST = 6;
    // Indices are zero-based and follow the order of the list. Places 4, 5, 6, 12, 15 and 20 have
    // no named index, but they still count: the next named entry skips over them. Inserting an
    // entry in the middle shifts every later index, and with it the meaning of flags already set.
    static constexpr int UPGRADE_STARTING_GOLD_INDEX = 0;
    static constexpr float STARTING_GOLD_MULTIPLY = 1.2f;

    static constexpr int UPGRADE_BONUS_GOLD_COST = 9;
    static constexpr int UPGRADE_BONUS_GOLD_INDEX = 1;
    static constexpr float BONUS_GOLD_MULTIPLY = 1.05f;

    static constexpr int UPGRADE_METEOR_AREA_COST = 3;
    static constexpr int UPGRADE_METEOR_AREA_INDEX = 2;
    // An inline static has one shared object for the whole program and needs no definition in a
    // .cpp file. Unlike its constexpr neighbours it cannot serve as an array size, a case label or
    // a template argument.
    static inline int METEOR_AREA_MULTIPLY = 1;

    static constexpr int UPGRADE_METEOR_DAMAGE_COST = 6;
    static constexpr int UPGRADE_METEOR_DAMAGE_INDEX = 3;
    static inline int METEOR_DAMAGE_MULTIPLY = 1;

    // First of three entries in a row without an index constant; by position they are 4, 5 and 6,
    // which is why starting mana resumes at 7.
    static constexpr int UPGRADE_FREEZE_DURATION_COST = 4;
    static inline int UPGRADE_FREEZE_DURATION_TIME = 4;

    static constexpr int UPGRADE_VOID_DURATION_COST = 4;
    static inline int UPGRADE_VOID_DURATION_TIME = 4;

    static constexpr int UPGRADE_FAST_COOLDOWN_COST = 9;
    static inline float UPGRADE_FAST_COOLDOWN_MULTIPLY = 0.5f;

    static constexpr int UPGRADE_STARTING_MANA_COST = 6;
    static constexpr int UPGRADE_STARTING_MANA_INDEX = 7;
    static constexpr float UPGRADE_STARTING_MANA_MULTIPLY = 1.5f;

    static constexpr int UPGRADE_BASIC_COST_COST = 3;
    static constexpr int UPGRADE_BASIC_COST_INDEX = 8;
    // Below 1, so it lowers a price. NORMAL_TOWER_COST of 15 becomes 10.5, and how that half is
    // rounded decides whether the player pays 10 or 11.
    static constexpr float UPGRADE_BASIC_COST_MULTIPLY = 0.7f;

    static constexpr int UPGRADE_BASIC_ATTACK_SPEED_COST = 5;
    static constexpr int UPGRADE_BASIC_ATTACK_SPEED_INDEX = 9;
    // A factor below 1 speeds up attacks only when it scales the wait between shots: a wait of 1
    // second becomes 0.8, or 1.25 shots a second. Multiplying a firing rate by it would slow the
    // tower down. The cannon and archer factors of 0.85 work the same way.
    static constexpr float UPGRADE_BASIC_ATTACK_SPEED_MULTIPLY = 0.8f;

    static constexpr int UPGRADE_BASIC_DOUBLE_DAMAGE_COST = 7;
    static constexpr int UPGRADE_BASIC_DOUBLE_DAMAGE_INDEX = 10;
    // On a scale of 100, unlike the factors around it: 15 stands for 15 in 100, not for fifteen
    // times.
    static inline float UPGRADE_BASIC_DOUBLE_DAMAGE_PERCENT = 15.0f;

    static constexpr int UPGRADE_BASIC_RANGE_COST = 10;
    static constexpr int UPGRADE_BASIC_RANGE_INDEX = 11;
    // Takes NORMAL_TOWER_RANGE from 2.25 to 3.15. Area grows with the square, so the tower covers
    // 1.96 times as much ground.
    static constexpr float UPGRADE_BASIC_RANGE_MULTIPLY = 1.4f;

    // Each of the four tower groups from the basic tower on costs 25 stars in all, here 3 + 5 + 7
    // + 10. With the 47 for the first eight entries the whole shop costs 147, which is 3 for each
    // of the 49 in LEVEL_COUNT. Changing a price shifts that balance.
    static constexpr int UPGRADE_CANON_MAX_DAMAGE_COST = 3;
    static inline float UPGRADE_CANON_MAX_DAMAGE_MULTIPLY = 3.0f;

    static constexpr int UPGRADE_CANON_ATTACK_DAMAGE_COST = 5;
    static constexpr int UPGRADE_CANON_ATTACK_DAMAGE_INDEX = 13;
    static constexpr float UPGRADE_CANON_ATTACK_DAMAGE_MULTIPLY = 1.15f;

    static constexpr int UPGRADE_CANON_ATTACK_SPEED_COST = 7;
    static constexpr int UPGRADE_CANON_ATTACK_SPEED_INDEX = 14;
    // Shortens CANON_TOWER_WAIT_TIME from 3 seconds to 2.55.
    static constexpr float UPGRADE_CANON_ATTACK_SPEED_MULTIPLY = 0.85f;

    static constexpr int UPGRADE_CANON_MINI_STUN_COST = 10;
    static inline float UPGRADE_CANON_MINI_STUN_MULTIPLY = 10.0f;

    static constexpr int UPGRADE_ARCHER_ATTACK_SPEED_COST = 3;
    static constexpr int UPGRADE_ARCHER_ATTACK_SPEED_INDEX = 16;
    static constexpr float UPGRADE_ARCHER_ATTACK_SPEED_MULTIPLY = 0.85f;

    static constexpr int UPGRADE_ARCHER_ATTACK_DAMAGE_COST = 5;
    static constexpr int UPGRADE_ARCHER_ATTACK_DAMAGE_INDEX = 17;
    static constexpr float UPGRADE_ARCHER_ATTACK_DAMAGE_MULTIPLY = 1.15f;

    static constexpr int UPGRADE_ARCHER_COST_COST = 7;
    static constexpr int UPGRADE_ARCHER_COST_INDEX = 18;
    // Takes LONG_RANGE_TOWER_COST from 45 to 38.25, so here too a price needs rounding before it
    // is charged as an int.
    static constexpr float UPGRADE_ARCHER_COST_MULTIPLY = 0.85f;

    static constexpr int UPGRADE_ARCHER_DOUBLE_ARROW_COST = 10;
    static constexpr int UPGRADE_ARCHER_DOUBLE_ARROW_INDEX = 19;
    static inline float UPGRADE_ARCHER_DOUBLE_ARROW_MULTIPLY = 10.0f;

    static constexpr int UPGRADE_MAGIC_CHAOS_DAMAGE_COST = 3;
    static inline float UPGRADE_MAGIC_CHAOS_DAMAGE_MULTIPLY = 3.0f;

    static constexpr int UPGRADE_MAGIC_RANGE_COST = 5;
    static constexpr int UPGRADE_MAGIC_RANGE_INDEX = 21;
    // Takes MAGIC_TOWER_RANGE from 2.25 to 2.8125.
    static constexpr float UPGRADE_MAGIC_RANGE_MULTIPLY = 1.25f;

    static constexpr int UPGRADE_MAGIC_DAMAGE_COST = 7;
    static constexpr int UPGRADE_MAGIC_DAMAGE_INDEX = 22;
    static constexpr float UPGRADE_MAGIC_DAMAGE_MULTIPLY = 1.1f;

    static constexpr int UPGRADE_MAGIC_UNITED_COST = 10;
    // The last place, equal to NUMBER_OF_UPGRADE - 1. Flags for the shop need at least 24 slots
    // for this index to be valid.
    static constexpr int UPGRADE_MAGIC_UNITED_INDEX = 23;
    static constexpr float UPGRADE_MAGIC_UNITED_MULTIPLY = 10.0f;
};
