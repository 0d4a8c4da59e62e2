#pragma once
// The seated guest's head: type + "_Sit_Head", its top at the type's head offset.
#include <cstdint>
#include <string_view>

#include "game/floor/SeatedGuestPart.h"

namespace game {

class headMC : public SeatedGuestPart {
public:
    static constexpr std::string_view CLASS_NAME = "headMC";

    headMC();

protected:
    double topOf(std::int32_t type, double height) const override;
};

} // namespace game
