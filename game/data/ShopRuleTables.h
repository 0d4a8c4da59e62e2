#pragma once
// What the shop-upgrade and monster rules of Pro read from the data tables, and the displayed
// money they spend. The game hands Pro a view of Main's tables (TablesRuleView); tests hand it
// their own tables.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class ShopRuleTables {
public:
    virtual ~ShopRuleTables() = default;

    // Facilities: the kind of a slot ("floor", "counter", "counter_front", "kitchen", "tableALL")
    // and each kind's price and bonus by level.
    virtual std::string getUpgradeType(std::int32_t slot) const = 0;
    virtual std::int32_t getFloorUseMoney(std::int32_t level) const = 0;
    virtual std::int32_t getFloorBonus(std::int32_t level) const = 0;
    virtual std::int32_t getCounterUseMoney(std::int32_t level) const = 0;
    virtual std::int32_t getCounterBonus(std::int32_t level) const = 0;
    virtual std::int32_t getCounter_frontUseMoney(std::int32_t level) const = 0;
    virtual std::int32_t getCounter_frontBonus(std::int32_t level) const = 0;
    virtual std::int32_t getKitchenUseMoney(std::int32_t level) const = 0;
    virtual std::int32_t getKitchenBonus(std::int32_t level) const = 0;
    virtual std::int32_t getTableALLUseMoney(std::int32_t level, std::int32_t floorNo) const = 0;
    virtual std::int32_t getTableALLBonus(std::int32_t level, std::int32_t floorNo) const = 0;
    virtual std::int32_t getFloorUnlockMoney(std::int32_t floorNo) const = 0;

    // Hunting areas and their monsters.
    virtual std::int32_t getMapEnemyMinLevel(std::int32_t area) const = 0;
    virtual std::int32_t getMapEnemyMaxLevel(std::int32_t area) const = 0;
    virtual std::int32_t getMapEnemySubBossLevel(std::int32_t area) const = 0;
    virtual std::int32_t getMapEnemyBossLevel(std::int32_t area) const = 0;
    virtual std::int32_t getMapUnLockMoney(std::int32_t area) const = 0;
    virtual std::vector<std::int32_t> getMapEnemyNoList(std::int32_t area) const = 0;
    virtual bool getEnemyIsBoss(std::int32_t enemyNo) const = 0;
    virtual bool getEnemyIsSubBoss(std::int32_t enemyNo) const = 0;

    // The displayed money; setMoney adds (negative to pay).
    virtual std::int32_t getNowMoney() const = 0;
    virtual void setMoney(std::int64_t change) = 0;
};

} // namespace game
