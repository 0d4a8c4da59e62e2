/*
 * Ties a save model, the data tables and the store together for tests, and starts and restarts
 * them the way the app does. The links run both ways: the model asks for table values through
 * RecordingHost, and the tables ask for money, rank and writing speed through ModelTablesHost.
 * boot() makes a new host and model and loads the save; restartApp() first takes the old ones down
 * and closes the store. The tables are made once per test, so what they have loaded outlasts a
 * restart.
 */
#pragma once
// The save model over the real store in a fresh application-storage folder, with the shipped
// data tables, and a host that records the sound switches and the stage events.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/data/TablesHost.h"
#include "game/shell/Main.h"
#include "game/store/StoreFixture.h"
#include "tests/game/scenes/RepoRoot.h"

namespace game::test {

inline std::filesystem::path textfileDir() { return shippedTextfileDir(); }

// The tables' view of the model under test.
class ModelTablesHost final : public TablesHost {
public:
    // Not owned, and null until the first boot() and during a restart. The answers are then 0,
    // 1030 and 2, the same values a new save starts with.
    SaveDataManager* model = nullptr;
    std::int32_t savedMoney() override { return model ? model->money() : 0; }
    std::int32_t rankingNum() override { return model ? model->getRankingNum() : 1030; }
    std::int32_t writeSpeedStat() override { return model ? model->writeSpeedStat() : 2; }
    void resetCharAlready() override {}
    void addCharNameOrders(const std::string&) override {}
    void traceCharNameOrders() override {}
};

// Passes the model's questions on to the real tables and notes the sound and stage calls in the
// order they come. It owns neither the store nor the tables, so both have to outlive its use.
class RecordingHost final : public SaveDataManager::Host {
public:
    RecordingHost(BaseSharedObject* so, Tables& tables) : so(so), tables(tables) {}
    BaseSharedObject* so;
    Tables& tables;
    std::vector<std::string> sounds;
    std::vector<std::string> events;

    BaseSharedObject* store() override { return so; }
    // Save numbers that stand in for the tables' (a table that knows more than the save).
    std::map<std::int32_t, std::int32_t> ingredientSaveNos;
    // A number set by a test wins over the table's. Ingredients without an entry get their usual
    // save number.
    std::int32_t getIngredientsSaveKanriNo(std::int32_t i) override {
        const auto it = ingredientSaveNos.find(i);
        return it != ingredientSaveNos.end() ? it->second : tables.getIngredientsSaveKanriNo(i);
    }
    std::int32_t getcookingSaveKanriNo(std::int32_t d) override { return tables.getcookingSaveKanriNo(d); }
    std::int32_t getUpgradeSaveKanriNo(std::int32_t s) override { return tables.getUpgradeSaveKanriNo(s); }
    std::int32_t getNextLevelPoint(std::int32_t lv) override { return tables.getNextLevelPoint(lv); }
    std::int32_t getEnemyDropItemTag(std::int32_t e) override { return tables.getEnemyDropItemTag(e); }
    std::string getcookingItems(std::int32_t d) override { return tables.getcookingItems(d); }
    std::string getcookingValue(std::int32_t d) override { return tables.getcookingValue(d); }
    std::int32_t getTableALLBonus(std::int32_t lv, std::int32_t f) override { return tables.getTableALLBonus(lv, f); }
    std::int32_t getNextRankMoney(std::int32_t p) override { return tables.getNextRankMoney(p); }
    std::vector<std::int32_t> getMapEnemyNoList(std::int32_t m) override { return tables.getMapEnemyNoList(m); }
    std::int32_t getNowMoney() override { return tables.getNowMoney(); }
    void loadSaveData() override { tables.loadSaveData(); }
    void volOffBGM() override { sounds.emplace_back("volOffBGM"); }
    void volOnBGM() override { sounds.emplace_back("volOnBGM"); }
    void volOffSE() override { sounds.emplace_back("volOffSE"); }
    void volOnSE() override { sounds.emplace_back("volOnSE"); }
    // Kept as text such as "start 3", so start and clear events share one list and their order
    // stays visible.
    void sendStageStartEvent(std::int32_t stage) override { events.push_back("start " + std::to_string(stage)); }
    void sendStageClearEvent(std::int32_t stage) override { events.push_back("clear " + std::to_string(stage)); }
};

class SaveFixture : public StoreFixture {
protected:
    // The table texts are filled in before boot(), so the model never starts over empty tables.
    SaveFixture() : tablesHost_(std::make_shared<ModelTablesHost>()), tables_(tablesHost_) {
        for (const auto& entry : fs::directory_iterator(textfileDir())) {
            // Read as binary so that the tables get the bytes unchanged, line ends included.
            std::ifstream in(entry.path(), std::ios::binary);
            tables_.setTextData(entry.path().filename().string(),
                                {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        }
        boot();
    }

    // A start of the app: a model over the store as the files hold it, as start-up and the
    // first scene make it (first save, scalars, lists).
    SaveDataManager& boot() {
        // A new host for each start, because it holds a pointer to the store that open() gives at
        // this moment. The recorded events and any replaced save numbers begin empty again.
        host_ = std::make_shared<RecordingHost>(&open(), tables_);
        model_ = std::make_unique<SaveDataManager>(host_);
        // Linked before the loading calls, so that tables consulted during loading already see
        // this model.
        tablesHost_->model = model_.get();
        model_->createSaveData();
        model_->loadStatData();
        model_->addToPlayData();
        return *model_;
    }
    // The order counts: the tables lose their pointer before the model goes, and the model goes
    // before the store closes. References taken earlier from m() or host() are dead afterwards, so
    // go on with the returned one.
    SaveDataManager& restartApp() {
        tablesHost_->model = nullptr;
        model_.reset();
        closeAll();
        return boot();
    }

    SaveDataManager& m() { return *model_; }
    MySqlLite& so() { return open(); }
    RecordingHost& host() { return *host_; }
    Tables& tables() { return tables_; }
    std::int64_t now() { return rt().clock().wallMs(); }
    // Counts since logLines was last cleared, not since the last call. Matching lines are also
    // printed, which shows what was found when a count is wrong.
    int warnings(const std::string& part) const {
        int n = 0;
        for (const auto& l : logLines) {
            if (l.find("<WARNING>") != std::string::npos && l.find(part) != std::string::npos) {
                ++n;
                std::cerr << "  (warning) " << l << "\n";
            }
        }
        return n;
    }

private:
    // Declared in order of need: the tables are built from this host, so it comes first.
    // Destruction runs backwards, so the model goes before the host and tables it uses.
    std::shared_ptr<ModelTablesHost> tablesHost_;
    Tables tables_;
    std::shared_ptr<RecordingHost> host_;
    std::unique_ptr<SaveDataManager> model_;
};

} // namespace game::test
