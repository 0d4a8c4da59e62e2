/*
 * Keeps a key-value object in step with one SQLite table. The load fills both `data`, which
 * callers edit, and dataLast_, the picture of the table; a flush hands the two maps to the engine,
 * which writes the difference. Stores are looked up by prefix in a process-wide list and share one
 * engine, so its result set, connections and error state are common to them. Raw SQL, backup and
 * opening pass straight to that engine, and save transfers go to the SaveTransfer object.
 */
#include "game/data/MySqlLite.h"

#include <system_error>

#include "game/data/OneSQL.h"
#include "game/data/SaveTransfer.h"
#include "game/data/StoreCodec.h"
#include "runtime/Runtime.h"
#include "runtime/sql/SqlStatement.h"

namespace game {

namespace {

// The class-wide table of stores, in the order they were made.
std::vector<std::shared_ptr<MySqlLite>>& stores() {
    static std::vector<std::shared_ptr<MySqlLite>> table;
    return table;
}

} // namespace

// SaveTransfer gets a store still under construction: alive_ is declared after transfer_, so it
// does not exist yet while that constructor runs.
MySqlLite::MySqlLite(std::string prefix, std::shared_ptr<OneSQL> engine)
    : appPrefix_(std::move(prefix)), engine_(std::move(engine)), transfer_(std::make_unique<SaveTransfer>(*this)) {}

// Defined here because unique_ptr needs the complete SaveTransfer to delete it, and the header
// only declares that class.
MySqlLite::~MySqlLite() = default;

std::shared_ptr<MySqlLite> MySqlLite::getLocal(const std::string& prefix, const std::vector<std::string>& copyTables,
                                               const std::string& SD_PATH) {
    for (const auto& store : stores()) {
        if (store->appPrefix_ == prefix) return store;
    }
    // A later prefix gets the engine that already exists, so its table goes into the database file
    // named after the first prefix.
    std::shared_ptr<MySqlLite> store(new MySqlLite(prefix, OneSQL::getInstance(prefix, copyTables, SD_PATH)));
    store->load();
    stores().push_back(store);
    return store;
}

std::shared_ptr<MySqlLite> MySqlLite::getInstance() { return stores().empty() ? nullptr : stores().front(); }

void MySqlLite::resetLocals() {
    // Stores go first: each holds a share of the engine, and the connections close only when the
    // last share is gone.
    stores().clear();
    OneSQL::resetInstance();
}

std::string MySqlLite::tableSql(const std::string& prefix) {
    return "CREATE TABLE etc_data_" + prefix + " (key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY (key ASC))";
}

void MySqlLite::prepare() {
    const std::string table = "etc_data_" + appPrefix_;
    insertStmt_ = engine_->prepareWrite("INSERT INTO " + table + " (key,value,type) VALUES (:key,:value,:type)");
    updateStmt_ = engine_->prepareWrite("UPDATE " + table + " SET value = :value, type = :type WHERE key = :key");
    deleteStmt_ = engine_->prepareWrite("DELETE FROM " + table + " WHERE key = :key");
}

void MySqlLite::load() {
    const std::string table = "etc_data_" + appPrefix_;
    // SQLite keeps "CREATE TABLE IF NOT EXISTS" as "CREATE TABLE", the rest as written.
    static constexpr std::string_view kCreate = "CREATE TABLE ";
    // substr drops the 13 characters of kCreate, turning "CREATE TABLE etc_data_x (" into "CREATE
    // TABLE IF NOT EXISTS etc_data_x (" with the rest of the text unchanged.
    engine_->execute("CREATE TABLE IF NOT EXISTS " + tableSql(appPrefix_).substr(kCreate.size()));
    // After the table exists: SQLite checks the table when it prepares a statement.
    prepare();
    engine_->selectAction("select * from " + table);
    ValueMap row;
    while (engine_->fetchRow(row)) {
        const std::string key = row["key"].isNull() ? std::string() : row["key"].toString();
        const std::string code = row["type"].isNull() ? std::string() : row["type"].toString();
        const std::string text = row["value"].isNull() ? std::string() : row["value"].toString();
        std::optional<Value> value = StoreCodec::decode(code, text);
        if (!value) {
            rt::logWarning("load() @ key \"" + key + "\" has the unknown type code \"" + code +
                           "\"; it is read as text");
            // Dropping the row instead would turn a later change of this key into an INSERT, which
            // the primary key refuses.
            value = Value(text);
        }
        // Both maps start equal, so a flush straight after the load finds nothing to write.
        dataLast_.insert_or_assign(key, *value);
        data.insert_or_assign(key, std::move(*value));
    }
}

bool MySqlLite::flush() {
    if (torikomiSaikidou) return false;
    return engine_->flush(data, dataLast_, *insertStmt_, *updateStmt_, *deleteStmt_) == OneSQL::FlushResult::Written;
}

void MySqlLite::flushAsync(std::function<void(bool written)> done) {
    if (torikomiSaikidou) {
        rt::Runtime::current().ticker().callLater(0, std::weak_ptr<const void>(alive_),
                                                  [done = std::move(done)] { done(false); });
        return;
    }
    // Once the engine accepts the flush, dataLast_ already counts the changed keys as written; the
    // callback takes that back on failure.
    engine_->flushAsync(data, dataLast_, *insertStmt_, *updateStmt_, *deleteStmt_,
                        [this, alive = std::weak_ptr<int>(alive_), done = std::move(done)](OneSQL::FlushResult result,
                                                                                            const ValueMap& before) {
                            if (alive.expired()) return;
                            // The table holds what it held before: so must dataLast, so that the next flush
                            // writes these keys again.
                            for (const auto& [key, value] : before) {
                                // Null marks a key that had no row. Had money gone from 100 to
                                // 120, before holds 100, and data's 120 differs from it again.
                                if (value.isNull()) {
                                    dataLast_.erase(key);
                                } else {
                                    dataLast_.insert_or_assign(key, value);
                                }
                            }
                            done(result == OneSQL::FlushResult::Written);
                        });
}

void MySqlLite::sendSaveCan(const std::string& savekey, const std::string& randId, ResultCallback callback) {
    transfer_->sendSaveCan(savekey, randId, std::move(callback));
}

void MySqlLite::sendSaveData(SendCallback callback) { transfer_->sendSaveData(std::move(callback)); }

void MySqlLite::getSaveData(const std::string& savekey, const std::string& randId, ResultCallback callback) {
    transfer_->getSaveData(savekey, randId, std::move(callback));
}

void MySqlLite::backupEXE() { engine_->backupEXE(); }

void MySqlLite::selectActionMaster(const std::string& sql, const std::vector<Value>& params) {
    engine_->selectActionMaster(sql, params);
}

void MySqlLite::selectAction(const std::string& sql, const std::vector<Value>& params) {
    engine_->selectAction(sql, params);
}

// A change made here to the store's own table reaches neither data nor dataLast_, so later flushes
// compare against the older values.
void MySqlLite::execute(const std::string& sql, const std::vector<Value>& params) { engine_->execute(sql, params); }

int MySqlLite::getResultLength() const { return engine_->getResultLength(); }

bool MySqlLite::fetchRow(ValueMap& row) { return engine_->fetchRow(row); }

double MySqlLite::getDBSize() const {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(engine_->dbFile(), ec);
    return ec ? 0 : static_cast<double>(bytes);
}

double MySqlLite::getSpaceSIze() const { return static_cast<double>(engine_->freeBytes()); }

std::string MySqlLite::getUserDB_PATH() const { return engine_->dbFile().string(); }

std::string MySqlLite::getbackupDB_PATH() const { return engine_->dbFileBackup().string(); }

std::string MySqlLite::getMsterDB_PATH() const { return engine_->dbMster().string(); }

void MySqlLite::_open() { engine_->_open(); }

void MySqlLite::_close() { engine_->_close(); }

} // namespace game
