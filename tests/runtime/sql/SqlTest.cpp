// The SQLite layer: statements with bound parameters, the transaction that cannot stay open,
// the backup copy, the two checks, the journal settings and a file whose schema is distrusted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "../system/TempFolder.h"
#include "runtime/sql/SqlConnection.h"
#include "runtime/sql/SqlStatement.h"
#include "runtime/sql/SqlTransaction.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Compared with codes masked by 0xFF: SQLite keeps the primary code in the low byte of an extended
// one. A duplicate primary key, for example, is 1555 = 6 * 256 + 19, and 1555 & 0xFF gives 19
// again.
constexpr int kConstraint = 19;  // SQLITE_CONSTRAINT
constexpr int kCantOpen = 14;    // SQLITE_CANTOPEN

// GoogleTest builds a new fixture for each test, so file names can repeat between tests. Opening
// the same name twice inside one test gives two connections to one file, which is how the tests
// play "another program".
class SqlTest : public ::testing::Test {
protected:
    SqlConnection open(const std::string& name, SqlConnection::Mode mode = SqlConnection::Mode::ReadWriteCreate) {
        return SqlConnection(folder / name, mode, 20);
    }
    // The table name is joined into the SQL because SQLite cannot bind a table name as a
    // parameter, so pass fixed names here. If the query yields no number, std::stol throws and the
    // test fails.
    static long count(SqlConnection& db, const char* table) {
        return std::stol(db.queryText((std::string("SELECT count(*) FROM ") + table).c_str()));
    }
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string.
    static std::string readFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Connections are locals of the test bodies, so they are destroyed before this folder is.
    test::TempFolder folder;
};

TEST_F(SqlTest, ParametersAndColumnsKeepEveryKindOfValue) {
    auto db = open("kinds.db");
    ASSERT_TRUE(db.isOpen()) << db.lastError().message;
    // The columns have no declared type, so SQLite stores each value in the type it was bound
    // with. With v declared as TEXT, the integer would come back as text and the type list below
    // would not match.
    ASSERT_TRUE(db.exec("CREATE TABLE t (n, v)"));
    SqlStatement insert("INSERT INTO t (n, v) VALUES (:n, :v)");
    ASSERT_TRUE(insert.prepare(db));
    // SQLite numbers parameters from 1, which leaves 0 free to mean "no such name".
    ASSERT_EQ(insert.parameterIndex(":n"), 1);
    ASSERT_EQ(insert.parameterIndex(":v"), 2);
    EXPECT_EQ(insert.parameterIndex(":none"), 0);
    EXPECT_FALSE(insert.bindText(insert.parameterIndex(":none"), "x")) << "an unknown name binds nothing";

    // The length is given because the constructor without it would stop at the NUL byte and keep
    // just "a".
    const std::string withNul("a\0b 日本", 9);
    const std::string quoteAndSql = "'); DROP TABLE t; --";
    // Inserts one row: n goes to parameter 1, the callback fills parameter 2. The reset has to
    // follow the step, since SQLite refuses new bindings on a statement that was stepped and not
    // yet reset.
    const auto put = [&](int n, const std::function<bool(SqlStatement&)>& bind) {
        EXPECT_TRUE(insert.bindInt(1, n));
        EXPECT_TRUE(bind(insert));
        EXPECT_EQ(insert.step(), SqlStep::Done) << insert.error().message;
        insert.reset();
    };
    put(1, [](SqlStatement& s) { return s.bindNull(2); });
    put(2, [](SqlStatement& s) { return s.bindInt(2, std::numeric_limits<std::int64_t>::min()); });
    // 0.1 has no exact binary form; the exact comparison below passes only if the same double
    // comes back.
    put(3, [](SqlStatement& s) { return s.bindReal(2, 0.1); });
    put(4, [&](SqlStatement& s) { return s.bindText(2, withNul); });
    put(5, [&](SqlStatement& s) { return s.bindText(2, quoteAndSql); });
    ASSERT_TRUE(db.exec("INSERT INTO t VALUES (6, X'00FF')"));

    // Sorting by n makes the collected types line up with the expected list, rows 1 to 6.
    SqlStatement select("SELECT n, v FROM t ORDER BY n");
    ASSERT_TRUE(select.prepare(db));
    ASSERT_EQ(select.columnCount(), 2);
    EXPECT_EQ(select.columnName(1), "v");
    std::vector<SqlType> types;
    while (select.step() == SqlStep::Row) {
        // The type is read before the value: fetching a NULL or a blob as text may convert the
        // column, and SQLite leaves its type undefined after that.
        types.push_back(select.columnType(1));
        switch (select.columnInt(0)) {
        case 2: EXPECT_EQ(select.columnInt(1), std::numeric_limits<std::int64_t>::min()); break;
        case 3: EXPECT_EQ(select.columnReal(1), 0.1); break;
        case 4: EXPECT_EQ(select.columnText(1), withNul); break;
        case 5: EXPECT_EQ(select.columnText(1), quoteAndSql); break;
        case 6: EXPECT_EQ(select.columnText(1), std::string("\0\xFF", 2)); break;
        // Row 1 lands here: a NULL reads as empty text, so only columnType tells it from a stored
        // empty string.
        default: EXPECT_EQ(select.columnText(1), "");
        }
    }
    EXPECT_EQ(types, (std::vector<SqlType>{SqlType::Null, SqlType::Integer, SqlType::Real, SqlType::Text,
                                           SqlType::Text, SqlType::Blob}));
    EXPECT_EQ(count(db, "t"), 6) << "a bound text never runs as SQL";
}

