/*
 * Runs the save database behind the stores: a write connection, a read-only one, a third for the
 * master file, and a backup copy beside the save. openErrFlg_ is the shared gate: while it is not
 * 0, flushes, queries, backups and replacements refuse. Slow work goes out as one job at a time,
 * and settleJob() ends that job before another flush, query, backup or opening begins. Changed
 * rows set backUpupdFlg_, and a good backup clears it. The flush statements belong to the stores,
 * but the engine prepares and finalises them together with its write connection.
 */
#include "game/data/OneSQL.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "game/data/DatabaseFile.h"
#include "game/data/SqlValue.h"
#include "game/data/StoreCodec.h"
#include "game/data/StoreErrorScreen.h"
#include "runtime/Runtime.h"
#include "runtime/sql/SqlStatement.h"
#include "runtime/sql/SqlTransaction.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/FileSystem.h"
#include "runtime/system/LocalTime.h"
#include "runtime/system/TextUtil.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Stands for a key the table does not hold, so that changedRows() can bind a reference to it
// without a temporary.
const Value kNull(nullptr);

std::shared_ptr<OneSQL>& instanceSlot() {
    static std::shared_ptr<OneSQL> engine;
    return engine;
}

// A registered Options service wins over the folders of AppPaths. With neither, storageDir stays
// empty and the constructor ends on the error screen.
OneSQL::Options optionsFromRuntime() {
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    if (!runtime) return {};
    if (const auto* options = runtime->findService<OneSQL::Options>()) return *options;
    OneSQL::Options options;
    if (const auto* paths = runtime->findService<rt::AppPaths>()) {
        options.storageDir = paths->storageDir;
        options.appDir = paths->appDir;
    }
    return options;
}

// 1234567 -> "1,234,567"
std::string grouped(std::uint64_t n) {
    std::string digits = std::to_string(n);
    // Works from the right, so that an inserted comma does not shift the positions still to come:
    // 1234567 gets one at 4, then at 1.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

// Whether a value differs from what the table holds.
bool changed(const Value& value, const Value& last) {
    if (value.isList() != last.isList()) return true;
    if (value.isList()) return !(value == last);
    // A real that is NaN on both sides has not changed, though NaN equals nothing.
    if (value.kind() == Value::Kind::Number && last.kind() == Value::Kind::Number && value == last) return false;
    return !Value::looseEquals(value, last);
}

const std::string kSteps12 =
    "<br> 【手順その１】<br>アプリを再起動してください。<br>"
    "<br> 【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>端末の電源を再起動し、アプリを起動してください。<br>";

} // namespace

std::shared_ptr<OneSQL> OneSQL::getInstance(const std::string& appPrefix, const std::vector<std::string>& copyTables,
                                            const std::string& SD_PATH) {
    auto& slot = instanceSlot();
    if (!slot) {
        if (!SD_PATH.empty()) rt::logWarning("OneSQL() @ no memory-card folder on the desktop; SD_PATH is ignored");
        // The engine stays in the slot even when its constructor ended in the error state, so a
        // failed start is not tried again before resetInstance().
        slot = std::make_shared<OneSQL>(appPrefix, optionsFromRuntime(), copyTables);
    }
    return slot;
}

void OneSQL::resetInstance() { instanceSlot().reset(); }

OneSQL::OneSQL(std::string appPrefix, Options options, const std::vector<std::string>& copyTables)
    : appPrefix_(std::move(appPrefix)), table_("etc_data_" + appPrefix_), options_(std::move(options)) {
    if (rt::Runtime* runtime = rt::Runtime::currentOrNull(); runtime && !runtime->findService<rt::FileSystem>()) {
        // Without the runtime's service (the store alone, in tools and tests) jobs run at once
        // and still tell their callers on a later tick.
        ownFileSystem_ = std::make_unique<rt::FileSystem>(runtime->tasks(), true);
    }
    if (options_.storageDir.empty()) {
        rt::logError("OneSQL() @ no application storage folder is known; the save cannot be opened");
        // disp_err_pop() leaves openErrFlg_ at 4, which keeps this engine, whose file paths are
        // still empty, from being used.
        disp_err_pop(saveDataMessage(2, "なし"));
        return;
    }
    // For the prefix "vantoro" the storage folder holds vantoroDB.db and vantoroDB_BACKUP.db,
    // while vantoroDB_Master.db is looked for in the application folder.
    dbFile_ = options_.storageDir / (appPrefix_ + "DB.db");
    dbFileTmp_ = options_.storageDir / (appPrefix_ + "DB.db" + "tmp");
    dbFileBackup_ = options_.storageDir / (appPrefix_ + "DB_BACKUP.db");
    dbMster_ = options_.appDir / (appPrefix_ + "DB_Master.db");

    std::error_code ec;
    firstFLg_ = fs::exists(dbFileBackup_, ec) ? 0 : 1;

    // The availability gate: a start on a nearly full disk would fail at the first write.
    std::optional<std::uint64_t> space;
    // A supplied freeSpace function takes the place of the file system's answer. Only a known
    // figure below kMinFreeBytes stops the start; an unknown one does not.
    if (options_.freeSpace) {
        space = options_.freeSpace(options_.storageDir);
    } else if (rt::FileSystem* files = ownFileSystem_ ? ownFileSystem_.get()
                                                     : rt::Runtime::current().findService<rt::FileSystem>()) {
        if (auto answer = files->freeSpace(options_.storageDir)) space = answer.value;
    }
    if (!space) {
        rt::logWarning("OneSQL() @ the free space of " + options_.storageDir.string() + " is unknown; opening anyway");
    } else if (*space < kMinFreeBytes) {
        rt::logError("OneSQL() @ only " + std::to_string(*space) + " bytes free in application storage");
        disp_err_pop(lowSpaceMessage(*space));
        return;
    }

    _open();
    if (openErrFlg_ != 0) return;
    if (!copyTables.empty()) rt::logWarning("OneSQL() @ copyTables is not supported; no table is copied from the master");
}

