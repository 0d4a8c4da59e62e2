#pragma once
// The pictures every floor shows, looked up in the picture cache once and then kept: the guest
// types' walking and seated poses, the dishes, the chairs of the back seats and the coin pops.
// Looking a name up builds text, so the floors never do it per frame: a guest type's poses are
// resolved the first time a guest of that type is armed, the rest the first time they are asked.
// A name the library lacks stays empty (the guest walks unseen) and is not asked again.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/data/Pro.h"

namespace rt {
class Picture;
}

namespace game {

class BitmapDataMaster;

class FloorPictures {
public:
    using PicturePtr = std::shared_ptr<rt::Picture>;

    enum Pose : int {
        WALK_UP_1 = 0,
        WALK_DOWN_1 = 3,
        WALK_BESIDE_1 = 6,
        SIT_HEAD = 9,
        SIT_BODY = 10,
        SIT_1 = 11,
        POSE_COUNT = 14
    };
    enum Coin : int { COIN_GOLD, COIN_SILVER, COIN_BRONZE, AURA_PLAIN, AURA_BONUS, BONUS_ICON, COIN_PICTURE_COUNT };
    static constexpr std::int32_t CHAIR_LEVEL_MAX = Pro::UPGRADE_LEVEL_MAX;

    // Over the root's picture cache (none: every picture is empty).
    FloorPictures();
    explicit FloorPictures(BitmapDataMaster* cache);

    // The position of a type name in Pro::CHARA_TYPE_ARR, or -1.
    static std::int32_t typeIndex(std::string_view name);

    // Resolves the type's poses now if they were never looked up.
    void prepareType(std::int32_t type);
    // A pose of type 0..29; empty for -1 or a missing picture.
    const PicturePtr& guest(std::int32_t type, int pose);
    // "Deformed_<dish>"; empty for no dish.
    const PicturePtr& dish(std::int32_t dish);
    // "backrest_<level>" and "chair_<level>"; level 0 and anything outside 1..10 are empty.
    const PicturePtr& backrest(std::int32_t level);
    const PicturePtr& chair(std::int32_t level);
    const PicturePtr& coin(Coin which);
    // "Money_Num_<digit>".
    const PicturePtr& digit(int d);

private:
    PicturePtr lookup(std::string_view name) const;
    void prepareCoins();
    void prepareChairs();

    BitmapDataMaster* cache_; // the root's; outlives every floor
    std::array<std::array<PicturePtr, POSE_COUNT>, Pro::CHARA_TYPE_ARR.size()> guests_{};
    std::array<bool, Pro::CHARA_TYPE_ARR.size()> guestsReady_{};
    std::array<PicturePtr, Pro::COOKING_MAX + 1> dishes_{};
    std::array<bool, Pro::COOKING_MAX + 1> dishesReady_{};
    std::array<PicturePtr, CHAIR_LEVEL_MAX + 1> backrests_{};
    std::array<PicturePtr, CHAIR_LEVEL_MAX + 1> chairs_{};
    bool chairsReady_ = false;
    std::array<PicturePtr, COIN_PICTURE_COUNT> coins_{};
    std::array<PicturePtr, 10> digits_{};
    bool coinsReady_ = false;
    PicturePtr none_;
};

} // namespace game
