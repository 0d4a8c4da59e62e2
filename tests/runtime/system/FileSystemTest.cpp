/*
 * Runs the file layer against a real temporary folder: writes and copies that replace a file
 * through a temporary one, queries, and reads that finish on a worker thread. A fault hook makes a
 * chosen step of a write fail, so the tests can check what is left on disk. Asynchronous outcomes
 * go into the runtime's task queue, and their callbacks run when the test calls tick(). Each
 * callback is tied to the lifetime of an owner and is dropped once that owner is gone.
 */
#include "runtime/system/FileSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "support/RuntimeFixture.h"

namespace fs = std::filesystem;

namespace rt::test {
namespace {

class FileSystemTest : public RuntimeFixture {
protected:
    // The base class is built before this member and destroyed after it, so rt() can be used here.
    FileSystem files{rt().tasks()};
    TempFolder dir;

    // Sorted because directory iteration has no fixed order. A forgotten temporary file would show
    // up as an extra name.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FileSystemTest, WriteReplacesContentAndReadsBack) {
    const auto file = dir / "save.db";
    ASSERT_TRUE(files.write(file, "first"));
    // 15 = 6 for "second", 1 for the NUL, 8 for "with nul". Without the length the string would
    // end at the NUL.
    ASSERT_TRUE(files.write(file, std::string("second\0with nul", 15)));
    const auto back = files.read(file);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.value, std::string("second\0with nul", 15));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"save.db"}); // no temporary file left
}

// A failure at any step of a write must leave the old file intact and no temporary file behind.
TEST_F(FileSystemTest, FailedWriteKeepsOldContentAndLeavesNoTemporaryFile) {
    const auto file = dir / "save.db";
    ASSERT_TRUE(files.write(file, "old content"));
    for (const WriteStep step : {WriteStep::Create, WriteStep::Write, WriteStep::Sync, WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        fs::path seenTemp;
        // Returning true makes that step fail. The path is kept for the failing step alone, so an
        // empty seenTemp would mean that the hook was never asked about it.
        files.setFaultHook([&](WriteStep s, const fs::path& temp) {
            if (s == step) seenTemp = temp;
            return s == step;
        });
        const FileStatus status = files.write(file, "new content that must not appear");
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.error.find(file.string()), std::string::npos) << status.error;
        // The same folder means the same file system, which rename needs in order to swap the file
        // in one step.
        EXPECT_EQ(seenTemp.parent_path(), dir.path()); // the temporary file lives beside the target
        EXPECT_EQ(files.read(file).value, "old content");
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"save.db"});
        EXPECT_TRUE(logged("injected failure"));
    }
    // The last hook refers to step and seenTemp, which ended with the loop, so it must be removed
    // before the next write.
    files.setFaultHook({});
    EXPECT_TRUE(files.write(file, "new"));
    EXPECT_EQ(files.read(file).value, "new");
}

// Four ways to have no usable target: the parent is missing, the parent is a plain file, the file
// name is empty, and the folder refuses new files.
TEST_F(FileSystemTest, WriteIntoMissingOrBlockedFolderFailsCleanly) {
    ASSERT_TRUE(files.write(dir / "plain", "x"));
    // /proc refuses new files even to root, so it stands in for a read-only folder here.
    for (const fs::path& target : {dir / "missing" / "a.txt", dir / "plain" / "a.txt", dir.path() / "",
                                   fs::path("/proc/vantoro-system-test.txt")}) {
        SCOPED_TRACE(target.string());
        const FileStatus status = files.write(target, "data");
        EXPECT_FALSE(status.ok());
        EXPECT_FALSE(status.error.empty());
    }
    // Also shows that a failed write does not create the "missing" folder on its way.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"plain"});
}

TEST_F(FileSystemTest, WriteIntoReadOnlyFolderFails) {
    // For root the write would succeed and the test would fail for no good reason.
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    const auto locked = dir / "locked";
    fs::create_directory(locked);
    ASSERT_TRUE(files.write(locked / "a.txt", "old"));
    // a.txt itself remains writable. The write must fail because putting a new file in place needs
    // write permission on the folder.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(files.write(locked / "a.txt", "new"));
    // Restored so that the temporary folder can be deleted. The check above is an EXPECT, which
    // lets the test go on to this line even when it fails.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(files.read(locked / "a.txt").value, "old");
}

TEST_F(FileSystemTest, ReplacedFileKeepsItsPermissions) {
    const auto file = dir / "private.db";
    ASSERT_TRUE(files.write(file, "a"));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // A replacement by rename is a new file with permissions of its own, so the old ones must be
    // carried over.
    ASSERT_TRUE(files.write(file, "b"));
    ASSERT_TRUE(files.copy(file, file)); // a copy onto itself changes nothing
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(files.read(file).value, "b");
}

