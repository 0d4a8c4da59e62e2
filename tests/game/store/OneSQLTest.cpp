// The engine's files: the checked opening, recovery from the backup, the backup copy, the
// availability gate, the master database and the error screen.
#include <gtest/gtest.h>

#include <regex>

#include "StoreFixture.h"
#include "game/data/DatabaseFile.h"
#include "game/data/StoreErrorScreen.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"

namespace game::test {
namespace {

// Ways a save can be damaged. The last two are valid SQLite files that are no save of the
// store's: another program's tables, and a file with nothing but its first page.
enum class Damage { Header, Pages, ZeroLength, Foreign, Truncated, OtherSchema, VersionOnly };

// Puts the save, its backup and the master database into a chosen state on disk, opens the store,
// and checks the engine's flags, its error screen and the files themselves. Most damage tests
// start from saveWithOlderBackup(), then damage a file and set its age. The age decides the path:
// a bad save no newer than the backup is recovered silently, a newer one brings up the screen and
// waits for its button. The remaining tests follow the backup copy, the free-space gate, the query
// cursor and the screen's place on the stage.
class OneSQLTest : public StoreFixture {
protected:
    // The backup holds n = 1 and a day count of 37, the save n = 2; everything closed.
    void saveWithOlderBackup() {
        auto& so = open();
        so.data["n"] = 1;
        so.data["dayCount"] = 37;
        ASSERT_TRUE(so.flush());
        so.backupEXE();
        // No backupEXE() follows from here on, so the second flush reaches only the save and the
        // backup stays at n = 1.
        so.data["n"] = 2;
        so.data["filler"] = std::string(6000, 'f'); // a few pages, so that damage has room
        ASSERT_TRUE(so.flush());
        closeAll();
        backupBytes = readFile(backupFile());
    }
    // What the game does on a start: defaults into an empty save, a flush, the backup after the
    // first scene change.
    static void playAsTheGameStarts(MySqlLite& so) {
        // This default is what makes a wrongly accepted empty save dangerous: it would write 1
        // over the real 37, and the backup below would carry that into the backup too. The tests
        // look for 37 for this reason.
        if (!so.has("dayCount")) so.data["dayCount"] = 1;
        so.data["System.PlayTimeSec"] = 5;
        so.flush();
        so.backupEXE();
    }
    // Rewrites a closed database file in one of the ways above. Writing also renews the file's
    // time, so a test that needs an old save must call setAge() afterwards.
    static void damage(const fs::path& file, Damage how) {
        std::string bytes = readFile(file);
        switch (how) {
        // The first 100 bytes are SQLite's file header, so the file is no longer recognised as a
        // database.
        case Damage::Header: bytes.replace(0, 100, std::string(100, 'x')); break;
        case Damage::Pages:
            // Leaves the first 4096 bytes whole and spoils every seventh byte after them. The
            // header still looks right, and only a check of the content can find the damage.
            for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
            break;
        case Damage::ZeroLength: bytes.clear(); break;
        case Damage::Foreign: bytes = "money=120\nname=shop\n"; break;
        case Damage::Truncated: bytes.resize(bytes.size() / 2); break;
        case Damage::OtherSchema:
        case Damage::VersionOnly:
            // These two kinds are real databases, so SQLite makes them in a new file. The early
            // return keeps the old bytes, read above, from being written over it.
            fs::remove(file);
            sql(file, how == Damage::OtherSchema
                          ? "CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT); "
                            "INSERT INTO customers (name) VALUES ('a'), ('b');"
                          : "PRAGMA user_version = 1");
            return;
        }
        writeFile(file, bytes);
    }
    // Presses and releases at one point, 5 by 5 inside the node, through the stage's own dispatch.
    // Whatever lies on top there gets the click, which need not be the node passed in.
    void click(const std::shared_ptr<rt::Node>& node) {
        const rt::Vec2 at = node->localToGlobal({5, 5});
        rt::InputDispatcher input(stage());
        input.pointerDown(at);
        input.pointerUp(at);
    }
    const StoreErrorScreen& screen(MySqlLite& so) {
        // Throws when there is no screen, so the test fails with a message instead of crashing on
        // a null pointer.
        const StoreErrorScreen* s = so.engine().errorScreen();
        if (!s) throw std::runtime_error("no error screen");
        return *s;
    }

