// The store over a real database file: load, the diff flush and when it refuses.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "game/data/StoreErrorScreen.h"

namespace game::test {
namespace {

using Kind = Value::Kind;

// Writes values into a store over a real database file, flushes, and checks what arrived through
// the table rows or through a restarted store. A flush compares data with dataLast(), the state of
// the last completed flush, and writes the differences; backUpupdFlg() then tells whether a backup
// is due. The later tests make flush() answer false. Some failures put the engine into error state
// 4 with a screen, while a locked database leaves it usable, and in both cases dataLast() must
// stay as it was.
class MySqlLiteTest : public StoreFixture {};

// Plain numbers come back as text, alone or inside a list: 12 returns as "12". Booleans keep their
// kind, and so do the typed vectors, whose kind is stored in the row's type column.
TEST_F(MySqlLiteTest, EveryKindOfValueSurvivesARestart) {
    auto& so = open();
    so.data["int"] = 12;
    // This number needs all 17 significant digits. A shorter text form would read back as 0.3 and
    // fail the exact comparison.
    so.data["real"] = 0.30000000000000004;
    so.data["text"] = "あいう";
    so.data["flag"] = true;
    so.data["list"] = Value::list({1, "a", false});
    so.data["rows"] = Value::list({Value::list({1, 2}), Value::list()});
    so.data["vi"] = Value::intVector({3, 0, 7});
    // Above 2147483647, the largest signed 32-bit value, so it survives only if it is read back as
    // unsigned.
    so.data["vui"] = Value::uintVector({4000000000u});
    so.data["vn"] = Value::numberVector({0.1, -2.5});
    // The null element must stay apart from a text, so both are put into one string vector.
    so.data["vs"] = Value::vector(Kind::VecString, {"x", Value(nullptr)});
    so.data["vb"] = Value::boolVector({true, false});
    so.data["vvi"] = Value::vector(Kind::VecVecInt, {Value::intVector({1}), Value::intVector({2, 3})});
    so.data["vvs"] = Value::vector(Kind::VecVecString, {Value::stringVector({"a", "b"})});
    ASSERT_TRUE(so.flush());

    auto& again = restart();
    EXPECT_EQ(again.get("int"), Value("12"));
    EXPECT_EQ(again.get("real").toNumber(), 0.30000000000000004);
    EXPECT_EQ(again.get("text"), Value("あいう"));
    EXPECT_EQ(again.get("flag"), Value(true));
    EXPECT_EQ(again.get("list"), Value::list({"1", "a", false}));
    EXPECT_EQ(again.get("rows"), Value::list({Value::list({"1", "2"}), Value::list()}));
    EXPECT_EQ(again.get("vi"), Value::intVector({3, 0, 7}));
    EXPECT_EQ(again.get("vui"), Value::uintVector({4000000000u}));
    EXPECT_EQ(again.get("vn"), Value::numberVector({0.1, -2.5}));
    EXPECT_EQ(again.get("vs"), Value::vector(Kind::VecString, {"x", Value(nullptr)}));
    EXPECT_EQ(again.get("vb"), Value::boolVector({true, false}));
    EXPECT_EQ(again.get("vvi"), Value::vector(Kind::VecVecInt, {Value::intVector({1}), Value::intVector({2, 3})}));
    EXPECT_EQ(again.get("vvs").at(0), Value::stringVector({"a", "b"}));
    EXPECT_EQ(row("vvi")->type, "VVI");
    EXPECT_EQ(row("int")->value, "12");
    EXPECT_EQ(row("flag")->value, "true");
}

TEST_F(MySqlLiteTest, FlushWritesOnlyTheKeysThatChanged) {
    auto& so = open();
    so.data["money"] = 120;
    so.data["name"] = "shop";
    so.data["counts"] = Value::intVector({1, 2, 3});
    ASSERT_TRUE(so.flush());
    EXPECT_EQ(so.engine().backUpupdFlg(), 0); // the first start's backup holds them already

    // Another program marks the rows; a row the flush rewrites loses its mark.
    sql(dbFile(), "UPDATE etc_data_vantoro SET value = 'mark' WHERE key IN ('money', 'name', 'counts')");
    // The change happens inside the stored vector, without a new assignment to the key. The flush
    // can only notice it if dataLast() keeps a copy that does not change along with data.
    so.data["counts"].set(1, 5); // changed in place
    ASSERT_TRUE(so.flush());
    EXPECT_EQ(row("money")->value, "mark");
    EXPECT_EQ(row("name")->value, "mark");
    // A vector is stored with one element per line, each ended by a line break, and the whole row
    // is rewritten even if one element changed.
    EXPECT_EQ(row("counts")->value, "1\n5\n3\n");
    EXPECT_EQ(so.engine().backUpupdFlg(), 1);

    // Nothing changed: nothing written, and no backup is due.
    so.backupEXE();
    sql(dbFile(), "UPDATE etc_data_vantoro SET value = 'mark'");
    // Having nothing to write counts as success. The mark below is still in place because no row
    // was touched.
    ASSERT_TRUE(so.flush());
    EXPECT_EQ(row("counts")->value, "mark");
    EXPECT_EQ(so.engine().backUpupdFlg(), 0);
}

TEST_F(MySqlLiteTest, ValuesThatReadBackAsTextAreNotWrittenAgain) {
    auto& so = open();
    so.data["n"] = 12;
    so.data["f"] = false;
    so.data["list"] = Value::list({1, 2});
    ASSERT_TRUE(so.flush());
    // The restart matters: dataLast() now comes from the table's texts and no longer from the
    // numbers set above.
    auto& again = restart();
    again.data["n"] = 12;     // "12" in the table: the same value
    again.data["f"] = false;  // a Boolean again
    again.data["list"] = Value::list({1, 2}); // texts in the table, numbers now: written once
    ASSERT_TRUE(again.flush());
    EXPECT_EQ(again.engine().backUpupdFlg(), 1);
    // Puts the flag back to 0, so that a 0 after the next flush proves that nothing was written a
    // second time.
    again.backupEXE();
    ASSERT_TRUE(again.flush());
    EXPECT_EQ(again.engine().backUpupdFlg(), 0);
}

TEST_F(MySqlLiteTest, NullDeletesTheRowAndARemovedKeyComesBack) {
    auto& so = open();
    so.data["gone"] = 1;
    so.data["kept"] = 2;
    ASSERT_TRUE(so.flush());
    // Null and erase differ. Null asks for the row to be deleted, while a key that is merely
    // missing from data leaves its row alone, so it returns at the next start.
    so.data["gone"] = nullptr;
    so.data.erase("kept");
    ASSERT_TRUE(so.flush());
    EXPECT_FALSE(row("gone").has_value());
    EXPECT_TRUE(row("kept").has_value());
    auto& again = restart();
    EXPECT_FALSE(again.has("gone"));
    EXPECT_EQ(again.get("kept"), Value("2"));
    // Set again after the delete: inserted anew.
    again.data["gone"] = "back";
    ASSERT_TRUE(again.flush());
    EXPECT_EQ(row("gone")->value, "back");
}

// NaN is not equal to itself, so a list holding one would look changed at each flush. The flush
// replaces NaN and undefined elements with empty texts in the live data as well, and the second
// flush finds nothing to do.
TEST_F(MySqlLiteTest, NanAndUndefinedElementsAreNormalisedOnce) {
    auto& so = open();
    so.data["list"] = Value::list({Value(), std::numeric_limits<double>::quiet_NaN(), 1});
    ASSERT_TRUE(so.flush());
    EXPECT_EQ(so.get("list"), Value::list({"", "", 1}));
    so.backupEXE();
    ASSERT_TRUE(so.flush());
    EXPECT_EQ(so.engine().backUpupdFlg(), 0);
}

TEST_F(MySqlLiteTest, AnUnknownTypeCodeLoadsAsText) {
    open().data["x"] = 1;
    // open() hands back the store that is already open, so this flushes the value set through the
    // call above.
    ASSERT_TRUE(open().flush());
    // Closed first, so that the next open() has to load the row that is inserted from outside.
    closeAll();
    sql(dbFile(), "INSERT INTO etc_data_vantoro (key, value, type) VALUES ('odd', 'a\nb', 'XYZ')");
    auto& so = open();
    // The text is kept whole, line break included, and is not split into elements as a vector's
    // text would be.
    EXPECT_EQ(so.get("odd"), Value("a\nb"));
    EXPECT_EQ(so.dataLast().at("odd"), Value("a\nb"));
    EXPECT_TRUE(logged("unknown type code \"XYZ\""));
    EXPECT_EQ(so.engine().openErrFlg(), 0);
}

// Stores are kept by prefix: asking again for the same one gives the same object. getInstance() is
// null until the first getLocal() and then gives that first store.
TEST_F(MySqlLiteTest, OneStorePerPrefix) {
    EXPECT_EQ(MySqlLite::getInstance(), nullptr);
    auto a = MySqlLite::getLocal("vantoro");
    EXPECT_EQ(MySqlLite::getLocal("vantoro"), a);
    EXPECT_EQ(MySqlLite::getInstance(), a);
    auto other = MySqlLite::getLocal("other");
    EXPECT_NE(other, a);
    // The engine is the first prefix's: the other table lives in the same file.
    other->data["k"] = 1;
    ASSERT_TRUE(other->flush());
    EXPECT_TRUE(fs::exists(storage() / "vantoroDB.db"));
    EXPECT_FALSE(fs::exists(storage() / "otherDB.db"));
}

// ---- when flush() answers false

TEST_F(MySqlLiteTest, RefusesAfterAnImport) {
    auto& so = open();
    so.torikomiSaikidou = true;
    so.data["x"] = 1;
    EXPECT_FALSE(so.flush());
    EXPECT_FALSE(row("x").has_value());
    // The refused value is not noted as written, so the store does not take it for saved.
    EXPECT_TRUE(so.dataLast().empty());
}

TEST_F(MySqlLiteTest, RefusesWithoutAConnection) {
    auto& so = open();
    so._close();
    so.data["x"] = 1;
    EXPECT_FALSE(so.flush());
    so._open();
    // The value set while the connection was closed is still pending and goes out with this flush.
    EXPECT_TRUE(so.flush());
    EXPECT_EQ(row("x")->value, "1");
}

TEST_F(MySqlLiteTest, RefusesInTheErrorState) {
    freeSpace = 10; // the gate stops the engine before it opens anything
    auto& so = open();
    EXPECT_EQ(so.engine().openErrFlg(), 4);
    EXPECT_TRUE(so.data.empty());
    so.data["x"] = 1;
    EXPECT_FALSE(so.flush());
    // The refusal comes before any file is made, so a start without enough space leaves nothing
    // behind.
    EXPECT_FALSE(fs::exists(dbFile()));
}

// A full disk fails the transaction: it is rolled back, the screen is shown, and what the last
// completed flush wrote stays on disk.
TEST_F(MySqlLiteTest, FullDiskRollsBackAndShowsTheWriteFailure) {
    freeSpace = 1234567890;
    auto& so = open();
    so.data["kept"] = "first";
    ASSERT_TRUE(so.flush());
    // SQLite does not set this limit below the present size of the file, so the pages already
    // there stay usable and only growth fails.
    so.execute("PRAGMA max_page_count = 2"); // the file cannot grow any more
    so.data["kept"] = "second";
    // About 100,000 bytes of new text, more than the existing pages can take in.
    for (int i = 0; i < 200; ++i) so.data["big" + std::to_string(i)] = std::string(500, 'x');
    EXPECT_FALSE(so.flush());
    // dataLast() must match the disk after the rollback. If it took over the new values, they
    // would pass for saved.
    EXPECT_EQ(so.dataLast().at("kept"), Value("first"));
    EXPECT_EQ(so.dataLast().count("big0"), 0u);
    EXPECT_EQ(so.engine().openErrFlg(), 4);
    ASSERT_NE(so.engine().errorScreen(), nullptr);
    EXPECT_EQ(so.engine().errorScreen()->message(), OneSQL::writeFailureMessage(1234567890));
    // The free space the fixture reported appears in the message with its thousands separated.
    EXPECT_NE(so.engine().errorScreen()->message().find("1,234,567,890 byte"), std::string::npos);
    EXPECT_FALSE(so.flush()); // the error state
    EXPECT_EQ(row("kept")->value, "first");
    EXPECT_FALSE(row("big0").has_value());
    EXPECT_EQ(restart().get("kept"), Value("first"));
}

TEST_F(MySqlLiteTest, ReadOnlyDatabaseShowsTheWriteFailure) {
    auto& so = open();
    so.data["kept"] = 1;
    ASSERT_TRUE(so.flush());
    so.execute("PRAGMA query_only = 1"); // as a file the system will not let us write
    so.data["kept"] = 2;
    EXPECT_FALSE(so.flush());
    EXPECT_EQ(so.engine().openErrFlg(), 4);
    // rfind with position 0 only matches at the start, so this checks how the message begins.
    EXPECT_EQ(so.engine().errorScreen()->message().rfind("データの書き込みに失敗しました。", 0), 0u);
    EXPECT_EQ(row("kept")->value, "1");
}

TEST_F(MySqlLiteTest, ReadOnlyFileShowsTheWriteFailure) {
    if (::geteuid() == 0) GTEST_SKIP() << "file modes do not stop root";
    open().data["kept"] = 1;
    ASSERT_TRUE(open().flush());
    // File modes are checked when a file is opened. A connection left open would keep its right to
    // write, and the flush would not fail.
    closeAll();
    fs::permissions(dbFile(), fs::perms::owner_read);
    auto& so = open();
    // Loading works from a file that cannot be written; the failure only shows at the flush.
    EXPECT_EQ(so.get("kept"), Value("1"));
    so.data["kept"] = 2;
    EXPECT_FALSE(so.flush());
    EXPECT_EQ(so.engine().openErrFlg(), 4);
    fs::permissions(dbFile(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(row("kept")->value, "1");
}

// Another program holding the lock is waited for (the busy time-out), then the flush gives up
// quietly: no screen, nothing lost, and the next flush writes.
TEST_F(MySqlLiteTest, BusyDatabaseIsRetriedThenFailsCleanly) {
    auto& so = open();
    so.data["a"] = 1;
    ASSERT_TRUE(so.flush());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &other), SQLITE_OK);
    // Holds the write lock from a second connection until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    so.data["a"] = 2;
    // The busy time-out runs in real time, not on the fixture's virtual clock, so it is measured
    // with the system's steady clock.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(so.flush());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90)); // waited
    EXPECT_EQ(so.engine().openErrFlg(), 0);
    EXPECT_EQ(so.engine().errorScreen(), nullptr);
    EXPECT_EQ(so.engine().flushFlg(), 0);
    // Still the old value, so the next flush sees 2 as a change and writes it.
    EXPECT_EQ(so.dataLast().at("a"), Value(1));
    EXPECT_TRUE(logged("stayed busy"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(so.flush());
    EXPECT_EQ(row("a")->value, "2");
}

TEST_F(MySqlLiteTest, TransferCallsAnswerFailureOnALaterTick) {
    auto& so = open();
    int sent = -1, cancelled = -1, imported = -1;
    so.sendSaveData([&](int ok, const std::string&, const std::string&) { sent = ok; });
    so.sendSaveCan("k", "i", [&](int ok) { cancelled = ok; });
    so.getSaveData("k", "i", [&](int ok) { imported = ok; });
    // -1 means that no answer has come yet. An answer within the call would already have made it
    // 0.
    EXPECT_EQ(sent, -1);
    tick(2);
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(imported, 0);
}

} // namespace
} // namespace game::test