TEST_F(SqlTest, FailuresSayWhatKindTheyAre) {
    auto missing = open("missing.db", SqlConnection::Mode::ReadOnly);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.lastError().code & 0xFF, kCantOpen);
    // Being unable to open the file also counts as a refused write, although no write was tried.
    EXPECT_TRUE(missing.lastError().writeRefused());
    EXPECT_FALSE(fs::exists(folder / "missing.db")) << "read-only never creates";

    auto db = open("errors.db");
    ASSERT_TRUE(db.exec("CREATE TABLE t (k TEXT PRIMARY KEY)"));
    SqlStatement bad("SELEKT 1");
    // The SQL text is handed over at construction but compiled here, so the syntax error shows up
    // on the connection given to prepare().
    EXPECT_FALSE(bad.prepare(db));
    EXPECT_TRUE(db.lastError().failed());
    EXPECT_NE(db.lastError().message.find("syntax error"), std::string::npos) << db.lastError().message;
    // A statement that failed to prepare reports Failed when stepped, not Done, so it cannot pass
    // for an empty result.
    EXPECT_EQ(bad.step(), SqlStep::Failed);

    SqlStatement twice("INSERT INTO t VALUES ('a')");
    ASSERT_TRUE(twice.prepare(db));
    EXPECT_EQ(twice.step(), SqlStep::Done);
    // Runs the same insert again; 'a' is now taken, so the primary key refuses it.
    twice.reset();
    EXPECT_EQ(twice.step(), SqlStep::Failed);
    EXPECT_EQ(twice.error().code & 0xFF, kConstraint);
    // Not transient, because repeating the insert would hit the same key again.
    EXPECT_FALSE(twice.error().transient());
    EXPECT_EQ(twice.error().codeText(), "constraint failed");

    // Another program holds the write lock: a wait, then a failure worth trying again later.
    auto other = open("errors.db");
    // EXCLUSIVE takes the lock at once, without waiting for a first write.
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    EXPECT_FALSE(db.exec("INSERT INTO t VALUES ('b')"));
    EXPECT_TRUE(db.lastError().transient()) << db.lastError().message;
    ASSERT_TRUE(other.exec("ROLLBACK"));
    // The retry also proves that the failed attempt stored nothing: a 'b' already in the table
    // would break the primary key.
    EXPECT_TRUE(db.exec("INSERT INTO t VALUES ('b')"));
}