    // The backup as saveWithOlderBackup() left it, to compare byte by byte later.
    std::string backupBytes;
};

// The enum value is the index, so the names must stay in the order of the enum.
std::string damageName(const ::testing::TestParamInfo<Damage>& info) {
    static const char* const names[] = {"Header", "Pages", "ZeroLength", "Foreign", "Truncated", "OtherSchema",
                                        "VersionOnly"};
    return names[static_cast<int>(info.param)];
}

// Runs its tests once for each kind of damage, on top of the same helpers.
class DamagedSaveTest : public OneSQLTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSaveTest, IsRecoveredSilentlyFromABackupThatIsNotOlder) {
    saveWithOlderBackup();
    damage(dbFile(), GetParam());
    // Must come after the damage, which renewed the file's time. The save is now a minute old and
    // the backup counts as the newer one.
    setAge(dbFile(), -60);
    auto& so = open();
    EXPECT_EQ(so.engine().openErrFlg(), 0);
    EXPECT_EQ(so.engine().errorScreen(), nullptr);
    EXPECT_EQ(so.engine().autoRekabari(), 1);
    // The last flushed value, 2, is lost with the save; what returns is the backup's 1.
    EXPECT_EQ(so.get("n"), Value("1"));
    EXPECT_EQ(so.get("dayCount"), Value("37"));
    EXPECT_TRUE(logged("restored from its backup"));
    EXPECT_EQ(readFile(backupFile()), backupBytes);
    playAsTheGameStarts(so); // the statements were prepared again on the reopened connection
    // The backup was written again by the simulated start and still says 37, so the recovered
    // count was there before the defaults were applied.
    EXPECT_EQ(row("dayCount", backupFile())->value, "37");
    so.data["n"] = 3;
    EXPECT_TRUE(so.flush());
    EXPECT_EQ(restart().get("n"), Value("3"));
}

TEST_P(DamagedSaveTest, NewerThanTheBackupAsksAndNeverOverwritesTheBackup) {
    saveWithOlderBackup();
    // Now the backup is the older file. Restoring it would cost the player progress, so the engine
    // has to ask first.
    setAge(backupFile(), -60);
    damage(dbFile(), GetParam());
    const std::string damaged = readFile(dbFile());
    auto& so = open();
    EXPECT_EQ(so.engine().openErrFlg(), 4);
    EXPECT_TRUE(so.data.empty());
    EXPECT_FALSE(so.flush());
    // The game carries on behind the screen. Its flush and its backup must both do nothing in the
    // error state, or the only good copy would be replaced.
    playAsTheGameStarts(so);
    EXPECT_EQ(readFile(backupFile()), backupBytes);
    EXPECT_EQ(readFile(dbFile()), damaged) << "nothing is written into a save that is not the store's";

    const StoreErrorScreen& s = screen(so);
    EXPECT_TRUE(s.buttonShown());
    EXPECT_NE(s.message().find("エラーコード：2\u3000\tセーブデータの読み込みに失敗しました。"), std::string::npos);
    // The time depends on when the test runs, so only its form is checked.
    EXPECT_TRUE(std::regex_search(s.message(), std::regex("バックアップは  【\\d+年\\d+月\\d+日 \\d+時\\d+分\\d+秒】 まで")));

    click(s.button());
    EXPECT_EQ(s.message(), "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。");
    EXPECT_FALSE(s.buttonShown());
    // The press only puts the file back. The values are read by the next start, as the message
    // tells the player.
    auto& again = restart();
    EXPECT_EQ(again.get("n"), Value("1"));
    EXPECT_EQ(again.get("dayCount"), Value("37"));
}

// A new kind of damage needs an entry in the enum, in damageName() and in this list; without the
// last it is never run.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSaveTest,
                         ::testing::Values(Damage::Header, Damage::Pages, Damage::ZeroLength, Damage::Foreign,
                                           Damage::Truncated, Damage::OtherSchema, Damage::VersionOnly),
                         damageName);

