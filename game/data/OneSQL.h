#pragma once
// The engine beneath the key-value store: the save database, its working copy and backup in
// application storage, the master database in the install folder, three connections (write,
// read, master), the opening with its check and recovery from the backup, the backup copy
// taken after a scene swap, the diff flush, the statement runner and the error screen that
// stops the game when the database cannot be used.
//
// Files are never copied over a database that a connection has open: the engine finalises
// its statements and closes its connections first, copies through a temporary file and a
// rename, and prepares the statements again on the reopened connection.
//
// The save transfer's writes, its backup copy and its swap run as jobs on the file worker, on
// connections opened there, so that their syncs never hold up a frame. One job runs at a time,
// and its outcome comes back on a later tick. The frame thread never reaches the files while a
// job may: every call of the engine that touches them first settles the job, which means it
// waits for the job the worker is running, or runs it itself when the worker has not begun it.
// Nothing is refused for a job; the frame thread's connections stay open but idle meanwhile
// (closed only for a swap).
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "game/data/Value.h"
#include "runtime/sql/SqlConnection.h"

namespace rt {
class FileSystem;
class SqlStatement;
} // namespace rt

namespace game {

class StoreErrorScreen;

class OneSQL {
public:
    // Where the files are and how the engine meets the disk. The engine takes a service of
    // this type from the runtime when there is one (tests), else the folders of rt::AppPaths.
    struct Options {
        std::filesystem::path storageDir;
        std::filesystem::path appDir;
        // How long a statement waits for another connection's lock before it gives up.
        int busyTimeoutMs = 2000;
        // Free bytes of a folder; empty: the runtime's file system answers.
        std::function<std::optional<std::uint64_t>(const std::filesystem::path&)> freeSpace;
    };

    static constexpr std::uint64_t kMinFreeBytes = 50'000'000;

    enum class FlushResult {
        Written, // committed (also when there was nothing to write)
        Refused, // error state or no write connection: nothing tried
        Failed,  // the transaction failed and was rolled back
    };

    // The engine, made at the first call with the prefix; later calls return it and ignore
    // their arguments.
    static std::shared_ptr<OneSQL> getInstance(const std::string& appPrefix,
                                               const std::vector<std::string>& copyTables = {},
                                               const std::string& SD_PATH = "");
    // Tests only: forgets the engine (its connections close when the last store lets go).
    static void resetInstance();

    OneSQL(std::string appPrefix, Options options, const std::vector<std::string>& copyTables = {});
    ~OneSQL();
    OneSQL(const OneSQL&) = delete;
    OneSQL& operator=(const OneSQL&) = delete;

    // Opens the connections that are closed; a save that fails its check is recovered from the
    // backup once per run when the backup is good and not older, else the error screen asks.
    void _open();
    // Closes every connection (skipped in the error state).
    void _close();
    // Copies the database over the backup when something was written since the last copy.
    // True when the backup now holds what the database holds (also when nothing was to copy).
    // A first start's backup is taken by the first flush that writes rows.
    bool backupEXE();
    // The same copy as a job of the file worker: `done` gets, on a later tick, whether the
    // backup now holds what the database held at this call (true also when nothing was written
    // since the last copy; false in the error state).
    void backupAsync(std::function<void(bool ok)> done);
    // Replaces the save database with `source`, a file no connection has open: every statement
    // finalised and every connection closed, stale journals removed, the source copied beside
    // the database, the database kept as "<db>.previous" (a hard link), a rename of the copy
    // over the database, `check` run on the swapped file (once, so it should be cheap: the
    // source is checked before it is handed over). The empty text on success; the connections
    // then stay closed until the app starts again. Otherwise what failed, with the connections
    // reopened on the database as it was (".previous" renamed back should the swapped file
    // fail its check).
    using FileCheck = std::function<std::string(const std::filesystem::path&)>;
    std::string replaceDatabase(const std::filesystem::path& source, const FileCheck& check);
    // The same swap as a job of the file worker (the connections are closed at once): `done`
    // gets the outcome on a later tick. `check` runs on the worker, so it touches only the file
    // and its own captures.
    void replaceDatabaseAsync(const std::filesystem::path& source, FileCheck check,
                              std::function<void(std::string failure)> done);
    // The button "バックアップデータを使う": copies the backup over the database (first press only).
    void _backup();

    // A statement on the write connection, prepared now when the connection is open and again
    // whenever the engine reopens it (check isPrepared() before use).
    std::shared_ptr<rt::SqlStatement> prepareWrite(std::string sql);

    // The diff flush: writes every key of data whose value differs from dataLast in one
    // transaction, then records what it wrote in dataLast. Rolled back on any failure, leaving
    // dataLast as it was.
    FlushResult flush(ValueMap& data, ValueMap& dataLast, rt::SqlStatement& insertStmt, rt::SqlStatement& updateStmt,
                      rt::SqlStatement& deleteStmt);
    // The same flush as a job of the file worker, with the statements' texts on a connection
    // of its own. The keys to write are found now, and dataLast takes them at once, as the
    // values may change before the job ends. `done` gets the result on a later tick, and on
    // Failed the entries dataLast had for those keys before (null where it had none), to put
    // back: the caller owns dataLast, which may be gone by then.
    using FlushDone = std::function<void(FlushResult result, ValueMap before)>;
    void flushAsync(ValueMap& data, ValueMap& dataLast, const rt::SqlStatement& insertStmt,
                    const rt::SqlStatement& updateStmt, const rt::SqlStatement& deleteStmt, FlushDone done);

