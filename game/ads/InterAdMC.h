#pragma once
// The static interstitial as drawn: its second frame is the idle face.
#include <string_view>

#include "game/ads/BaseInterAdMC.h"

namespace game {

class InterAdMC : public BaseInterAdMC {
public:
    static constexpr std::string_view CLASS_NAME = "InterAdMC";
    InterAdMC() : BaseInterAdMC(rt::Clip::ForClass{CLASS_NAME}) {}
    void changeDispType(std::string_view kind) override;
};

} // namespace game