TEST_F(OneSQLTest, ABadBackupIsNeitherUsedSilentlyNorByTheButton) {
    saveWithOlderBackup();
    damage(dbFile(), Damage::Header);
    damage(backupFile(), Damage::Foreign);
    // Makes the save the older file, so that the silent recovery is tried and has to turn the
    // backup down.
    setAge(dbFile(), -60);
    auto& so = open();
    ASSERT_EQ(so.engine().openErrFlg(), 4);
    const StoreErrorScreen& s = screen(so);
    EXPECT_TRUE(s.buttonShown()); // the one silent attempt failed: the player is asked
    // Taken after the opening and before the press, so the comparison below shows what the button
    // alone did.
    const std::string damaged = readFile(dbFile());
    click(s.button());
    EXPECT_EQ(s.message(), "バックアップデータから復旧できませんでした。");
    EXPECT_EQ(readFile(dbFile()), damaged);
    click(s.button()); // only the first press counts
    EXPECT_EQ(s.message(), "バックアップデータから復旧できませんでした。");
}

TEST_F(OneSQLTest, TheButtonCountsOnce) {
    saveWithOlderBackup();
    setAge(backupFile(), -60);
    damage(dbFile(), Damage::Header);
    auto& so = open();
    const auto button = screen(so).button();
    click(button);
    // The first press has restored the file. Damaging it again lets a second copy show itself: it
    // would bring back the header, which begins with "SQLite".
    damage(dbFile(), Damage::Header);
    click(button);
    EXPECT_NE(readFile(dbFile()).substr(0, 6), "SQLite"); // not copied a second time
}

// The file is sound and the table has the right name, so only a look at its columns can tell that
// it is not the store's.
TEST_F(OneSQLTest, ATableWithOtherColumnsIsNotTrusted) {
    sql(dbFile(), "CREATE TABLE etc_data_vantoro (k TEXT, v TEXT)");
    auto& so = open();
    EXPECT_EQ(so.engine().openErrFlg(), 4);
    EXPECT_TRUE(logged("other columns"));
}

// The first backup is taken once, when the first rows are in: a backup of a save without them,
// left alone by a kill during the next copy, would be a backup of nothing.
TEST_F(OneSQLTest, FirstStartTakesItsBackupOnceTheFirstRowsAreIn) {
    ASSERT_FALSE(fs::exists(backupFile()));
    auto& so = open();
    EXPECT_EQ(so.engine().firstFLg(), 1);
    EXPECT_FALSE(fs::exists(backupFile()));
    EXPECT_EQ(so.engine().backUpupdFlg(), 0);
    // An empty flush succeeds but does not count as the first rows, so no backup is taken yet.
    ASSERT_TRUE(so.flush()); // nothing to write yet
    EXPECT_FALSE(fs::exists(backupFile()));

    so.data["dayCount"] = 1;
    ASSERT_TRUE(so.flush());
    // An empty text means that no problem was found.
    EXPECT_EQ(DatabaseFile::problemOfFile(backupFile(), "etc_data_vantoro", DatabaseFile::Table::MustExist), "");
    EXPECT_EQ(row("dayCount", backupFile())->value, "1");
    EXPECT_EQ(so.engine().backUpupdFlg(), 0);
    // Remembered so that an unchanged time after the next flush proves that no second copy was
    // made.
    const auto copied = fs::last_write_time(backupFile());
    so.data["dayCount"] = 2;
    ASSERT_TRUE(so.flush());
    EXPECT_EQ(fs::last_write_time(backupFile()), copied) << "later flushes leave the backup to the scene change";
    EXPECT_EQ(so.engine().backUpupdFlg(), 1);
    for (const auto& line : logLines) EXPECT_EQ(line.find("@"), std::string::npos) << line; // nothing went wrong
    EXPECT_EQ(restart().engine().firstFLg(), 0);
}

// A start cut short before the first rows leaves a save and no backup: the next start is a
// first start again, never a lost save.
TEST_F(OneSQLTest, AStartCutShortBeforeTheFirstRowsIsAFirstStartAgain) {
    {
        // The engine is built without a store, so the file gets made but no row is ever written.
        // The end of the block closes it again.
        OneSQL engine("vantoro", *rt().findService<OneSQL::Options>());
        ASSERT_EQ(engine.openErrFlg(), 0);
        EXPECT_GT(fs::file_size(dbFile()), 0u);
    }
    EXPECT_FALSE(fs::exists(backupFile()));
    auto& so = open();
    EXPECT_EQ(so.engine().openErrFlg(), 0);
    EXPECT_EQ(so.engine().firstFLg(), 1);
}