    // The statement runner: positional parameters; the rows become the cursor.
    void selectAction(const std::string& sql, const std::vector<Value>& params = {});
    void selectActionMaster(const std::string& sql, const std::vector<Value>& params = {});
    void execute(const std::string& sql, const std::vector<Value>& params = {});
    bool fetchRow(ValueMap& row);
    int getResultLength() const;
    const std::string& lastSql() const { return lastSql_; }

    // 0 usable; 1 read, 2 write, 3 master connection failed (only inside _open); 4 the error
    // screen is shown (until the app starts again).
    int openErrFlg() const { return openErrFlg_; }
    int backUpupdFlg() const { return backUpupdFlg_; }
    int flushFlg() const { return flushFlg_; }
    int autoRekabari() const { return autoRekabari_; }
    int firstFLg() const { return firstFLg_; }
    bool writeOpen() const { return connIns_.isOpen(); }

    const std::string& appPrefix() const { return appPrefix_; }
    const std::string& tableName() const { return table_; }
    const std::filesystem::path& dbFile() const { return dbFile_; }
    const std::filesystem::path& dbFileTmp() const { return dbFileTmp_; }
    const std::filesystem::path& dbFileBackup() const { return dbFileBackup_; }
    const std::filesystem::path& dbMster() const { return dbMster_; }
    // Free bytes of application storage (0 when unknown).
    std::uint64_t freeBytes() const;

    // The error screen, once one has been shown.
    const StoreErrorScreen* errorScreen() const { return screen_.get(); }

    // Message texts.
    static std::string masterMessage(int flag);
    static std::string saveDataMessage(int flag, const std::string& backupTime);
    static std::string lowSpaceMessage(std::uint64_t freeBytes);
    static std::string writeFailureMessage(std::uint64_t freeBytes);
    static std::string sqlErrorMessage(const rt::SqlError& error);
    // A file's modification time in local time: "2024年3月5日 7時8分9秒".
    static std::string fileDateToString(std::int64_t wallMs);

private:
    // What a job did. It never logs: its errors travel back in it.
    struct JobOutcome {
        std::string failure; // empty on success
        rt::SqlError sqlError;
        std::vector<std::string> errors;
        bool restoredFromBackup = false;
    };
    // A job, shared by the frame thread and the worker. Whichever claims it first runs it; the
    // worker leaves a job the frame thread took, and the frame thread waits for the worker's.
    struct Job {
        explicit Job(std::function<JobOutcome()> work) : work(std::move(work)) {}
        std::function<JobOutcome()> work;
        std::mutex mutex;
        std::condition_variable ended;
        bool claimed = false;
        bool done = false;
        JobOutcome outcome;
    };
    // Brings the engine up to date with a job's outcome, and returns what tells its caller.
    using JobEnd = std::function<std::function<void()>(JobOutcome)>;

    // Settles the job under way, then starts `work` on the file worker (on this thread, on a
    // later tick, when SQLite is built without threads). `end` runs here once the job is
    // settled.
    void runJob(std::function<JobOutcome()> work, JobEnd end);
    // Waits for the job under way, or runs it here if the worker has not begun it, and runs its
    // end. The caller is told at once when the job's own completion settles it, else on a later
    // tick, so that no caller hears of its job inside another call of the engine. Nothing when
    // no job is under way.
    void settleJob(bool fromCompletion = false);
    // The job's outcome: it waits for the worker to end it, or runs it here.
    static JobOutcome finishJob(Job& job);
    // On a later tick, while the engine lives.
    void later(std::function<void()> fn) const;
    rt::FileSystem* fileSystem() const;
    // After a flush that wrote rows: the backup is behind, and a first start's backup is taken.
    void afterWrite();
    // The swap itself, its connections closed: what failed, or the empty text.
    static std::string swapIn(const std::filesystem::path& source, const std::filesystem::path& db,
                              const std::filesystem::path& backup, const std::string& table, int busyTimeoutMs,
                              const FileCheck& check, JobOutcome& out);
    void disp_err_pop(const std::string& message, const std::string& buttonLabel = "",
                      std::function<void()> handler = {});
    bool openWrite();
    void configureWrite();
    void openMaster();
    // Finalises every statement, closes the save's connections, removes its journals and puts
    // a checked copy of the backup in its place. False when the backup is not good.
    bool restoreFromBackup();
    void finalizeStatements();
    void prepareStatements();
    // A failed statement: retried only by the busy time-out; a busy or locked database ends the
    // statement quietly, anything else shows the screen.
    void reportFailure(const char* operation, const rt::SqlError& error);
    void execute_in(rt::SqlConnection& connection, const std::string& sql, const std::vector<Value>& params);
    std::optional<std::int64_t> modifiedMs(const std::filesystem::path& file) const;

    std::string appPrefix_;
    std::string table_;
    Options options_;
    std::unique_ptr<rt::FileSystem> ownFileSystem_;
    std::filesystem::path dbFile_;
    std::filesystem::path dbFileTmp_;
    std::filesystem::path dbFileBackup_;
    std::filesystem::path dbMster_;

    rt::SqlConnection connIns_;
    rt::SqlConnection conn_;
    rt::SqlConnection connMaster_;
    std::vector<std::weak_ptr<rt::SqlStatement>> writeStatements_;

    std::vector<ValueMap> result_;
    int resultRows_ = 0;
    int fetchCnt_ = 0;
    std::string lastSql_;

    int openErrFlg_ = 0;
    int backUpupdFlg_ = 0;
    int flushFlg_ = 0;
    int autoRekabari_ = 0;
    int backFlg_ = 0;
    int firstFLg_ = 0;
    bool firstBackupDone_ = false;

    std::shared_ptr<Job> job_;
    JobEnd jobEnd_;
    // Completions of jobs hold this weakly: none runs once the engine is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool warnedThreads_ = false;

    std::unique_ptr<StoreErrorScreen> screen_;
};

} // namespace game
