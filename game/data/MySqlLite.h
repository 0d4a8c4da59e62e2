#pragma once
// The key-value store over SQLite: every key of `data` is one row of the table
// "etc_data_<prefix>" (key, value, type). The load decodes every row; flush() writes only the
// keys whose value differs from what the table holds, in one transaction.
//
//   auto& so = *MySqlLite::getLocal("vantoro");
//   so.data["money"] = 120;          // or so.set("money", 120)
//   so.get("money").toInt();         // 120, also after a restart (it reads back as "120")
//   so.flush();
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/BaseSharedObject.h"
#include "game/data/Value.h"

namespace rt {
class SqlStatement;
}

namespace game {

class OneSQL;
class SaveTransfer;

class MySqlLite : public BaseSharedObject {
public:
    ~MySqlLite() override;

    // The store of the prefix, made (engine, files, load) at the first call for it. The engine
    // is one per process and made for the first prefix; copyTables and SD_PATH serve only that
    // first call.
    static std::shared_ptr<MySqlLite> getLocal(const std::string& prefix,
                                               const std::vector<std::string>& copyTables = {},
                                               const std::string& SD_PATH = "");
    // A store of the class-wide table (the first made); none before the first getLocal.
    static std::shared_ptr<MySqlLite> getInstance();
    // Tests only: forgets every store and the engine, closing their connections.
    static void resetLocals();
    // The key-value table's CREATE TABLE text exactly as SQLite keeps it in sqlite_master for
    // a table the store made (a downloaded save must hold this very table).
    static std::string tableSql(const std::string& prefix);

    // false (nothing written) while writing is refused (torikomiSaikidou), without a write
    // connection, in the engine's error state, or when the transaction failed and was rolled
    // back (then nothing of this flush is kept and the next flush tries the same keys again).
    bool flush() override;
    // The same flush as a job of the file worker, for the save transfer, whose writes must not
    // wait for the disk on the frame thread: done(true) on a later tick once the keys are
    // written, done(false) when flush() would have answered false. A store that is gone by
    // then calls nothing.
    void flushAsync(std::function<void(bool written)> done);

    // The save transfer (SaveTransfer): one chain at a time, each with its own callback.
    void sendSaveCan(const std::string& savekey, const std::string& randId, ResultCallback callback) override;
    void sendSaveData(SendCallback callback) override;
    void getSaveData(const std::string& savekey, const std::string& randId, ResultCallback callback) override;

    void backupEXE() override;
    void selectActionMaster(const std::string& sql, const std::vector<Value>& params = {}) override;
    void selectAction(const std::string& sql, const std::vector<Value>& params = {}) override;
    void execute(const std::string& sql, const std::vector<Value>& params = {}) override;
    int getResultLength() const override;
    bool fetchRow(ValueMap& row) override;

    // Bytes of the database file (0 when missing) and free bytes of its folder.
    double getDBSize() const;
    double getSpaceSIze() const;
    std::string getUserDB_PATH() const;
    std::string getbackupDB_PATH() const;
    std::string getMsterDB_PATH() const;
    void _open();
    void _close();

    const std::string& appPrefix() const { return appPrefix_; }
    // What the table holds, key by key, as of the load and the last flush.
    const ValueMap& dataLast() const { return dataLast_; }
    OneSQL& engine() const { return *engine_; }

private:
    MySqlLite(std::string prefix, std::shared_ptr<OneSQL> engine);
    void prepare();
    // Creates the table, prepares the flush statements and reads every row.
    void load();

    std::string appPrefix_;
    std::shared_ptr<OneSQL> engine_;
    ValueMap dataLast_;
    std::shared_ptr<rt::SqlStatement> insertStmt_;
    std::shared_ptr<rt::SqlStatement> updateStmt_;
    std::shared_ptr<rt::SqlStatement> deleteStmt_;
    std::unique_ptr<SaveTransfer> transfer_;
    // Completions of the engine's jobs hold this weakly.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace game