// A failed first backup is not lost: the scene change's backup takes it.
TEST_F(OneSQLTest, AFailedFirstBackupIsTakenAtTheNextSceneChange) {
    auto& so = open();
    // A folder with something in it stands where the temporary copy should go, and it cannot be
    // replaced by a file.
    fs::create_directories(fs::path(backupFile()).concat(".tmp") / "x");
    so.data["dayCount"] = 1;
    // The rows are saved, so the flush answers true even though the backup after it failed.
    ASSERT_TRUE(so.flush());
    EXPECT_FALSE(fs::exists(backupFile()));
    EXPECT_TRUE(logged("the first backup failed"));
    fs::remove_all(fs::path(backupFile()).concat(".tmp"));
    so.backupEXE();
    EXPECT_EQ(row("dayCount", backupFile())->value, "1");
}

TEST_F(OneSQLTest, BackupIsACheckedCopyWithAFreshTime) {
    auto& so = open();
    so.data["n"] = 4;
    ASSERT_TRUE(so.flush()); // the first start's backup
    so.data["n"] = 5;
    ASSERT_TRUE(so.flush());
    // An hour old, so a time less than a minute ago can only come from the copy itself.
    setAge(backupFile(), -3600);
    so.backupEXE();
    EXPECT_EQ(so.engine().backUpupdFlg(), 0);
    const auto age = fs::file_time_type::clock::now() - fs::last_write_time(backupFile());
    EXPECT_LT(age, std::chrono::seconds(60));
    EXPECT_EQ(row("n", backupFile())->value, "5");
    EXPECT_FALSE(fs::exists(fs::path(backupFile()).concat(".tmp")));

    // Nothing written since: nothing copied.
    setAge(backupFile(), -3600);
    so.backupEXE();
    // The age is still near 3600 seconds. A needless copy would have brought it close to zero.
    EXPECT_GT(fs::file_time_type::clock::now() - fs::last_write_time(backupFile()), std::chrono::seconds(3000));
}

TEST_F(OneSQLTest, AFailedBackupIsTriedAgainAtTheNextCall) {
    auto& so = open();
    so.data["n"] = 4;
    ASSERT_TRUE(so.flush()); // the first start's backup
    so.data["n"] = 5;
    ASSERT_TRUE(so.flush());
    // A folder in the way of the temporary file makes the copy fail.
    fs::create_directories(fs::path(backupFile()).concat(".tmp") / "x");
    so.backupEXE();
    // The flag stays up after a failed copy, and that is what makes the next call try again.
    EXPECT_EQ(so.engine().backUpupdFlg(), 1);
    EXPECT_TRUE(logged("backup copy failed"));
    fs::remove_all(fs::path(backupFile()).concat(".tmp"));
    so.backupEXE();
    EXPECT_EQ(so.engine().backUpupdFlg(), 0);
    EXPECT_EQ(row("n", backupFile())->value, "5");
}

TEST_F(OneSQLTest, ADamagedDatabaseIsNeverCopied) {
    saveWithOlderBackup();
    damage(dbFile(), Damage::Pages);
    rt::SqlConnection source(dbFile(), rt::SqlConnection::Mode::ReadOnly, 0);
    const fs::path target = storage() / "copy.db";
    writeFile(target, "previous");
    // The answer is a problem text, empty on success. The old target must survive a failed copy,
    // and the temporary file must be gone.
    EXPECT_NE(DatabaseFile::copyTo(source, target, "etc_data_vantoro", 0), "");
    EXPECT_EQ(readFile(target), "previous");
    EXPECT_FALSE(fs::exists(fs::path(target).concat(".tmp")));
}

// The limit itself is enough: 49,999,999 bytes are refused and 50,000,000 pass. The space is
// looked at during the opening, so the second half needs a restart.
TEST_F(OneSQLTest, AvailabilityGateNeedsFiftyMillionBytes) {
    freeSpace = 49'999'999;
    auto& low = open();
    EXPECT_EQ(low.engine().openErrFlg(), 4);
    EXPECT_EQ(screen(low).message(),
              "空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：49,999,999 byte");
    EXPECT_FALSE(screen(low).buttonShown());
    EXPECT_FALSE(fs::exists(dbFile()));

    freeSpace = 50'000'000;
    auto& enough = restart();
    EXPECT_EQ(enough.engine().openErrFlg(), 0);
    EXPECT_TRUE(fs::exists(dbFile()));
}

