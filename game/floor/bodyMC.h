#pragma once
// The seated guest's body: type + "_Sit_Body"; its top at the type's fixed offset where it has one,
// else at minus its height.
#include <cstdint>
#include <string_view>

#include "game/floor/SeatedGuestPart.h"

namespace game {

class bodyMC : public SeatedGuestPart {
public:
    static constexpr std::string_view CLASS_NAME = "bodyMC";

    bodyMC();

protected:
    double topOf(std::int32_t type, double height) const override;
};

} // namespace game
