#pragma once
// Floors 2 and 3: two instances of one floor with four tables of four seats (16, the last never
// taken), 64 walkers and 32 route points shared by both floors. The looks follow the facility
// rows 5 x floorNo - 1 to 5 x floorNo + 3; a lock image covers the floor until it is bought.
// A payment is the plan's price times the thanks-day factor; the tap bonus shows silently on the
// seat's own coin.
#include <array>
#include <memory>
#include <string_view>

#include "game/floor/UpperFloor.h"

namespace game {

class SubFloor : public UpperFloor {
public:
    static constexpr std::string_view CLASS_NAME = "SubFloor";
    static constexpr std::int32_t TABLE_MAX = 4;

    SubFloor();

    void upgradeShopImage() override;

    std::shared_ptr<rt::Clip> table(std::int32_t t) const {
        return t >= 1 && t <= TABLE_MAX ? TABLE_ARR[static_cast<std::size_t>(t)] : nullptr;
    }
    const std::shared_ptr<rt::Clip>& floorLook() const { return mc_floor; }
    const std::shared_ptr<rt::Clip>& carpet() const { return mc_carpet; }
    const std::shared_ptr<rt::Clip>& installation() const { return mc_installation; }

private:
    void showFloorLook(std::int32_t level);
    void showTable(std::int32_t t, std::int32_t level);

    std::shared_ptr<rt::Clip> mc_floor, mc_carpet, mc_Tuitate_Top, mc_Tuitate_Bottom, mc_installation;
    std::array<std::shared_ptr<rt::Clip>, TABLE_MAX + 1> TABLE_ARR{};
};

} // namespace game
