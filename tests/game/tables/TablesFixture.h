#pragma once
// Tables over the delivered data files (or over planted texts), with a save model and run state of
// the test's own, on a fresh runtime whose log lines are captured.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/Tables.h"
#include "game/data/TablesHost.h"
#include "support/RuntimeFixture.h"

namespace game::test {

struct FakeTablesHost final : TablesHost {
    std::int32_t money = 0;
    std::int32_t ranking = 1030;
    std::int32_t writeSpeed = 2;
    int resets = 0;
    int traces = 0;
    std::vector<std::string> offered;

    std::int32_t savedMoney() override { return money; }
    std::int32_t rankingNum() override { return ranking; }
    std::int32_t writeSpeedStat() override { return writeSpeed; }
    void resetCharAlready() override { ++resets; }
    void addCharNameOrders(const std::string& name) override { offered.push_back(name); }
    void traceCharNameOrders() override { ++traces; }
};

// The twenty delivered texts, read once: ${VANTORO_APP_DIR}/textfile, else the source assets.
const std::map<std::string, std::string>& deliveredTexts();

class TablesFixture : public rt::test::RuntimeFixture {
protected:
    TablesFixture() : host(std::make_shared<FakeTablesHost>()), tables(host) {}

    void storeDelivered() {
        for (const auto& [name, text] : deliveredTexts()) tables.setTextData(name, text);
    }
    int countLogged(const std::string& part) const {
        int n = 0;
        for (const auto& line : logLines) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::shared_ptr<FakeTablesHost> host;
    Tables tables;
};

}  // namespace game::test