TEST_F(OneSQLTest, MissingMasterIsMadeWhereTheInstallFolderAllowsIt) {
    const fs::path master = appDir() / "vantoroDB_Master.db";
    ASSERT_FALSE(fs::exists(master));
    auto& so = open();
    EXPECT_EQ(so.engine().openErrFlg(), 0);
    // An empty database passes here, although it has no table called "none".
    EXPECT_EQ(DatabaseFile::problemOfFile(master, "none"), "");
    so.selectActionMaster("SELECT count(*) AS n FROM sqlite_master");
    ValueMap row;
    ASSERT_TRUE(so.fetchRow(row));
    // A count comes from the query as a number, unlike the store's own values, which load as text.
    EXPECT_EQ(row["n"], Value(0));
}

TEST_F(OneSQLTest, NoMasterAndNoWayToMakeOneShowsTheMasterMessage) {
    // Without the folder the master can neither be read nor made. The save could be opened, yet
    // the store must still end in the error state with no data.
    fs::remove_all(appDir());
    auto& so = open();
    EXPECT_EQ(so.engine().openErrFlg(), 4);
    EXPECT_EQ(screen(so).message(), OneSQL::masterMessage(3));
    EXPECT_EQ(screen(so).message().rfind("<br> エラーコード：3\u3000マスターデータの読み込みに失敗しました。", 0), 0u);
    EXPECT_FALSE(screen(so).buttonShown());
    EXPECT_TRUE(so.data.empty());
}

TEST_F(OneSQLTest, RunnerCursorAndItsErrors) {
    auto& so = open();
    so.data["a"] = 1;
    so.data["b"] = 2;
    ASSERT_TRUE(so.flush());
    so.selectAction("SELECT key FROM etc_data_vantoro WHERE value >= ?1 ORDER BY key", {Value(1)});
    // The number of rows is known before the first one is fetched.
    EXPECT_EQ(so.getResultLength(), 2);
    ValueMap row;
    ASSERT_TRUE(so.fetchRow(row));
    EXPECT_EQ(row["key"], Value("a"));
    so.selectAction("SELECT key FROM etc_data_vantoro WHERE key = ?1", {Value("none")});
    EXPECT_EQ(so.getResultLength(), 0);
    EXPECT_FALSE(so.fetchRow(row));

    // SQLite's text goes into the screen's markup escaped.
    so.execute("SELECT <b>");
    ASSERT_EQ(so.engine().openErrFlg(), 4);
    const std::string& message = screen(so).message();
    EXPECT_EQ(message.rfind("SQLエラー<br>-------------------<br><br>1<br>", 0), 0u) << message;
    EXPECT_NE(message.find("&lt;"), std::string::npos);
    // SQLite's message quotes the character it stumbled over. A bare "<" between the quotes would
    // mean that the text went in unescaped.
    EXPECT_EQ(message.find("\"<\""), std::string::npos);
    EXPECT_EQ(so.getResultLength(), 0);
}

TEST_F(OneSQLTest, ScreenStaysOnTopAndSwallowsPresses) {
    int gameClicks = 0;
    auto game = rt::make<rt::Container>();
    game->graphics().beginFill(0);
    // Fills the area under the screen, so a press the panel let through would reach the game and
    // be counted.
    game->graphics().drawRect(0, 0, 640, 1120);
    game->addListener(rt::EventType::Click, [&](rt::Event&) { ++gameClicks; });
    stage().addChild(game);

    // Too little space is the quickest way to get an error screen.
    freeSpace = 1;
    auto& so = open();
    const auto& panel = screen(so).panel();
    EXPECT_EQ(stage().getChildAt(stage().numChildren() - 1), panel);
    stage().addChild(rt::make<rt::Container>()); // something the game adds later
    // The new child covers the panel until this tick, when the screen moves itself back to the end
    // of the child list, which is the top.
    tick();
    EXPECT_EQ(stage().getChildAt(stage().numChildren() - 1), panel);
    click(panel);
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(OneSQLTest, FileTimesAreWrittenInJapanese) {
    // The day and hour depend on the time zone of the machine, so the pattern leaves them open.
    // Months, days and times may have one digit, as they are not padded with zeros.
    EXPECT_TRUE(std::regex_match(OneSQL::fileDateToString(1'700'000'000'000),
                                 std::regex("20\\d\\d年\\d{1,2}月\\d{1,2}日 \\d{1,2}時\\d{1,2}分\\d{1,2}秒")));
}

} // namespace
} // namespace game::test
