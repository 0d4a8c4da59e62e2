#include "game/data/MySqlLite.h"

// Stand-in bodies until the engine lands: a store that keeps its data in memory only.
namespace game {

class OneSQL {};
class SqlStatement {};

namespace {
std::vector<std::shared_ptr<MySqlLite>>& stores() {
    static std::vector<std::shared_ptr<MySqlLite>> table;
    return table;
}
} // namespace

MySqlLite::MySqlLite(std::string prefix, std::shared_ptr<OneSQL> engine)
    : appPrefix_(std::move(prefix)), engine_(std::move(engine)) {}
MySqlLite::~MySqlLite() = default;

std::shared_ptr<MySqlLite> MySqlLite::getLocal(const std::string& prefix, const std::vector<std::string>&,
                                               const std::string&) {
    for (auto& s : stores())
        if (s->appPrefix_ == prefix) return s;
    std::shared_ptr<MySqlLite> store(new MySqlLite(prefix, std::make_shared<OneSQL>()));
    stores().push_back(store);
    return store;
}
std::shared_ptr<MySqlLite> MySqlLite::getInstance() { return stores().empty() ? nullptr : stores().front(); }
void MySqlLite::resetLocals() { stores().clear(); }
bool MySqlLite::flush() { return !torikomiSaikidou; }
void MySqlLite::sendSaveCan(const std::string&, const std::string&, ResultCallback) {}
void MySqlLite::sendSaveData(SendCallback) {}
void MySqlLite::getSaveData(const std::string&, const std::string&, ResultCallback) {}
void MySqlLite::backupEXE() {}
void MySqlLite::selectActionMaster(const std::string&, const std::vector<Value>&) {}
void MySqlLite::selectAction(const std::string&, const std::vector<Value>&) {}
void MySqlLite::execute(const std::string&, const std::vector<Value>&) {}
int MySqlLite::getResultLength() const { return 0; }
bool MySqlLite::fetchRow(ValueMap&) { return false; }
double MySqlLite::getDBSize() const { return 0; }
double MySqlLite::getSpaceSIze() const { return 0; }
std::string MySqlLite::getUserDB_PATH() const { return {}; }
std::string MySqlLite::getbackupDB_PATH() const { return {}; }
std::string MySqlLite::getMsterDB_PATH() const { return {}; }
void MySqlLite::_open() {}
void MySqlLite::_close() {}
void MySqlLite::prepare() {}
void MySqlLite::load() {}

} // namespace game
