#pragma once
// What the shop-upgrade and monster rules of Pro read and change in the save model (in memory
// only; saving is the caller's). The game hands Pro a view of Main's save model
// (SaveRuleView); tests hand it their own.
#include <cstdint>

namespace game {

class ShopRuleSave {
public:
    virtual ~ShopRuleSave() = default;

    virtual std::int32_t upgradeShop(std::int32_t slot) const = 0;
    // Level + 1; the look shown becomes the new level.
    virtual void SetupgradeShop(std::int32_t slot) = 0;
    virtual void changeShopImage(std::int32_t slot, std::int32_t level) = 0;
    // Adds to the facility bonus total.
    virtual void SetsetubiBonus(std::int64_t bonus) = 0;
    // Adds to the money spent on purchases.
    virtual void addLogUseMoney(std::int64_t price) = 0;
    // 1 when the floor is unlocked.
    virtual std::int32_t getFloorStat(std::int32_t floorNo) const = 0;
    virtual void setFloorStat(std::int32_t floorNo) = 0;
    virtual bool isMapUnlook(std::int32_t area) const = 0;
    virtual std::int32_t money() const = 0;
    virtual std::int32_t getCatLevel() const = 0;
};

} // namespace game
