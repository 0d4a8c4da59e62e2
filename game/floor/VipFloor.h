#pragma once
// Floor 4: one table of eight seats (the last never taken), 32 walkers and 23 route points, a
// door of its own that opens and closes with the main door, payments at one and a half times the
// plan's price, a fixed chair look and a lock image kept above everything until it is bought.
#include <memory>
#include <string_view>

#include "game/floor/UpperFloor.h"

namespace game {

class VipFloor : public UpperFloor {
public:
    static constexpr std::string_view CLASS_NAME = "VipFloor";
    static constexpr double PRICE_FACTOR = 1.5;
    static constexpr std::int32_t CHAIR_LOOK = 7;

    VipFloor();

    void upgradeShopImage() override;
    void layerManager() override;
    void openDoor();
    void closeDoor();

    const std::shared_ptr<rt::Clip>& door() const { return vip_Door; }

private:
    std::shared_ptr<rt::Clip> vip_Door, mc_Vip_Table, mc_tuitate, mc_VIP_base;
};

} // namespace game
