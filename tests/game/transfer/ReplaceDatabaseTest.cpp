// The engine's swap of a checked file over the save database.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TransferFixture.h"
#include "game/data/DownloadedSave.h"

namespace game::test {
namespace {

class ReplaceDatabaseTest : public TransferFixture {};

// One case fails before the database is touched, the other after the new file is already in place,
// so the second also exercises putting the old save back. Both must end with the same bytes, an
// open writing connection and no imported row.
TEST_F(ReplaceDatabaseTest, AFailedSwapLeavesTheStoreOnItsOwnSave) {
    struct Case {
        const char* name;
        bool blockCopy;
        std::string failure;
    };
    const std::vector<Case> cases = {
        {"copy blocked", true, "copy: "},
        {"swapped file fails its check", false, "the swapped file fails its check: bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeAll();
        fs::remove_all(storage());
        fs::create_directories(storage());
        auto& so = open();
        so.set("mine", Value("yes"));
        ASSERT_TRUE(so.flush());
        // "during" is missing from this backup, so a failed swap that restored the save from the
        // backup would lose that row and fail the byte comparison.
        ASSERT_TRUE(so.engine().backupEXE());
        // Written after the last backup, as while the server's check is out.
        so.set("during", Value(2));
        ASSERT_TRUE(so.flush());
        const std::string before = readFile(dbFile());
        const fs::path incoming = fs::path(dbFile()).concat(".incoming");
        if (c.blockCopy) fs::create_directories(incoming / "blocked");
        const fs::path source = storage() / "source.db";
        writeFile(source, saveBytes({{"savekey", "K"}, {"theirs", "1"}}));

        const std::string failure =
            so.engine().replaceDatabase(source, [&](const fs::path&) { return std::string("bad"); });
        // Searching backwards from position 0 tests for a prefix, so any text after "copy: " is
        // accepted.
        EXPECT_EQ(failure.rfind(c.failure, 0), 0u) << failure;
        // In the blocked case the test's own folder still sits at this path.
        if (!c.blockCopy) {
            EXPECT_FALSE(fs::exists(incoming));
        }
        EXPECT_TRUE(readFile(dbFile()) == before) << "the database is not as it was";
        EXPECT_FALSE(fs::exists(fs::path(dbFile()).concat(".previous")));
        fs::remove_all(incoming);
        EXPECT_TRUE(so.engine().writeOpen());
        so.set("after", Value(1));
        EXPECT_TRUE(so.flush());
        EXPECT_EQ(row("mine")->value, "yes");
        EXPECT_EQ(row("during")->value, "2");
        EXPECT_FALSE(row("theirs").has_value());
    }
}

TEST_F(ReplaceDatabaseTest, ASwapClosesTheConnectionsAndLeavesNoJournalBehind) {
    auto& so = open();
    so.set("mine", Value("yes"));
    ASSERT_TRUE(so.flush());
    const fs::path source = storage() / "source.db";
    const std::string bytes = saveBytes({{"savekey", "K"}, {"theirs", "1"}});
    writeFile(source, bytes);
    // SQLite pairs a journal with its database by file name, so one left over from the old save
    // would be taken to belong to the new one.
    writeFile(fs::path(dbFile()).concat("-journal"), "stale");
    writeFile(fs::path(dbFile()).concat(".previous"), "stale");
    for (const char* journal : {".incoming-journal", ".incoming-wal"}) writeFile(fs::path(dbFile()).concat(journal), "stale");

    std::vector<fs::path> checked;
    // An empty string means no problem, so the real check with the matching key lets the swap
    // through, while the list records each call.
    const std::string failure = so.engine().replaceDatabase(source, [&](const fs::path& file) {
        checked.push_back(file);
        return DownloadedSave::problemOf(file, "vantoro", "K");
    });
    EXPECT_EQ(failure, "");
    // Once, on the swapped file: the source was checked before it was handed over.
    EXPECT_EQ(checked, std::vector<fs::path>{dbFile()});
    // Unlike after a failed swap, the writing connection stays closed, and the file remains byte
    // for byte what was handed over until the restart opens it.
    EXPECT_FALSE(so.engine().writeOpen());
    EXPECT_FALSE(fs::exists(fs::path(dbFile()).concat("-journal")));
    EXPECT_FALSE(fs::exists(fs::path(dbFile()).concat(".incoming")));
    EXPECT_FALSE(fs::exists(fs::path(dbFile()).concat(".previous")));
    EXPECT_FALSE(fs::exists(fs::path(dbFile()).concat(".incoming-journal")));
    EXPECT_FALSE(fs::exists(fs::path(dbFile()).concat(".incoming-wal")));
    EXPECT_EQ(readFile(dbFile()), bytes);
    EXPECT_EQ(restart().get("theirs").toString(), "1");
}

} // namespace
} // namespace game::test