TEST_F(FileSystemTest, CopyReplacesTargetAtomically) {
    const auto from = dir / "db";
    const auto to = dir / "db_backup";
    ASSERT_TRUE(files.write(from, "current"));
    ASSERT_TRUE(files.write(to, "older"));

    // Fails at the last step, when the new content is already in the temporary file; the target
    // must still be the old one.
    files.setFaultHook([](WriteStep s, const fs::path&) { return s == WriteStep::Rename; });
    EXPECT_FALSE(files.copy(from, to));
    EXPECT_EQ(files.read(to).value, "older");
    files.setFaultHook({});

    ASSERT_TRUE(files.copy(from, to));
    EXPECT_EQ(files.read(to).value, "current");
    EXPECT_FALSE(files.copy(dir / "nope", to)); // a missing source leaves the target alone
    EXPECT_FALSE(files.copy(dir.path(), to));   // so does a folder
    EXPECT_EQ(files.read(to).value, "current");
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"db", "db_backup"}));
}

TEST_F(FileSystemTest, LargeCopyKeepsEveryByte) {
    // 307207 bytes: the odd size makes a copy in even-sized blocks end with a partial block.
    std::string big(300 * 1024 + 7, '\0');
    // The pattern repeats every 251 bytes, which does not line up with power-of-two blocks, so a
    // swapped or repeated block changes the content.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
    ASSERT_TRUE(files.write(dir / "big", big));
    ASSERT_TRUE(files.copy(dir / "big", dir / "big2"));
    EXPECT_EQ(files.read(dir / "big2").value, big);
    EXPECT_EQ(files.size(dir / "big2").value, big.size());
}

TEST_F(FileSystemTest, QueriesAndRemoval) {
    const auto file = dir / "a.txt";
    EXPECT_FALSE(files.exists(file));
    // For an absent file these calls report an error instead of a zero size or empty content.
    EXPECT_FALSE(files.size(file).ok());
    EXPECT_FALSE(files.modifiedMs(file).ok());
    EXPECT_FALSE(files.read(file).ok());

    const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    ASSERT_TRUE(files.write(file, "12345"));
    EXPECT_TRUE(files.exists(file));
    EXPECT_EQ(files.size(file).value, 5u);
    const auto mtime = files.modifiedMs(file);
    ASSERT_TRUE(mtime.ok());
    EXPECT_GE(mtime.value, before - 2000); // file-system timestamps may be coarse
    // The wide upper limit leaves room for a slow machine.
    EXPECT_LE(mtime.value, before + 60'000);
    EXPECT_FALSE(files.size(dir.path()).ok()); // a folder has no file size

    EXPECT_TRUE(files.remove(file));
    EXPECT_FALSE(files.exists(file));
    EXPECT_TRUE(files.remove(file)); // already gone is no error
    EXPECT_FALSE(files.read(dir.path()).ok());
}

TEST_F(FileSystemTest, CreateDirectoriesAndFreeSpace) {
    EXPECT_TRUE(files.createDirectories(dir / "a" / "b" / "c"));
    EXPECT_TRUE(files.createDirectories(dir / "a" / "b")); // existing is fine
    ASSERT_TRUE(files.write(dir / "f", "x"));
    // An existing path is accepted only if it is a folder; a plain file at the end or in the
    // middle of the path is an error.
    EXPECT_FALSE(files.createDirectories(dir / "f"));
    EXPECT_FALSE(files.createDirectories(dir / "f" / "g"));

    const auto free = files.freeSpace("/tmp");
    ASSERT_TRUE(free.ok()) << free.error;
    EXPECT_GT(free.value, 0u);
    const auto missing = files.freeSpace(dir / "no-such-folder");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("no-such-folder"), std::string::npos);
}

TEST_F(FileSystemTest, PlainFileNames) {
    // Dots are fine as part of a name; just "." and ".." as the whole name are refused below.
    for (const char* good : {"a.db", "vantoroDB.dbtmp", "..hidden", "a..b", "日本語.txt"}) {
        EXPECT_TRUE(isPlainFileName(good)) << good;
    }
    // Both kinds of slash are refused on every platform, as is a NUL, where a C call would cut the
    // name short. 256 characters is one more than the 255 bytes Linux allows. The list holds
    // std::string because a char pointer would lose what follows the NUL.
    for (const std::string& bad : {std::string(), std::string("."), std::string(".."), std::string("a/b"),
                                  std::string("/etc"), std::string("..\\x"), std::string("a\0b", 3),
                                  std::string(256, 'a')}) {
        EXPECT_FALSE(isPlainFileName(bad)) << bad;
    }
    EXPECT_EQ(childPath("/data", "a.db"), fs::path("/data/a.db"));
    // A name that is not plain gives no path at all, so a result always lies directly in the given
    // folder.
    EXPECT_EQ(childPath("/data", "../a.db"), std::nullopt);
}