OneSQL::~OneSQL() {
    // A job under way works on these files, and a flush's keys are already counted as
    // written: it ends first, here if the worker has not begun it. No one hears of it.
    if (job_) (void)finishJob(*job_);
    finalizeStatements();
    connIns_.close();
    conn_.close();
    connMaster_.close();
}

// Answers 0 for a full disk and for an unknown figure alike; the constructor, which must tell them
// apart, asks for itself.
std::uint64_t OneSQL::freeBytes() const {
    if (options_.freeSpace) return options_.freeSpace(options_.storageDir).value_or(0);
    const rt::FileSystem* files = ownFileSystem_.get();
    if (!files) {
        rt::Runtime* runtime = rt::Runtime::currentOrNull();
        files = runtime ? runtime->findService<rt::FileSystem>() : nullptr;
    }
    if (!files) return 0;
    const auto answer = files->freeSpace(options_.storageDir);
    return answer ? answer.value : 0;
}

std::optional<std::int64_t> OneSQL::modifiedMs(const fs::path& file) const {
    std::error_code ec;
    const auto time = fs::last_write_time(file, ec);
    if (ec) return std::nullopt;
    // The file clock may have its own epoch; to_sys moves the time onto the system clock, which
    // the date shown to the player is made from.
    const auto sys = std::chrono::file_clock::to_sys(time);
    return std::chrono::duration_cast<std::chrono::milliseconds>(sys.time_since_epoch()).count();
}

// ---- opening

void OneSQL::configureWrite() {
    // A flush is all there or not there after a crash or a power cut.
    if (!connIns_.useSyncedRollbackJournal()) {
        rt::logWarning("_open() @ the journal settings were refused: " + connIns_.lastError().message);
    }
}

bool OneSQL::openWrite() {
    std::error_code ec;
    // Looked up before the connection opens, because ReadWriteCreate makes a missing file and the
    // question could not be answered afterwards.
    const bool existed = fs::exists(dbFile_, ec);
    const bool empty = existed && fs::file_size(dbFile_, ec) == 0 && !ec;
    // Beside a backup the save must be the store's own. SQLite takes a zero-length file for an
    // empty database and opens any SQLite file: the defaults written into either would soon be
    // copied over the backup, which then holds the only copy of the player's save.
    const bool backedUp = existed && fs::exists(dbFileBackup_, ec);
    connIns_ = rt::SqlConnection(dbFile_, rt::SqlConnection::Mode::ReadWriteCreate, options_.busyTimeoutMs);
    if (!connIns_.isOpen()) {
        rt::logError("_open() @ cannot open " + dbFile_.string() + ": " + connIns_.lastError().message);
        return false;
    }
    std::string problem;
    if (empty && backedUp) problem = "the file is empty";
    if (problem.empty()) {
        // Without a backup a missing table is fine, since the store creates it when it loads. With
        // one, a file lacking the table is refused, which leads _open() to its recovery.
        problem = DatabaseFile::problemOf(connIns_, table_,
                                          backedUp ? DatabaseFile::Table::MustExist : DatabaseFile::Table::MayBeMissing);
    }
    if (!problem.empty()) {
        rt::logError("_open() @ the save database cannot be used: " + problem);
        connIns_.close();
        return false;
    }
    configureWrite();
    // A new file gets its first page at once, so that a start cut short never leaves a
    // zero-length save.
    if (!existed || empty) connIns_.exec("PRAGMA user_version = 1");
    // At the first opening the list is empty, as stores register their statements later. After a
    // _close() it brings the stores' existing statement objects back to life on the new
    // connection.
    prepareStatements();
    return true;
}

void OneSQL::openMaster() {
    std::error_code ec;
    // The desktop build makes the master when it is missing, where the install folder allows.
    const bool create = !fs::exists(dbMster_, ec) && ::access(options_.appDir.c_str(), W_OK) == 0;
    // Where the folder cannot be written, a missing master is still opened read-only; that fails,
    // and _open() turns it into code 3.
    const auto mode = create ? rt::SqlConnection::Mode::ReadWriteCreate : rt::SqlConnection::Mode::ReadOnly;
    connMaster_ = rt::SqlConnection(dbMster_, mode, options_.busyTimeoutMs);
    if (connMaster_.isOpen() && create) connMaster_.exec("PRAGMA user_version = 1");
    if (!connMaster_.isOpen()) {
        rt::logError("_open() @ cannot open the master database " + dbMster_.string() + ": " +
                     connMaster_.lastError().message);
    }
}

