/*
 * Holds the sound list as compile-time data, which the sound master walks once in its constructor.
 * Each row's kind chooses between the manager's two register calls, and the row's name serves
 * there as both the sound's name and its sound class. A sound is added by adding a row and raising
 * the array's size; no other code in the master has to change.
 */
#pragma once
// The game's sound table: every sound name the game or a talk script can ask for, in the
// order the sound master registers them, with its passes and base volume. The first
// registration of a name wins, so the second "SE_CAR_NOISE" and "SE_BELL" rows change
// nothing. The placeholder-sound tool reads the same table.
#include <array>
#include <string_view>

#include "game/sound/MySoundManager.h"

namespace game {

// SE rows are registered with a final argument of true, BGM rows without that argument. SE comes
// first and so has the value 0, which a zero-initialized row would carry.
enum class SoundKind { SE, BGM };

// A plain aggregate, so the rows below are filled by position: swapping fields here changes what
// each row's values mean.
struct SoundTableRow {
    // A view, not a copy: it must point at text that outlives the table, as the string literals
    // below do. The master makes a std::string of it before registering.
    std::string_view name; // also the name of the sound asset
    SoundKind kind;
    // Handed to the manager unchanged. Most effects use 1; SE_D_LOOP has 1000 and the BGM rows
    // 30000, a large finite count rather than a special endless value.
    int loops;
    // The base volume, written with the manager's named constants. The stored category volumes are
    // kept apart from it and are not part of the table.
    double volume;
};

// The size must match the rows exactly. One row too many fails to compile, but one too few
// compiles and leaves a zeroed row at the end: empty name, kind SE, 0 loops, volume 0, which the
// master would register like the others. To retune a repeated name, edit its first row:
// SE_CAR_NOISE keeps 3 loops at VOLME_30, not 1 at VOLME_40, and SE_BELL keeps VOLME_50. So the 59
// rows yield 57 distinct names.
inline constexpr std::array<SoundTableRow, 59> SOUND_TABLE{{
    {"SE_BUTTON", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_PA", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_CELEBRATE", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_SLIDE_OPEN", SoundKind::SE, 1, MySoundManager::VOLME_250},
    {"SE_SLIDE_CLOSE", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_LEVEL_UP", SoundKind::SE, 1, MySoundManager::VOLME_60},
    {"SE_NEKO", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_MAP_UNLOOK", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_BELL", SoundKind::SE, 1, MySoundManager::VOLME_50},
    {"SE_OPEN_DOOR", SoundKind::SE, 1, MySoundManager::VOLME_50},
    {"SE_CLOSE_DOOR", SoundKind::SE, 1, MySoundManager::VOLME_50},
    {"SE_NIGHT_JINGLE", SoundKind::SE, 1, MySoundManager::VOLME_80},
    {"SE_CAR_NOISE", SoundKind::SE, 3, MySoundManager::VOLME_30},
    {"SE_DRIP_WATER", SoundKind::SE, 3, MySoundManager::VOLME_30},
    {"SE_NEXT_DAY", SoundKind::SE, 1, MySoundManager::VOLME_20},
    {"SE_EAT01", SoundKind::SE, 1, MySoundManager::VOLME_40},
    {"SE_EAT02", SoundKind::SE, 1, MySoundManager::VOLME_70},
    {"SE_CAR_NOISE", SoundKind::SE, 1, MySoundManager::VOLME_40},
    {"SE_CAR_CRASH", SoundKind::SE, 1, MySoundManager::VOLME_80},
    {"SE_RELIFE", SoundKind::SE, 1, MySoundManager::VOLME_60},
    {"SE_SHOP_FALL1", SoundKind::SE, 1, MySoundManager::VOLME_30},
    {"SE_SHOP_FALL2", SoundKind::SE, 1, MySoundManager::VOLME_50},
    {"SE_EAT_GOKURI", SoundKind::SE, 1, MySoundManager::VOLME_200},
    {"SE_EAT_PAKURI", SoundKind::SE, 1, MySoundManager::VOLME_80},
    {"SE_HIKIDO", SoundKind::SE, 1, MySoundManager::VOLME_40},
    {"SE_SHOP_UPDATE", SoundKind::SE, 1, MySoundManager::VOLME_60},
    {"SE_MONEY", SoundKind::SE, 1, MySoundManager::VOLME_140},
    {"SE_ZYAN_2", SoundKind::SE, 1, MySoundManager::VOLME_80},
    {"SE_COOKING", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_COOKING_CUT", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_COOKING_PATI", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_NEW_FOOD", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_COOKING_NIRU", SoundKind::SE, 1, MySoundManager::VOLME_70},
    {"SE_COOKING_ITAME", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_BAR", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_D_START", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_D_LOOP", SoundKind::SE, 1000, MySoundManager::VOLME_100},
    {"SE_D_END", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_REGISTER", SoundKind::SE, 1, MySoundManager::VOLME_70},
    {"SE_BELL", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_COIN", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_TABLE_ON", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_BONUS", SoundKind::SE, 1, MySoundManager::VOLME_70},
    {"SE_PUYO", SoundKind::SE, 1, MySoundManager::VOLME_70},
    {"SE_BUTTLE_CUT_IN", SoundKind::SE, 1, MySoundManager::VOLME_80},
    {"SE_CRITICAL", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_GREAT", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_NICE", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_MISS", SoundKind::SE, 1, MySoundManager::VOLME_100},
    {"SE_WIN", SoundKind::SE, 1, MySoundManager::VOLME_70},
    {"SE_LOSE", SoundKind::SE, 1, MySoundManager::VOLME_50},
    {"SE_CATREWARD", SoundKind::SE, 1, MySoundManager::VOLME_70},
    {"BGM_DAY_LOOP", SoundKind::BGM, 30000, MySoundManager::VOLME_30},
    {"BGM_EMERGENCY", SoundKind::BGM, 30000, MySoundManager::VOLME_20},
    {"BGM_FANCY_POP", SoundKind::BGM, 30000, MySoundManager::VOLME_60},
    {"BGM_BATTLE", SoundKind::BGM, 30000, MySoundManager::VOLME_20},
    {"BGM_EIGYO", SoundKind::BGM, 30000, MySoundManager::VOLME_40},
    {"BGM_RESULT", SoundKind::BGM, 30000, MySoundManager::VOLME_20},
    {"BGM_KAKO", SoundKind::BGM, 30000, MySoundManager::VOLME_70},
}};

} // namespace game
