#pragma once

#include "core/enums.h"
#include "enemies/enemy.h"

// The four values each kind's activation sets, one row per EnemyTypes member, shared by the kinds
// and the data the game exports. An unknown kind reads as the runner.
const EnemyStatistics& StatisticsOf(EnemyTypes kind);
