#pragma once
// The seats whose guest is drawn as a head over a body (back and counter seats): the head bobs
// 3 pixels on a 10-count cycle while eating, and some types have the head behind the body.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/floor/GuestOffsets.h"
#include "game/floor/GuestSitBaseMC.h"

namespace game {

class headMC;
class bodyMC;

class GuestSitPairMC : public GuestSitBaseMC {
public:
    using Flags = std::array<std::int32_t, guest_offsets::TYPES>;

    const std::shared_ptr<headMC>& head() const { return mc_head; }
    const std::shared_ptr<bodyMC>& body() const { return mc_body; }
    double defPosY = 0;

protected:
    GuestSitPairMC(std::string_view className, bool iconBeforeCount, const Flags& headBehind);

    void seatGuest(std::int32_t type) override;
    void eatStep(std::int32_t magnification) override;
    void restGuest() override;
    void picturesChanged() override;

    std::shared_ptr<rt::Clip> mc_sitChara;
    std::shared_ptr<headMC> mc_head;
    std::shared_ptr<bodyMC> mc_body;

private:
    const Flags& SITCHAIR_TYPE_ARR;
};

} // namespace game
