/*
 * Answers the data tables' questions about saved money, place and typing speed from the root
 * object's save model, and hands their speaker-slot calls to its run state. Both objects are
 * fetched through the root on each call and nothing is cached, so an answer comes from whichever
 * model is current at that moment.
 */
#include "game/data/TablesHost.h"

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/shell/Main.h"

namespace game {
namespace {

// A new save's place and typing speed, for a table asked while there is no save model.
constexpr std::int32_t kNewSaveRanking = 1030;
constexpr std::int32_t kNewSaveWriteSpeed = 2;

class RootTablesHost final : public TablesHost {
public:
    std::int32_t savedMoney() override {
        const SaveDataManager* model = saveModel();
        return model ? model->money() : 0;
    }
    std::int32_t rankingNum() override {
        const SaveDataManager* model = saveModel();
        return model ? model->getRankingNum() : kNewSaveRanking;
    }
    std::int32_t writeSpeedStat() override {
        const SaveDataManager* model = saveModel();
        return model ? model->writeSpeedStat() : kNewSaveWriteSpeed;
    }
    void resetCharAlready() override {
        // With no root or no run state the speaker-slot calls do nothing, while the getters above
        // fall back to a value.
        if (Pro* pro = runState()) pro->resetCharAlready();
    }
    void addCharNameOrders(const std::string& name) override {
        if (Pro* pro = runState()) pro->addCharNameOrders(name);
    }
    void traceCharNameOrders() override {
        if (const Pro* pro = runState()) pro->traceCharNameOrders();
    }

private:
    // The pointer is borrowed from the root's owner, so it is used within one call and not stored.
    static SaveDataManager* saveModel() {
        Main* main = Main::getInstance();
        return main ? main->saveDataManager.get() : nullptr;
    }
    static Pro* runState() {
        Main* main = Main::getInstance();
        return main ? main->pro.get() : nullptr;
    }
};

}  // namespace

// The adapter has no fields, so separate instances behave alike.
std::shared_ptr<TablesHost> TablesHost::root() { return std::make_shared<RootTablesHost>(); }

}  // namespace game
