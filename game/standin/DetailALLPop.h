#pragma once
// Placeholder of the dishes-by-ingredient and monster detail until the picture book lands:
// opens and closes by its button; itemNo stays 0 unless tests set it.
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class DetailALLPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "DetailALLPop";

    DetailALLPop() : StandInPop(CLASS_NAME) {}

    std::int32_t itemNo = 0;
};

} // namespace game