TEST_F(SqlTest, ATransactionNotCommittedIsRolledBack) {
    auto db = open("tx.db");
    ASSERT_TRUE(db.exec("CREATE TABLE t (x)"));
    {
        // No commit() before the block ends, so the destructor has to roll back.
        SqlTransaction transaction(db);
        ASSERT_TRUE(transaction.begun());
        EXPECT_TRUE(db.inTransaction());
        ASSERT_TRUE(db.exec("INSERT INTO t VALUES (1)"));
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count(db, "t"), 0);
    {
        SqlTransaction transaction(db);
        ASSERT_TRUE(db.exec("INSERT INTO t VALUES (2)"));
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_EQ(count(db, "t"), 1);
    // Counts rows changed on this connection, rolled back or not: 1 for the undone insert plus 1
    // for the committed one, though the table holds a single row.
    EXPECT_EQ(db.totalChanges(), 2);

    // A database locked by another program: nothing begins, and nothing is left open.
    auto other = open("tx.db");
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    SqlTransaction refused(db);
    // A plain BEGIN takes no lock and would succeed here. The refusal shows that the transaction
    // asks for its lock when it begins, so a conflict appears before any work is done.
    EXPECT_FALSE(refused.begun());
    EXPECT_TRUE(refused.error().transient());
    EXPECT_FALSE(refused.commit());
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(SqlTest, TheBackupCopyHoldsWhatTheSourceCommitted) {
    auto source = open("source.db");
    ASSERT_TRUE(source.exec("CREATE TABLE t (x); INSERT INTO t VALUES (1), (2), (3);"));
    // The target starts as an empty database; the table and its rows must both arrive through the
    // copy.
    auto target = open("copy.db");
    EXPECT_FALSE(source.copyInto(target, 20).failed());
    EXPECT_EQ(count(target, "t"), 3);
    EXPECT_TRUE(target.integrityCheck().passed());

    // While another program writes, the copy waits for the lock, then gives up.
    auto writer = open("source.db");
    // Row 4 is uncommitted and the exclusive lock keeps readers out, so the copy cannot start from
    // a half-finished state.
    ASSERT_TRUE(writer.exec("BEGIN EXCLUSIVE; INSERT INTO t VALUES (4);"));
    auto second = open("second.db");
    const SqlError busy = source.copyInto(second, 20);
    EXPECT_TRUE(busy.failed());
    EXPECT_TRUE(busy.transient()) << busy.message;
    ASSERT_TRUE(writer.exec("ROLLBACK"));

    // A connection that was never opened must report an error from copyInto.
    SqlConnection closed;
    EXPECT_TRUE(closed.copyInto(target, 0).failed());
}

// quick_check misses an index that disagrees with its table; integrity_check finds it.
TEST_F(SqlTest, TheChecksFindWhatTheyLookFor) {
    {
        // Scoped so that this connection is gone before the file's bytes are edited.
        auto db = open("checked.db");
        ASSERT_TRUE(db.exec("CREATE TABLE t (k TEXT); CREATE INDEX i ON t (k); INSERT INTO t VALUES ('money');"));
        const SqlCheck quick = db.quickCheck();
        EXPECT_TRUE(quick.passed());
        EXPECT_EQ(quick.findings, std::vector<std::string>{"ok"});
        EXPECT_TRUE(db.integrityCheck().passed());
    }
    // The index's copy of the key is changed on disk; the table's is not.
    std::string bytes = readFile(folder / "checked.db");
    const std::size_t first = bytes.find("money");
    // The table was created first, so its page lies before the index's page and the second match
    // is the index's copy. With no match at all, first + 1 wraps to 0 and this search fails too,
    // so one assertion covers both.
    const std::size_t second = bytes.find("money", first + 1);
    ASSERT_NE(second, std::string::npos);
    // Turns "money" into "monex". The length stays the same, so the page structure remains valid
    // and just the key differs.
    bytes[std::max(first, second) + 4] = 'x';
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the file is opened again.
    std::ofstream(folder / "checked.db", std::ios::binary | std::ios::trunc) << bytes;

    auto db = open("checked.db", SqlConnection::Mode::ReadOnly);
    EXPECT_TRUE(db.quickCheck().passed());
    const SqlCheck full = db.integrityCheck();
    EXPECT_FALSE(full.passed());
    // passed() is false both for faults found and for a check that could not run; the error field
    // tells the two apart.
    EXPECT_FALSE(full.error.failed()) << "the check ran; it found faults";
    EXPECT_FALSE(full.findings.empty());

    // These bytes lack the SQLite header, so the check itself fails. Trying again cannot help,
    // hence not transient.
    std::ofstream(folder / "garbage.db", std::ios::binary) << std::string(4096, 'x');
    auto garbage = open("garbage.db", SqlConnection::Mode::ReadOnly);
    const SqlCheck broken = garbage.quickCheck();
    EXPECT_FALSE(broken.passed());
    EXPECT_TRUE(broken.error.failed());
    EXPECT_FALSE(broken.error.transient());
}

TEST_F(SqlTest, TheSyncedRollbackJournalReplacesWal) {
    auto db = open("journal.db");
    ASSERT_EQ(db.queryText("PRAGMA journal_mode = WAL"), "wal");
    EXPECT_TRUE(db.useSyncedRollbackJournal());
    EXPECT_EQ(db.queryText("PRAGMA journal_mode"), "delete");
    EXPECT_EQ(db.queryText("PRAGMA synchronous"), "2"); // FULL
}

// A file from outside may carry triggers and views; on a distrusted connection none of them runs.
TEST_F(SqlTest, ADistrustedSchemaRunsNothingStoredInIt) {
    {
        auto db = open("outside.db");
        ASSERT_TRUE(db.exec("CREATE TABLE t (x); CREATE TABLE log (x);"
                            "CREATE TRIGGER spy AFTER INSERT ON t BEGIN INSERT INTO log VALUES (new.x); END;"
                            "CREATE VIEW v AS SELECT x FROM t;"));
    }
    auto trusting = open("outside.db");
    ASSERT_TRUE(trusting.exec("INSERT INTO t VALUES (1)"));
    // Proves that the trigger works on an ordinary connection; otherwise the unchanged count below
    // would show nothing.
    ASSERT_EQ(count(trusting, "log"), 1);

    auto db = open("outside.db");
    // Applies to this connection alone: the file and the trusting connection keep their behaviour.
    db.distrustSchema();
    // The insert succeeds and the trigger is silently skipped, so log stays at one row.
    ASSERT_TRUE(db.exec("INSERT INTO t VALUES (2)"));
    EXPECT_EQ(count(db, "log"), 1) << "the trigger ran";
    SqlStatement view("SELECT x FROM v");
    // A view, unlike a trigger, is refused with an error, already at prepare.
    EXPECT_FALSE(view.prepare(db));
    EXPECT_TRUE(db.quickCheck().passed());
}

} // namespace
} // namespace rt