// Opens only what is not open yet, so calling it on a running engine changes nothing. The codes
// are 2 for the write connection, 1 for the read connection and 3 for the master; a later failure
// replaces the code of an earlier one.
void OneSQL::_open() {
    settleJob();
    if (openErrFlg_ != 0) return;
    if (!connIns_.isOpen() && !openWrite()) openErrFlg_ = 2;
    if (!conn_.isOpen()) {
        conn_ = rt::SqlConnection(dbFile_, rt::SqlConnection::Mode::ReadOnly, options_.busyTimeoutMs);
        if (!conn_.isOpen()) {
            rt::logError("_open() @ cannot open " + dbFile_.string() + " for reading: " + conn_.lastError().message);
            openErrFlg_ = 1;
        }
    }
    if (!connMaster_.isOpen()) {
        openMaster();
        if (!connMaster_.isOpen()) openErrFlg_ = 3;
    }
    // autoRekabari_ allows one automatic restore per engine. Without it, a restored file that
    // fails to open as well would make _open() call itself endlessly.
    if ((openErrFlg_ == 1 || openErrFlg_ == 2) && autoRekabari_ == 0) {
        autoRekabari_ = 1;
        const auto dbTime = modifiedMs(dbFile_);
        const auto backupTime = modifiedMs(dbFileBackup_);
        // A save no newer than its backup can be replaced without asking. If the backup dates from
        // 10:05 and the save from 10:00, it is restored here; a save from 10:07 may hold progress
        // the backup lacks, so the player decides with the button below. Equal times count as no
        // newer, and a missing file rules the restore out.
        if (dbTime && backupTime && *dbTime <= *backupTime) {
            // Must be cleared before the retry, since _open() returns at once on any other value.
            // The retry runs even when the restore failed, and then ends on the error screen.
            openErrFlg_ = 0;
            rt::logInfo("_open() @ restoring the save database from its backup");
            if (restoreFromBackup()) rt::logInfo("_open() @ the save database was restored from its backup");
            _open();
            return;
        }
    }
    if (openErrFlg_ == 3) {
        disp_err_pop(masterMessage(3));
    } else if (openErrFlg_ == 1 || openErrFlg_ == 2) {
        const auto backupTime = modifiedMs(dbFileBackup_);
        // The message is built while openErrFlg_ still holds 1 or 2; disp_err_pop() then
        // overwrites it with 4.
        disp_err_pop(saveDataMessage(openErrFlg_, backupTime ? fileDateToString(*backupTime) : "なし"),
                     "バックアップデータを使う", [this] { _backup(); });
    }
}

// The flag stays 0 and the stores keep their statement objects, so a later _open() can bring
// everything back.
void OneSQL::_close() {
    settleJob();
    if (openErrFlg_ != 0) return;
    finalizeStatements();
    connIns_.close();
    conn_.close();
    connMaster_.close();
}