// The read runs on a worker thread: tests wait for its outcome, under a deadline that only
// catches a hang.
class AsyncReadTest : public FileSystemTest {
protected:
    static constexpr auto kHang = std::chrono::seconds(60);

    // Callbacks run inside tick() on the test's own thread, so done() can read their variables
    // without a lock. At the deadline this returns without a word; the caller has to check the
    // result.
    void tickUntilDone(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + kHang;
        while (!done() && std::chrono::steady_clock::now() < limit) {
            tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Waits, without ticking, until the worker has handed in `count` outcomes.
    bool waitUntilPosted(std::size_t count) {
        const auto limit = std::chrono::steady_clock::now() + kHang;
        // Counts whatever is in the queue, not just reads, so it should be empty of other tasks at
        // the start.
        while (rt().tasks().size() < count) {
            if (std::chrono::steady_clock::now() >= limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(AsyncReadTest, CompletesOnALaterTickWithContentOrError) {
    ASSERT_TRUE(files.write(dir / "textfile.txt", "行1\t値"));
    // The int's value is unused; the pointer matters for its lifetime alone.
    auto owner = std::make_shared<int>(0);
    std::vector<FileValue<std::string>> results;
    files.readAsync(dir / "textfile.txt", owner, [&](FileValue<std::string> r) { results.push_back(std::move(r)); });
    files.readAsync(dir / "missing.txt", owner, [&](FileValue<std::string> r) { results.push_back(std::move(r)); });
    // The worker has finished both reads: their outcomes must still wait for a tick.
    ASSERT_TRUE(waitUntilPosted(2));
    EXPECT_TRUE(results.empty());

    tickUntilDone([&] { return results.size() == 2; });
    ASSERT_EQ(results.size(), 2u);
    // Index 0 must be the first request: the test expects outcomes in the order the reads were
    // asked for.
    EXPECT_TRUE(results[0].ok());
    EXPECT_EQ(results[0].value, "行1\t値");
    EXPECT_FALSE(results[1].ok());
    EXPECT_NE(results[1].error.find("missing.txt"), std::string::npos);
}

TEST_F(AsyncReadTest, InlineReadsArriveExactlyOnTheNextTick) {
    // With true the read needs no worker, so a single tick is enough and no waiting loop is used.
    // The callback still goes through the queue.
    FileSystem inlineFiles(rt().tasks(), true);
    ASSERT_TRUE(inlineFiles.write(dir / "a.txt", "x"));
    auto owner = std::make_shared<int>(0);
    int arrived = 0;
    // Adds 1 for a good read with the right content; a second callback would make it 2 and fail
    // the test.
    inlineFiles.readAsync(dir / "a.txt", owner, [&](FileValue<std::string> r) { arrived += r.ok() && r.value == "x"; });
    EXPECT_EQ(arrived, 0) << "never inside the call";
    tick();
    EXPECT_EQ(arrived, 1);
}

TEST_F(AsyncReadTest, NoCompletionOnceTheOwnerIsGone) {
    ASSERT_TRUE(files.write(dir / "a.txt", "x"));
    auto owner = std::make_shared<int>(0);
    auto other = std::make_shared<int>(0);
    bool ranForGone = false;
    bool ranForOther = false;
    files.readAsync(dir / "a.txt", owner, [&](FileValue<std::string>) { ranForGone = true; });
    // An empty weak pointer counts as an owner already gone, not as "no owner needed".
    files.readAsync(dir / "a.txt", std::weak_ptr<int>{}, [&](FileValue<std::string>) { ranForGone = true; });
    files.readAsync(dir / "a.txt", other, [&](FileValue<std::string>) { ranForOther = true; });
    // No tick has run yet, so the first callback cannot have run before its owner disappears.
    owner.reset();
    // The read for other was requested last, so with outcomes in order the two before it have had
    // their turn by then.
    tickUntilDone([&] { return ranForOther; });
    EXPECT_TRUE(ranForOther);
    EXPECT_FALSE(ranForGone);
}

TEST_F(AsyncReadTest, DestroyingTheFileSystemWithReadsPendingIsSafe) {
    ASSERT_TRUE(files.write(dir / "a.txt", "x"));
    auto owner = std::make_shared<int>(0);
    {
        FileSystem shortLived(rt().tasks());
        // Fifty reads make it likely that some are unfinished when the destructor runs. The owner
        // stays alive, so its lifetime does not stop these callbacks, and they capture nothing
        // that could dangle.
        for (int i = 0; i < 50; ++i) shortLived.readAsync(dir / "a.txt", owner, [](FileValue<std::string>) {});
    }
    tick(3); // completions that did arrive run harmlessly
}

} // namespace
} // namespace rt::test
