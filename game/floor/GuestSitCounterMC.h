#pragma once
// A counter seat: the guest, seen from behind, on the counter's chair clip, which shows one frame
// per facility level, below the guest (above it at level 7). Its icon comes one frame before a
// back or front seat's.
#include <memory>
#include <string_view>

#include "game/floor/GuestSitPairMC.h"

namespace game {

class GuestSitCounterMC : public GuestSitPairMC {
public:
    static constexpr std::string_view CLASS_NAME = "GuestSitCounterMC";

    GuestSitCounterMC();

    void chairImageSet(std::int32_t num) override;
    const std::shared_ptr<rt::Clip>& chairClip() const { return mc_chair_2; }

private:
    std::shared_ptr<rt::Clip> mc_chair_2;
};

} // namespace game