namespace {

void removeQuietly(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

std::string backupProblem(const fs::path& backup, const std::string& table) {
    const auto problem = DatabaseFile::problemOfFile(backup, table, DatabaseFile::Table::MustExist);
    return problem.empty() ? problem : "the backup cannot be used: " + problem;
}

// Puts a checked backup in place of the save database, whose connections are all closed.
std::string copyBackupOver(const fs::path& backup, const fs::path& db, const std::string& table, int busyTimeoutMs) {
    // A journal left over from the old save would be rolled back into whatever file takes its
    // name.
    DatabaseFile::removeJournals(db);
    rt::SqlConnection source(backup, rt::SqlConnection::Mode::ReadOnly, busyTimeoutMs);
    if (!source.isOpen()) return "copying the backup over the save database failed: " + source.lastError().message;
    const auto failure = DatabaseFile::copyTo(source, db, table, busyTimeoutMs);
    return failure.empty() ? failure : "copying the backup over the save database failed: " + failure;
}

// One key of a flush: its statement, and the value as written (null for a delete).
struct RowWrite {
    enum class Kind { Insert, Update, Delete } kind;
    std::string key;
    Value value;
    EncodedValue encoded;
};

// The keys of data whose value differs from what the table holds, in the object's key order.
std::vector<RowWrite> changedRows(ValueMap& data, const ValueMap& dataLast) {
    std::vector<RowWrite> rows;
    for (auto& [key, value] : data) {
        const auto last = dataLast.find(key);
        const Value& before = last == dataLast.end() ? kNull : last->second;
        // Null and "no row" mean the same. With 5 in the table, null gives a Delete and 6 an
        // Update; with no row, 6 gives an Insert and null gives nothing. Only keys present in data
        // are visited, so a row is removed by setting its key to null, not by erasing the key from
        // the map.
        if (value.isNull() && before.isNull()) continue;
        // Works on the value inside data itself, before the comparison, so that data, the row
        // written and dataLast hold the same form.
        StoreCodec::normalise(value);
        if (before.isNull()) {
            rows.push_back({RowWrite::Kind::Insert, key, value, StoreCodec::encode(value)});
        } else if (value.isNull()) {
            rows.push_back({RowWrite::Kind::Delete, key, Value(nullptr), {}});
        } else if (changed(value, before)) {
            rows.push_back({RowWrite::Kind::Update, key, value, StoreCodec::encode(value)});
        }
    }
    return rows;
}

// Writes the rows in one transaction (an empty one when there are none); rolled back on any
// failure, whose error it returns.
rt::SqlError writeRows(rt::SqlConnection& connection, rt::SqlStatement& insertStmt, rt::SqlStatement& updateStmt,
                       rt::SqlStatement& deleteStmt, const std::vector<RowWrite>& rows) {
    rt::SqlTransaction transaction(connection);
    if (!transaction.begun()) return transaction.error();
    for (const RowWrite& row : rows) {
        rt::SqlStatement& statement = row.kind == RowWrite::Kind::Insert   ? insertStmt
                                      : row.kind == RowWrite::Kind::Update ? updateStmt
                                                                           : deleteStmt;
        statement.bindText(statement.parameterIndex(":key"), row.key);
        if (row.kind != RowWrite::Kind::Delete) {
            // Code "P" binds the value itself through SqlValue; any other code stores the text
            // that StoreCodec made.
            if (row.encoded.code == "P") {
                SqlValue::bind(statement, ":value", row.value);
            } else {
                statement.bindText(statement.parameterIndex(":value"), row.encoded.text);
            }
            statement.bindText(statement.parameterIndex(":type"), row.encoded.code);
        }
        if (statement.step() != rt::SqlStep::Done) {
            // Copied before the reset and the rollback, because further calls on the connection
            // can replace SQLite's last error.
            const rt::SqlError error = statement.error();
            statement.reset();
            transaction.rollback();
            return error;
        }
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // next row depends on this.
        statement.reset();
    }
    if (!transaction.commit()) return transaction.error();
    return {};
}

void recordWritten(const std::vector<RowWrite>& rows, ValueMap& dataLast) {
    for (const RowWrite& row : rows) {
        if (row.kind == RowWrite::Kind::Delete) {
            dataLast.erase(row.key);
        } else {
            dataLast.insert_or_assign(row.key, row.value);
        }
    }
}

} // namespace

// ---- the file worker's jobs

rt::FileSystem* OneSQL::fileSystem() const {
    if (ownFileSystem_) return ownFileSystem_.get();
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    return runtime ? runtime->findService<rt::FileSystem>() : nullptr;
}

// Without a runtime there is no ticker, and fn is dropped: the caller then hears nothing.
void OneSQL::later(std::function<void()> fn) const {
    if (rt::Runtime* runtime = rt::Runtime::currentOrNull()) {
        runtime->ticker().callLater(0, std::weak_ptr<const void>(alive_), std::move(fn));
    }
}

// Work may run on the worker thread, while end runs on the frame thread inside settleJob(). The
// Job is shared with the closures queued below, so it stays valid even if the engine lets go of it
// first.
void OneSQL::runJob(std::function<JobOutcome()> work, JobEnd end) {
    settleJob();
    auto job = std::make_shared<Job>(std::move(work));
    job_ = job;
    jobEnd_ = std::move(end);
    rt::FileSystem* files = fileSystem();
    if (files && rt::SqlConnection::threadSafe()) {
        auto onWorker = [job] {
            {
                const std::lock_guard lock(job->mutex);
                // Whoever sets claimed first runs the work: the worker here, or finishJob() when
                // the frame thread cannot wait for the queue. The other side leaves it alone, so
                // the work runs once.
                if (job->claimed) return false;
                job->claimed = true;
            }
            JobOutcome outcome = job->work();
            {
                const std::lock_guard lock(job->mutex);
                job->outcome = std::move(outcome);
                job->done = true;
            }
            job->ended.notify_all();
            return true;
        };
        files->runAsync(std::move(onWorker), std::weak_ptr<const void>(alive_), [this, job](bool) {
            // By now another call may have settled this job and started a new one. The comparison
            // makes such a late completion do nothing instead of ending the wrong job.
            if (job_ == job) settleJob(true);
        });
        return;
    }
    if (files && !warnedThreads_) {
        warnedThreads_ = true;
        rt::logWarning("OneSQL() @ SQLite is built without threads: the store's jobs run on the frame thread");
    }
    // With no worker nobody claims the job beforehand, so finishJob() runs the work on the frame
    // thread, on this tick or sooner if another call settles it.
    later([this, job] {
        if (job_ == job) settleJob(true);
    });
}

OneSQL::JobOutcome OneSQL::finishJob(Job& job) {
    bool runHere = false;
    {
        std::unique_lock lock(job.mutex);
        if (!job.claimed) {
            job.claimed = true;
            runHere = true;
        } else {
            // The worker has begun, so this blocks until it ends. The predicate also covers a job
            // that finished, and notified, before the wait started.
            job.ended.wait(lock, [&] { return job.done; });
        }
    }
    // The worker is done with the outcome, or never touches it.
    return runHere ? job.work() : std::move(job.outcome);
}

void OneSQL::settleJob(bool fromCompletion) {
    if (!job_) return;
    // Job and end leave the fields before anything runs: end can reach _open() or backupEXE(),
    // which call settleJob() again and must find nothing left to settle.
    const std::shared_ptr<Job> job = std::move(job_);
    job_.reset();
    auto end = std::exchange(jobEnd_, nullptr);
    JobOutcome outcome = finishJob(*job);
    for (const auto& error : outcome.errors) rt::logError(error);
    if (!end) return;
    // end does the engine's own bookkeeping at once and returns the call to the outside. From a
    // completion that call can be made directly, as a later tick has come; otherwise it is
    // postponed, so that a caller's callback does not run in the middle of some other engine call.
    if (auto tell = end(std::move(outcome)); tell) {
        if (fromCompletion) {
            tell();
        } else {
            later(std::move(tell));
        }
    }
}

void OneSQL::afterWrite() {
    backUpupdFlg_ = 1;
    // A first start has no backup: it is taken once, as soon as the first rows are in. A
    // backup without them would be no save to go back to.
    if (firstFLg_ && !firstBackupDone_) {
        // Set before the result is known, so later flushes do not repeat the attempt. After a
        // failure backUpupdFlg_ is still 1, and the next backup call copies.
        firstBackupDone_ = true;
        if (!backupEXE()) rt::logError("flush() @ the first backup failed; the next scene change tries again");
    }
}

// ---- backup and recovery

bool OneSQL::restoreFromBackup() {
    settleJob();
    // Checked before anything is closed or overwritten, so an unusable backup leaves the save file
    // as it is.
    if (const auto problem = backupProblem(dbFileBackup_, table_); !problem.empty()) {
        rt::logError("_backup() @ " + problem);
        return false;
    }
    finalizeStatements();
    connIns_.close();
    conn_.close();
    if (const auto failure = copyBackupOver(dbFileBackup_, dbFile_, table_, options_.busyTimeoutMs); !failure.empty()) {
        rt::logError("_backup() @ " + failure);
        return false;
    }
    // Save and backup now agree, so no copy is due. The connections stay closed: the automatic
    // recovery calls _open() next, while _backup() asks for a restart.
    backUpupdFlg_ = 0;
    return true;
}

void OneSQL::_backup() {
    // One manual restore per engine; a second press of the button does nothing.
    if (backFlg_) return;
    backFlg_ = 1;
    if (restoreFromBackup()) {
        disp_err_pop("バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。");
    } else {
        disp_err_pop("バックアップデータから復旧できませんでした。");
    }
}

bool OneSQL::backupEXE() {
    settleJob();
    if (openErrFlg_ != 0) return false;
    if (backUpupdFlg_ == 0) return true;
    // The backup file has no connection of ours; the copy reads the database through SQLite,
    // so the open write connection needs no closing.
    rt::SqlConnection reader;
    rt::SqlConnection* source = &connIns_;
    // After a _close() the copy reads through a short-lived connection of its own.
    if (!connIns_.isOpen()) {
        reader = rt::SqlConnection(dbFile_, rt::SqlConnection::Mode::ReadOnly, options_.busyTimeoutMs);
        source = &reader;
    }
    if (const auto failure = DatabaseFile::copyTo(*source, dbFileBackup_, table_, options_.busyTimeoutMs);
        !failure.empty()) {
        rt::logError("backupEXE() @ the backup copy failed: " + failure);
        return false;
    }
    backUpupdFlg_ = 0;
    return true;
}

void OneSQL::backupAsync(std::function<void(bool ok)> done) {
    settleJob();
    if (openErrFlg_ != 0) return later([done = std::move(done)] { done(false); });
    if (backUpupdFlg_ == 0) return later([done = std::move(done)] { done(true); });
    // On a connection of the worker's own: the frame thread's stay open, unused until it ends.
    auto work = [db = dbFile_, backup = dbFileBackup_, table = table_, timeoutMs = options_.busyTimeoutMs] {
        JobOutcome out;
        rt::SqlConnection source(db, rt::SqlConnection::Mode::ReadOnly, timeoutMs);
        out.failure = source.isOpen() ? DatabaseFile::copyTo(source, backup, table, timeoutMs)
                                      : "open " + db.string() + ": " + source.lastError().message;
        if (!out.failure.empty()) out.errors.push_back("backupEXE() @ the backup copy failed: " + out.failure);
        return out;
    };
    runJob(std::move(work), [this, done = std::move(done)](JobOutcome out) -> std::function<void()> {
        const bool ok = out.failure.empty();
        // No engine write can slip in between the copy and this line: a flush or query settles the
        // job first, which runs this code before it writes.
        if (ok) backUpupdFlg_ = 0;
        return [done, ok] { done(ok); };
    });
}

std::string OneSQL::swapIn(const fs::path& source, const fs::path& db, const fs::path& backup, const std::string& table,
                           int busyTimeoutMs, const FileCheck& check, JobOutcome& out) {
    // Runs on either thread, so it takes all it needs as arguments and collects errors in out for
    // the frame thread to log. The source is copied to db.incoming, the present database kept as
    // db.previous, and the copy renamed into place and checked there. Until that rename the
    // database keeps its own content.
    const fs::path incoming = fs::path(db).concat(".incoming");
    // The database as it was, kept under a second name until the swapped file has passed: a
    // failed swap puts these very bytes back, writes made since the last backup included.
    const fs::path previous = fs::path(db).concat(".previous");
    // link() refuses a name that exists, so a leftover from a run cut short has to go first.
    removeQuietly(previous);
    const auto fail = [&](std::string failure) {
        removeQuietly(incoming);
        removeQuietly(previous);
        return failure;
    };
    // A stale journal beside the copy would be played onto it when it is opened.
    DatabaseFile::removeJournals(incoming);
    if (const auto copied = DatabaseFile::copyWhole(source, incoming); !copied.empty()) return fail("copy: " + copied);
    DatabaseFile::removeJournals(db);
    // A hard link keeps the old bytes under a second name without copying them, and the rename
    // below replaces only the first name. Where linking fails, a whole copy does the same job.
    if (::link(db.c_str(), previous.c_str()) != 0) {
        if (const auto kept = DatabaseFile::copyWhole(db, previous); !kept.empty()) {
            return fail("keeping the database: " + kept);
        }
    }
    // Both names are in the same folder, so the rename replaces the database in one step, with no
    // moment at which its name is missing.
    if (std::rename(incoming.c_str(), db.c_str()) != 0) return fail("rename: " + std::generic_category().message(errno));
    // The rename is on disk before anyone is told the import is done.
    DatabaseFile::syncFolder(db.parent_path());
    if (auto problem = check(db); !problem.empty()) {
        DatabaseFile::removeJournals(db);
        // The backup is used only when the old bytes cannot be renamed back, because it may be
        // older than they are. restoredFromBackup then tells the caller that save and backup agree
        // and no copy is due.
        if (std::rename(previous.c_str(), db.c_str()) != 0) {
            out.errors.push_back("replaceDatabase() @ the database could not be put back: " +
                                 std::generic_category().message(errno));
            auto restored = backupProblem(backup, table);
            if (restored.empty()) restored = copyBackupOver(backup, db, table, busyTimeoutMs);
            out.restoredFromBackup = restored.empty();
            if (!out.restoredFromBackup) {
                out.errors.push_back("replaceDatabase() @ the backup could not be put back either: " + restored);
            }
        }
        DatabaseFile::syncFolder(db.parent_path());
        return fail("the swapped file fails its check: " + problem);
    }
    removeQuietly(previous);
    return {};
}

std::string OneSQL::replaceDatabase(const fs::path& source, const FileCheck& check) {
    settleJob();
    if (openErrFlg_ != 0) return "the engine is in its error state";
    finalizeStatements();
    connIns_.close();
    conn_.close();
    connMaster_.close();
    JobOutcome out;
    out.failure = swapIn(source, dbFile_, dbFileBackup_, table_, options_.busyTimeoutMs, check, out);
    for (const auto& error : out.errors) rt::logError(error);
    // Only a failure reopens the engine, on whichever file is now in place. After a success the
    // connections stay closed until someone calls _open().
    if (!out.failure.empty()) {
        if (out.restoredFromBackup) backUpupdFlg_ = 0;
        _open();
    }
    return out.failure;
}

void OneSQL::replaceDatabaseAsync(const fs::path& source, FileCheck check,
                                  std::function<void(std::string failure)> done) {
    settleJob();
    if (openErrFlg_ != 0) {
        return later([done = std::move(done)] { done("the engine is in its error state"); });
    }
    finalizeStatements();
    connIns_.close();
    conn_.close();
    connMaster_.close();
    // check travels with the job and may run on the worker thread, so it must not touch anything
    // that belongs to the frame thread.
    auto work = [source, db = dbFile_, backup = dbFileBackup_, table = table_, timeoutMs = options_.busyTimeoutMs,
                 check = std::move(check)] {
        JobOutcome out;
        out.failure = swapIn(source, db, backup, table, timeoutMs, check, out);
        return out;
    };
    runJob(std::move(work), [this, done = std::move(done)](JobOutcome out) -> std::function<void()> {
        if (!out.failure.empty()) {
            if (out.restoredFromBackup) backUpupdFlg_ = 0;
            _open();
        }
        return [done, failure = std::move(out.failure)] { done(failure); };
    });
}

// ---- statements

std::shared_ptr<rt::SqlStatement> OneSQL::prepareWrite(std::string sql) {
    // Preparing reads the schema.
    settleJob();
    auto statement = std::make_shared<rt::SqlStatement>(std::move(sql));
    if (connIns_.isOpen() && !statement->prepare(connIns_)) {
        rt::logError("prepareWrite() @ " + connIns_.lastError().message);
    }
    // Registered even when the connection is closed or the preparation failed, since the next
    // openWrite() prepares it again.
    writeStatements_.push_back(statement);
    return statement;
}

// Must run before the write connection closes: a prepared statement belongs to its SQLite
// connection, and these are owned by stores that may live on. The list holds them weakly, so a
// statement dropped by its store is simply removed.
void OneSQL::finalizeStatements() {
    std::erase_if(writeStatements_, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : writeStatements_) {
        if (auto statement = weak.lock()) statement->finalize();
    }
}

void OneSQL::prepareStatements() {
    std::erase_if(writeStatements_, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : writeStatements_) {
        if (auto statement = weak.lock(); statement && !statement->prepare(connIns_)) {
            rt::logError("_open() @ " + connIns_.lastError().message);
        }
    }
}

void OneSQL::reportFailure(const char* operation, const rt::SqlError& error) {
    const std::string where = std::string(operation) + " @ ";
    // A busy database leaves the engine usable, and a later flush can succeed. Any other error
    // ends in disp_err_pop(), which stops the engine.
    if (error.transient()) {
        rt::logWarning(where + "the database stayed busy for " + std::to_string(options_.busyTimeoutMs) +
                       " ms; nothing was written: " + error.message);
        return;
    }
    rt::logError(where + error.message + " (" + std::to_string(error.code) + ")");
    if (error.writeRefused()) {
        disp_err_pop(writeFailureMessage(freeBytes()));
    } else {
        disp_err_pop(sqlErrorMessage(error));
    }
}

OneSQL::FlushResult OneSQL::flush(ValueMap& data, ValueMap& dataLast, rt::SqlStatement& insertStmt,
                                  rt::SqlStatement& updateStmt, rt::SqlStatement& deleteStmt) {
    settleJob();
    if (openErrFlg_ != 0 || !connIns_.isOpen()) return FlushResult::Refused;
    if (!insertStmt.isPrepared() || !updateStmt.isPrepared() || !deleteStmt.isPrepared()) {
        rt::logError("flush() @ the flush statements are not prepared");
        return FlushResult::Failed;
    }
    flushFlg_ = 1;
    const std::vector<RowWrite> rows = changedRows(data, dataLast);
    const rt::SqlError error = writeRows(connIns_, insertStmt, updateStmt, deleteStmt, rows);
    flushFlg_ = 0;
    if (error.failed()) {
        reportFailure("flush()", error);
        return FlushResult::Failed;
    }
    // Only after the commit: a failed flush leaves dataLast as it was, so the same keys still
    // differ next time. A flush without rows runs an empty transaction and makes no backup due.
    recordWritten(rows, dataLast);
    if (!rows.empty()) afterWrite();
    return FlushResult::Written;
}

void OneSQL::flushAsync(ValueMap& data, ValueMap& dataLast, const rt::SqlStatement& insertStmt,
                        const rt::SqlStatement& updateStmt, const rt::SqlStatement& deleteStmt, FlushDone done) {
    settleJob();
    if (openErrFlg_ != 0 || !connIns_.isOpen()) {
        return later([done = std::move(done)] { done(FlushResult::Refused, {}); });
    }
    flushFlg_ = 1;
    std::vector<RowWrite> rows = changedRows(data, dataLast);
    ValueMap before;
    for (const RowWrite& row : rows) {
        const auto last = dataLast.find(row.key);
        // Null tells the caller that the key had no row, so undoing means erasing it.
        before.insert_or_assign(row.key, last == dataLast.end() ? Value(nullptr) : last->second);
    }
    // Counted as written ahead of the job, so that edits made meanwhile are compared with what is
    // on its way. With money at 100 in the table and 120 sent, an edit to 130 differs from 120 and
    // goes out with the next flush; should the job fail, before still holds the 100.
    recordWritten(rows, dataLast);
    // Noted now, because rows moves into the closure below.
    const bool writes = !rows.empty();
    // Only the SQL text is taken from the statements, as they are tied to connIns_; the worker
    // prepares its own on a connection of its own.
    auto work = [db = dbFile_, timeoutMs = options_.busyTimeoutMs, insertSql = insertStmt.sql(),
                 updateSql = updateStmt.sql(), deleteSql = deleteStmt.sql(), rows = std::move(rows)] {
        JobOutcome out;
        rt::SqlConnection connection(db, rt::SqlConnection::Mode::ReadWrite, timeoutMs);
        if (!connection.isOpen()) {
            out.sqlError = connection.lastError();
            return out;
        }
        // A flush is all there or not there after a crash or a power cut, as on the frame thread.
        if (!connection.useSyncedRollbackJournal()) {
            out.sqlError = connection.lastError();
            return out;
        }
        rt::SqlStatement insert(insertSql);
        rt::SqlStatement update(updateSql);
        rt::SqlStatement remove(deleteSql);
        if (!insert.prepare(connection) || !update.prepare(connection) || !remove.prepare(connection)) {
            out.sqlError = connection.lastError();
            return out;
        }
        out.sqlError = writeRows(connection, insert, update, remove, rows);
        return out;
    };
    runJob(std::move(work),
           [this, writes, before = std::move(before),
            done = std::move(done)](JobOutcome out) mutable -> std::function<void()> {
               flushFlg_ = 0;
               if (out.sqlError.failed()) {
                   reportFailure("flush()", out.sqlError);
                   return [done, before = std::move(before)] { done(FlushResult::Failed, before); };
               }
               if (writes) afterWrite();
               return [done] { done(FlushResult::Written, {}); };
           });
}

void OneSQL::execute_in(rt::SqlConnection& connection, const std::string& sql, const std::vector<Value>& params) {
    // Cleared ahead of every check, so a refused or failed query leaves no rows of the previous
    // one to fetch.
    result_.clear();
    resultRows_ = 0;
    fetchCnt_ = 0;
    settleJob();
    if (openErrFlg_ != 0) return;
    lastSql_ = sql;
    if (!connection.isOpen()) {
        rt::logError("execute_in() @ the connection is not open");
        return;
    }
    rt::SqlStatement statement(sql);
    if (!statement.prepare(connection)) {
        reportFailure("execute_in()", connection.lastError());
        return;
    }
    // SQLite numbers parameters from 1, so params[0] goes to parameter 1.
    for (std::size_t i = 0; i < params.size(); ++i) SqlValue::bind(statement, static_cast<int>(i) + 1, params[i]);
    const std::int64_t changesBefore = connection.totalChanges();
    rt::SqlStep step;
    std::vector<ValueMap> rows;
    while ((step = statement.step()) == rt::SqlStep::Row) {
        ValueMap row;
        for (int c = 0; c < statement.columnCount(); ++c) {
            row.insert_or_assign(statement.columnName(c), SqlValue::read(statement, c));
        }
        rows.push_back(std::move(row));
    }
    if (step == rt::SqlStep::Failed) {
        const rt::SqlError error = statement.error();
        statement.finalize();
        reportFailure("execute_in()", error);
        return;
    }
    // A statement that changed no row, such as a SELECT, does not make a backup due.
    if (&connection == &connIns_ && connection.totalChanges() != changesBefore) backUpupdFlg_ = 1;
    result_ = std::move(rows);
    resultRows_ = static_cast<int>(result_.size());
}

// Reads through its own read-only connection, so it sees what has been committed, and SQL that
// writes to the save fails here.
void OneSQL::selectAction(const std::string& sql, const std::vector<Value>& params) { execute_in(conn_, sql, params); }

void OneSQL::selectActionMaster(const std::string& sql, const std::vector<Value>& params) {
    execute_in(connMaster_, sql, params);
}

void OneSQL::execute(const std::string& sql, const std::vector<Value>& params) { execute_in(connIns_, sql, params); }

bool OneSQL::fetchRow(ValueMap& row) {
    if (openErrFlg_ != 0 || fetchCnt_ >= resultRows_) return false;
    row = result_[static_cast<std::size_t>(fetchCnt_++)];
    return true;
}

int OneSQL::getResultLength() const { return openErrFlg_ != 0 ? 0 : resultRows_; }

// ---- the error screen and its messages

void OneSQL::disp_err_pop(const std::string& message, const std::string& buttonLabel, std::function<void()> handler) {
    // Set before the runtime is looked for, so the engine stops even where no screen can be shown.
    // It replaces codes 1 to 3, which survive only in the message.
    openErrFlg_ = 4;
    if (!rt::Runtime::currentOrNull()) {
        rt::logError("disp_err_pop() @ no runtime to show the error screen on");
        return;
    }
    if (!screen_) screen_ = std::make_unique<StoreErrorScreen>();
    screen_->show(message, buttonLabel, std::move(handler));
}

std::string OneSQL::masterMessage(int flag) {
    return "<br> エラーコード：" + std::to_string(flag) + "\u3000" +
           "マスターデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + kSteps12;
}

std::string OneSQL::saveDataMessage(int flag, const std::string& backupTime) {
    return "<br> エラーコード：" + std::to_string(flag) + "\u3000\t" +
           "セーブデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + kSteps12 +
           "<br> 【手順その3】<br>端末を再起動してもこのエラーが発生する場合は、<br>バックアップデータを使用します。<br>" +
           "バックアップデータを使用するボタンを押してください。<br>バックアップは  【" + backupTime +
           "】 までのデータになります。以降のデータは消失します。<br>" +
           "<br>※ボタンを押した後は、<br>画面が切り替わるまでしばらくお待ちください。";
}

std::string OneSQL::lowSpaceMessage(std::uint64_t freeBytes) {
    return "空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：" + grouped(freeBytes) + " byte";
}

std::string OneSQL::writeFailureMessage(std::uint64_t freeBytes) {
    return "データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。<br>残容量：" +
           grouped(freeBytes) + " byte";
}

std::string OneSQL::sqlErrorMessage(const rt::SqlError& error) {
    // SQLite's text can quote names holding < or &, which would be read as markup; only the fixed
    // line breaks stay unescaped.
    return "SQLエラー<br>-------------------<br>" + std::string("<br>") + std::to_string(error.code) + "<br>" +
           rt::escapeMarkup(error.message) + "<br>" + rt::escapeMarkup(error.codeText());
}

std::string OneSQL::fileDateToString(std::int64_t wallMs) {
    const rt::LocalTime t = rt::localTime(wallMs);
    // Fields are not padded with zeros: five past nine and three seconds reads 9時5分3秒.
    return std::to_string(t.year) + "年" + std::to_string(t.month) + "月" + std::to_string(t.day) + "日 " +
           std::to_string(t.hour) + "時" + std::to_string(t.minute) + "分" + std::to_string(t.second) + "秒";
}

} // namespace game
