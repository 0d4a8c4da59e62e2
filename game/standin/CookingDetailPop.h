#pragma once
// Placeholder of the dish detail until the picture book lands: it keeps the dish it was
// given, opens and closes by its button.
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class CookingDetailPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "CookingDetailPop";

    CookingDetailPop() : StandInPop(CLASS_NAME) {}

    void SetCookingNo(std::int32_t dish) { cookingNo = dish; }

    std::int32_t cookingNo = 0;
};

} // namespace game
