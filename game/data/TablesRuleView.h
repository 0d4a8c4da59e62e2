#pragma once
// The data tables as the shop and monster rules of Pro see them. The tables are looked up at
// each call, since the root makes them after Pro and a debug reset replaces them.
#include <functional>

#include "game/data/ShopRuleTables.h"

namespace game {

class Tables;

class TablesRuleView final : public ShopRuleTables {
public:
    // tables: the current tables, or none before the data files have arrived (a rule asked
    // then is a programming error and throws).
    explicit TablesRuleView(std::function<Tables*()> tables);

    std::string getUpgradeType(std::int32_t slot) const override;
    std::int32_t getFloorUseMoney(std::int32_t level) const override;
    std::int32_t getFloorBonus(std::int32_t level) const override;
    std::int32_t getCounterUseMoney(std::int32_t level) const override;
    std::int32_t getCounterBonus(std::int32_t level) const override;
    std::int32_t getCounter_frontUseMoney(std::int32_t level) const override;
    std::int32_t getCounter_frontBonus(std::int32_t level) const override;
    std::int32_t getKitchenUseMoney(std::int32_t level) const override;
    std::int32_t getKitchenBonus(std::int32_t level) const override;
    std::int32_t getTableALLUseMoney(std::int32_t level, std::int32_t floorNo) const override;
    std::int32_t getTableALLBonus(std::int32_t level, std::int32_t floorNo) const override;
    std::int32_t getFloorUnlockMoney(std::int32_t floorNo) const override;
    std::int32_t getMapEnemyMinLevel(std::int32_t area) const override;
    std::int32_t getMapEnemyMaxLevel(std::int32_t area) const override;
    std::int32_t getMapEnemySubBossLevel(std::int32_t area) const override;
    std::int32_t getMapEnemyBossLevel(std::int32_t area) const override;
    std::int32_t getMapUnLockMoney(std::int32_t area) const override;
    std::vector<std::int32_t> getMapEnemyNoList(std::int32_t area) const override;
    bool getEnemyIsBoss(std::int32_t enemyNo) const override;
    bool getEnemyIsSubBoss(std::int32_t enemyNo) const override;
    std::int32_t getNowMoney() const override;
    void setMoney(std::int64_t change) override;

private:
    Tables& t() const;

    std::function<Tables*()> tables_;
};

} // namespace game
