#pragma once
// The save model as the shop and monster rules of Pro see them, looked up at each call (a
// debug reset of the root replaces the model).
#include <functional>

#include "game/data/ShopRuleSave.h"

namespace game {

class SaveDataManager;

class SaveRuleView final : public ShopRuleSave {
public:
    // save: the current model, or none (a rule asked then is a programming error and throws).
    explicit SaveRuleView(std::function<SaveDataManager*()> save);

    std::int32_t upgradeShop(std::int32_t slot) const override;
    void SetupgradeShop(std::int32_t slot) override;
    void changeShopImage(std::int32_t slot, std::int32_t level) override;
    void SetsetubiBonus(std::int64_t bonus) override;
    void addLogUseMoney(std::int64_t price) override;
    std::int32_t getFloorStat(std::int32_t floorNo) const override;
    void setFloorStat(std::int32_t floorNo) override;
    bool isMapUnlook(std::int32_t area) const override;
    std::int32_t money() const override;
    std::int32_t getCatLevel() const override;

private:
    SaveDataManager& s() const;

    std::function<SaveDataManager*()> save_;
};

} // namespace game
