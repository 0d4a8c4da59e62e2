/*
 * Runs TextFileManager against real files in the fixture's temporary folder and records what its
 * progress, completion and failure callbacks receive. A load starts one reader per requested name;
 * results arrive on later ticks, and the texts are handed over together once every reader has
 * succeeded. Callbacks have to be set before the ticks that deliver the reads. Most tests use the
 * fixture's inline reads, so a few ticks settle a load, while the pipe test switches to the
 * worker. The later tests cover failures, with the test's own callback, the default error panel,
 * or no handler.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LoaderFixture.h"
#include "game/data/DataFileErrorScreen.h"
#include "game/data/StoreErrorScreen.h"
#include "game/data/TextFileLoader.h"
#include "game/data/TextFileManager.h"
#include "game/shell/Main.h"
#include "runtime/backend/LaunchOptions.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"

namespace game::test {
namespace {

using Texts = TextFileManager::Texts;

// The name is part of the content, so a text delivered under the wrong name shows up in a
// comparison: a.txt holds "id\tname\n1\ta.txt\n".
std::string contentsOf(const std::string& name) { return "id\tname\n1\t" + name + "\n"; }

class TextFileManagerTest : public LoaderFixture {
protected:
    void writeAll(const std::vector<std::string>& names) {
        for (const auto& name : names) writeFile(name, contentsOf(name));
    }
    // Keeps the order of names, so comparing with a completion checks the request order as well as
    // the contents.
    static Texts expectedTexts(const std::vector<std::string>& names) {
        Texts t;
        for (const auto& name : names) t.emplace_back(name, contentsOf(name));
        return t;
    }
};

TEST_F(TextFileManagerTest, TwentyFilesReportProgressInOrderThenCompleteOnceInRequestOrder) {
    const auto& names = Main::dataFileNames();
    writeAll(names);
    // The third argument turns on the debug lines counted at the end of this test; the second
    // leaves line breaks as they are.
    TextFileManager manager("textfile/", false, true);
    std::vector<std::string> events; // progress and completion, interleaved as they came
    manager.setProgressCallback([&](int total, int loaded) {
        events.push_back(std::to_string(loaded) + "/" + std::to_string(total));
    });
    Texts received;
    manager.setCompletionCallback([&](const Texts& texts) {
        events.emplace_back("done");
        received = texts;
    });
    manager.load(names);
    EXPECT_TRUE(manager.loading());
    EXPECT_TRUE(events.empty()) << "nothing arrives inside load()";

    // received is filled only by the completion callback, so it serves as the sign that the load
    // has ended. This works because the list of names is not empty.
    ASSERT_TRUE(tickUntil([&] { return !received.empty(); }));
    // Further ticks give a wrongly repeated completion time to show up as a second "done" in
    // events.
    tick(3);
    std::vector<std::string> expected;
    for (int i = 1; i <= 20; ++i) expected.push_back(std::to_string(i) + "/20");
    expected.emplace_back("done");
    EXPECT_EQ(events, expected);
    EXPECT_EQ(received, expectedTexts(names));
    EXPECT_FALSE(manager.loading());
    EXPECT_FALSE(manager.failed());

    // The debug lines, with enableDebugLog on.
    EXPECT_EQ(countLogged("[TextFileManager] startLoadingFiles() @ ファイルの読み込みを開始。"), 1);
    EXPECT_EQ(countLogged("[TextFileLoader] completeListener()"), 20);
    // The first and last names of the list are paired with counts 1 and 20, which ties the logged
    // count to the order of the request.
    EXPECT_EQ(countLogged("[TextFileManager] fileLoadedCallback() @ 読み込み完了。fileName: AttackBonus.txt, loaded: 1/20"), 1);
    EXPECT_EQ(countLogged("[TextFileManager] fileLoadedCallback() @ 読み込み完了。fileName: SubScenarioList.txt, loaded: 20/20"),
              1);
}

TEST_F(TextFileManagerTest, DebugLinesStayOffByDefault) {
    writeAll({"a.txt"});
    TextFileManager manager;
    Record record;
    listen(manager, record);
    manager.load({"a.txt"});
    ASSERT_TRUE(tickUntil([&] { return !record.completions.empty(); }));
    EXPECT_EQ(countLogged("startLoadingFiles()"), 0);
    EXPECT_EQ(countLogged("completeListener()"), 0);
    EXPECT_EQ(countLogged("fileLoadedCallback()"), 0);
}

TEST_F(TextFileManagerTest, ALateFileHoldsTheCompletionAndTheCountsFollowArrivals) {
    // One worker reads one file after the other: a pipe in third place holds it and every
    // file behind it until the test writes into the pipe.
    useFileSystem(false);
    const std::vector<std::string> names{"a.txt", "b.txt", "late.txt", "d.txt"};
    writeAll({"a.txt", "b.txt", "d.txt"});
    const auto pipe = appDir / "textfile" / "late.txt";
    // Opening a named pipe for reading blocks until somebody opens it for writing, which is what
    // stalls the worker at late.txt.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    TextFileManager manager;
    Record record;
    listen(manager, record);
    manager.load(names);

    EXPECT_TRUE(tickUntil([&] { return record.progress.size() == 2; }));
    // Fifty more ticks with the pipe still held: d.txt must not be counted ahead of late.txt, so
    // progress stays at 2 of 4.
    tick(50);
    EXPECT_EQ(record.progress, (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}}));
    EXPECT_TRUE(record.completions.empty());
    EXPECT_TRUE(manager.loading());

    const int fd = ::open(pipe.c_str(), O_WRONLY); // waits for the reader
    ASSERT_GE(fd, 0);
    const std::string body = "late\r\n";
    // Six bytes fit into the pipe at once, so a single write takes them all. The close that
    // follows gives the worker its end of file; without it the read would not finish.
    EXPECT_EQ(::write(fd, body.data(), body.size()), static_cast<ssize_t>(body.size()));
    ::close(fd);

    ASSERT_TRUE(tickUntil([&] { return !record.completions.empty(); }));
    EXPECT_EQ(record.progress, (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}, {4, 3}, {4, 4}}));
    ASSERT_EQ(record.completions.size(), 1u);
    EXPECT_EQ(record.completions[0],
              (Texts{{"a.txt", contentsOf("a.txt")}, {"b.txt", contentsOf("b.txt")}, {"late.txt", "late\r\n"},
                     {"d.txt", contentsOf("d.txt")}}));
}

TEST_F(TextFileManagerTest, NameListsAndCallbacks) {
    writeAll({"a.txt", "b.txt"});
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool callbacks;
        std::vector<std::pair<int, int>> progress;
        // Number of name and text pairs expected in the completion; it is not looked at when
        // callbacks is false.
        std::size_t pairs;
    };
    const std::vector<Case> cases{
        {"a name given twice gets two readers", {"a.txt", "b.txt", "a.txt"}, true, {{3, 1}, {3, 2}, {3, 3}}, 3},
        // Mended: an empty list must not leave the manager loading for ever.
        {"an empty list completes on a later tick", {}, true, {}, 0},
        {"no callbacks: the load still ends", {"a.txt", "b.txt"}, false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextFileManager manager;
        Record record;
        if (c.callbacks) listen(manager, record);
        manager.load(c.names);
        // Holds for the empty list as well: the load counts as running until a tick ends it, so a
        // caller sees the same order of events whatever the length of the list.
        EXPECT_TRUE(manager.loading());
        EXPECT_TRUE(record.completions.empty());
        tick(3);
        EXPECT_FALSE(manager.loading());
        EXPECT_EQ(record.progress, c.progress);
        if (c.callbacks) {
            ASSERT_EQ(record.completions.size(), 1u);
            // Has to be an ASSERT, since the loop below indexes the pairs up to this size.
            ASSERT_EQ(record.completions[0].size(), c.pairs);
            for (std::size_t i = 0; i < c.pairs; ++i) EXPECT_EQ(record.completions[0][i].first, c.names[i]);
        }
        // The readers stay listed after the load has ended, one for each requested name, so the
        // repeated a.txt counts twice and the total is 3.
        EXPECT_EQ(manager.files().size(), c.names.size());
    }
}

TEST_F(TextFileManagerTest, ASecondLoadIsRefusedWhileOneRunsAndStartsAfreshAfterIt) {
    writeAll({"a.txt", "b.txt", "c.txt"});
    TextFileManager manager;
    Record record;
    listen(manager, record);
    manager.load({"a.txt", "b.txt"});
    // The refused request is dropped, not queued: after the ticks there is one completion, and it
    // holds only a.txt and b.txt.
    manager.load({"c.txt"});
    EXPECT_EQ(countLogged("[TextFileManager] <WARNING> startLoadingFiles() @ 既に読み込み処理が実行中です。"), 1);
    tick(3);
    ASSERT_EQ(record.completions.size(), 1u);
    EXPECT_EQ(record.completions[0], expectedTexts({"a.txt", "b.txt"}));

    // Changing a file between the loads shows that the second load reads the disk again instead of
    // handing out the earlier text.
    writeFile("a.txt", "changed\n");
    manager.load({"c.txt", "a.txt"});
    tick(3);
    ASSERT_EQ(record.completions.size(), 2u);
    EXPECT_EQ(record.completions[1], (Texts{{"c.txt", contentsOf("c.txt")}, {"a.txt", "changed\n"}}));
    // The second load counts from 1 of 2 again; carried-over counts would have continued with 3.
    EXPECT_EQ(record.progress, (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}, {2, 1}, {2, 2}}));
}

TEST_F(TextFileManagerTest, TheDebugResetLoadsAgainWithANewManagerAfterTheFirstWasDroppedInItsCompletion) {
    // As the root does: dispose and forget the manager inside its completion, later make a new one.
    writeAll(Main::dataFileNames());
    std::shared_ptr<TextFileManager> manager;
    std::vector<Texts> loads;
    const auto start = [&] {
        manager = std::make_shared<TextFileManager>();
        manager->setCompletionCallback([&](const Texts& texts) {
            // texts is a reference, so it is copied before dispose() and reset() let go of the
            // manager it came from.
            loads.push_back(texts);
            manager->dispose();
            // The test's only pointer is dropped while the manager is still inside its own
            // completion call, so the code returning from the callback must cope with its owner
            // having let go.
            manager.reset();
        });
        manager->load(Main::dataFileNames());
    };
    start();
    tick(3);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(manager, nullptr);
    writeFile("MapData.txt", "id\tarea\n1\tnew\n");
    start();
    tick(3);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1].size(), 20u);
    // Index 14 is the place of MapData.txt in Main::dataFileNames(), counted from zero. Reordering
    // that list means changing this index.
    EXPECT_EQ(loads[1][14], (std::pair<std::string, std::string>{"MapData.txt", "id\tarea\n1\tnew\n"}));
}

TEST_F(TextFileManagerTest, TextsPassUnchangedUnlessLineBreaksAreConverted) {
    // Covers each place where conversion acts or must not: with it on, the two leading breaks and
    // the end after "a", including its space, disappear, and the inner "\r\n" becomes "\n". The
    // two spaces after "name" stay.
    const std::string raw = "\r\n\r\nid\tname  \r\n1\ta \r\n\r\n";
    writeFile("a.txt", raw);
    for (const auto& [convert, expected] :
         std::vector<std::pair<bool, std::string>>{{false, raw}, {true, "id\tname  \n1\ta"}}) {
        TextFileManager manager("textfile/", convert);
        Record record;
        listen(manager, record);
        manager.load({"a.txt"});
        tick(2);
        ASSERT_EQ(record.completions.size(), 1u);
        EXPECT_EQ(record.completions[0][0].second, expected) << convert;
    }
}

TEST_F(TextFileManagerTest, TheFolderIsTheManagersAndNamesCannotLeaveIt) {
    // The file is put only into "other", so finding it shows that the manager's folder is used and
    // not the default one.
    writeFile("a.txt", "other folder\n", "other");
    // An empty folder name places the file directly in appDir, where "other/../secret.txt" would
    // lead. The file exists, so the expected failure comes from the name and not from a missing
    // file.
    writeFile("secret.txt", "outside\n", "");
    TextFileManager manager("other/");
    Record record;
    listen(manager, record);
    manager.load({"a.txt", "../secret.txt"});
    tick(3);
    // The total still counts the refused name, but the loaded count does not: 1 of 2 is the last
    // progress.
    EXPECT_EQ(record.progress, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(record.failures, std::vector<std::string>{"../secret.txt"});
    EXPECT_TRUE(record.completions.empty());
    EXPECT_EQ(*manager.files()[0].second->text, "other folder\n");
}

TEST_F(TextFileManagerTest, DisposeDropsReadsInFlightAndASecondDisposeDoesNothing) {
    writeAll({"a.txt", "b.txt"});
    TextFileManager manager;
    Record record;
    listen(manager, record);
    manager.load({"a.txt", "b.txt"});
    // No tick has run yet, so both reads have been requested but neither has been delivered.
    manager.dispose();
    EXPECT_TRUE(manager.disposed());
    EXPECT_TRUE(manager.files().empty());
    manager.dispose();
    tick(3);
    EXPECT_TRUE(record.progress.empty());
    EXPECT_TRUE(record.completions.empty());
    EXPECT_FALSE(manager.loading());
    manager.load({"a.txt"}); // a disposed manager is not used again
    tick(3);
    EXPECT_TRUE(record.completions.empty());
}

TEST_F(TextFileManagerTest, ProgressCallbackMayDisposeTheManager) {
    writeAll({"a.txt", "b.txt"});
    auto manager = std::make_unique<TextFileManager>();
    int progress = 0;
    bool completed = false;
    manager->setCompletionCallback([&](const Texts&) { completed = true; });
    // reset() destroys the manager at once, from within its own progress call. The arrival of
    // b.txt must then find nothing to report to, so progress stays at 1 and no completion follows.
    manager->setProgressCallback([&](int, int) {
        ++progress;
        manager->dispose();
        manager.reset();
    });
    manager->load({"a.txt", "b.txt"});
    tick(3);
    EXPECT_EQ(progress, 1);
    EXPECT_FALSE(completed);
}

// ---- failures (mended: a file that cannot be read, or is empty, must not hang the load with
// nothing shown)

TEST_F(TextFileManagerTest, AFailedFileIsLoggedReportedAndFailsTheLoad) {
    struct Case {
        const char* what;
        // Puts bad.txt into the state under test; for the missing file there is nothing to do.
        std::function<void(const std::filesystem::path& file)> plant;
        const char* reason; // part of the logged reason
    };
    // Two of the reasons are the operating system's own error texts. A file of nothing but white
    // space has bytes in it, yet must be refused with the same reason as one of zero length.
    const std::vector<Case> cases{
        {"missing", [](const std::filesystem::path&) {}, "No such file"},
        {"empty", [](const std::filesystem::path& file) { std::ofstream{file}; }, "empty"},
        {"blanks and line breaks only",
         [](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << "\r\n \n\t\n"; }, "empty"},
        {"unreadable (a folder)", [](const std::filesystem::path& file) { std::filesystem::create_directories(file); },
         "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, which may be a folder named bad.txt. writeAll makes
        // the folder again through writeFile.
        std::filesystem::remove_all(appDir / "textfile");
        writeAll({"a.txt", "c.txt"});
        c.plant(appDir / "textfile" / "bad.txt");
        // The counts below expect exactly one line per case, so lines from the case before have to
        // go.
        logLines.clear();
        TextFileManager manager;
        Record record;
        listen(manager, record);
        manager.load({"a.txt", "bad.txt", "c.txt"});
        tick(3);
        EXPECT_EQ(record.failures, std::vector<std::string>{"bad.txt"});
        // The failure in the middle does not stop c.txt, and it does not raise the loaded count
        // either: a.txt gives 1 of 3, c.txt 2 of 3.
        EXPECT_EQ(record.progress, (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}}));
        EXPECT_TRUE(record.completions.empty());
        EXPECT_FALSE(manager.loading()) << "no reader is waiting any more";
        EXPECT_TRUE(manager.failed());
        EXPECT_EQ(countLogged("[TextFileLoader] <ERROR> completeListener() @ 読み込み失敗。fileName: bad.txt ("), 1);
        // Exactly one line may contain the reason, so the reader logs it and the manager's own
        // line leaves it out.
        EXPECT_EQ(countLogged(c.reason), 1) << ::testing::PrintToString(logLines);
        EXPECT_EQ(countLogged("[TextFileManager] <ERROR> fileFailedCallback() @ 読み込み失敗。fileName: bad.txt, failed: 1/3"), 1);
        EXPECT_EQ(manager.errorScreen(), nullptr) << "a failure callback of its own replaces the screen";
        EXPECT_FALSE(rt().exitRequested());
        // Once everything settled, a new load may try again.
        std::filesystem::remove_all(appDir / "textfile" / "bad.txt");
        writeFile("bad.txt", "fixed\n");
        // The same manager is used again, so the earlier failure must neither block the new load
        // nor leak into its result: the completion holds bad.txt alone.
        manager.load({"bad.txt"});
        tick(2);
        ASSERT_EQ(record.completions.size(), 1u);
        EXPECT_EQ(record.completions[0], (Texts{{"bad.txt", "fixed\n"}}));
    }
}

TEST_F(TextFileManagerTest, ByDefaultAFailureShowsTheErrorPanelAndEndsTheProgramAfterTheNextTick) {
    writeAll({"a.txt", "c.txt"});
    writeFile("empty.txt", "");
    TextFileManager manager;
    Record record;
    // Only the completion callback is set here. listen() would also set a failure callback and so
    // replace the default handling that this test is about.
    manager.setCompletionCallback([&](const Texts& t) { record.completions.push_back(t); });
    manager.load({"a.txt", "missing.txt", "empty.txt", "c.txt"});
    // With inline reads a single tick delivers all four results, so both failures are known when
    // the message is checked.
    tick(); // the reads arrive
    const DataFileErrorScreen* screen = manager.errorScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(rt().exitRequested()) << "the panel is drawn at least once";
    // Both failed files are named; the panel is the top of the stage and takes every press.
    EXPECT_NE(screen->message().find("missing.txt"), std::string::npos) << screen->message();
    EXPECT_NE(screen->message().find("empty.txt"), std::string::npos) << screen->message();
    const auto& panel = screen->screen().panel();
    // The last child of the stage is drawn above its siblings, so this index shows that nothing
    // covers the panel.
    ASSERT_EQ(stage().getChildAt(stage().numChildren() - 1), panel);
    EXPECT_TRUE(panel->visible());
    rt::InputDispatcher input(stage());
    // The points run along a diagonal, with the middle one halfway between the others: 320 between
    // 5 and 635, 560 between 5 and 1115. Each press must land on the panel or a direct child of
    // it, not on something beneath.
    for (const rt::Vec2 at : {rt::Vec2{5, 5}, rt::Vec2{320, 560}, rt::Vec2{635, 1115}}) {
        const auto target = input.targetAt(at);
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target == panel || target->parent() == panel.get()) << at.x << "," << at.y;
    }
    EXPECT_NE(screen->screen().text()->text().find("missing.txt"), std::string::npos);

    // In this run the exit follows one tick after the panel appeared; the test below covers the
    // longer wait in a window.
    tick();
    EXPECT_TRUE(rt().exitRequested());
    EXPECT_EQ(rt().exitCode(), 1);
    EXPECT_TRUE(record.completions.empty());

    // Dropping the manager takes the panel down with it; the exit stays requested.
    manager.dispose();
    tick();
    EXPECT_TRUE(rt().exitRequested());
}

TEST_F(TextFileManagerTest, InAWindowThePanelStaysUpForAFewSecondsBeforeTheExit) {
    auto options = std::make_shared<rt::LaunchOptions>();
    // Replaces the launch options before the load, so that the error screen is created as it would
    // be in a window and picks the longer delay.
    options->headless = false;
    rt().setService(options);
    writeAll({"a.txt"});
    TextFileManager manager;
    manager.load({"a.txt", "missing.txt"});
    tick();
    ASSERT_NE(manager.errorScreen(), nullptr);
    const double shownAt = rt().ticker().tickTimeMs();
    // Stops checking 100 ms before the delay is over, because a tick begun close to the limit may
    // step past it and request the exit rightly. The five ticks after the loop have to cover what
    // is left, at most 100 ms.
    while (rt().ticker().tickTimeMs() - shownAt < DataFileErrorScreen::kWindowDelayMs - 100) {
        tick();
        ASSERT_FALSE(rt().exitRequested()) << "after " << rt().ticker().tickTimeMs() - shownAt << " ms";
    }
    tick(5);
    EXPECT_TRUE(rt().exitRequested());
    EXPECT_EQ(rt().exitCode(), 1);
}

TEST_F(TextFileManagerTest, TheContentCheckSeesEachTextAsReadAndFailsTheFilesItFindsAProblemIn) {
    // The leading blanks and the "\r\n" make the raw text differ from the converted one, so seen
    // tells which of the two the check was given.
    writeFile("a.txt", "  a\r\n");
    writeFile("bad.txt", "bad\n");
    TextFileManager manager("textfile/", true);
    Record record;
    listen(manager, record);
    std::vector<std::pair<std::string, std::string>> seen;
    manager.setContentCheck([&seen](const std::string& fileName, const std::string& text) {
        seen.emplace_back(fileName, text);
        // The returned string is the reason for refusal, and an empty one accepts the file.
        return fileName == "bad.txt" ? std::string("the header row is wrong") : std::string();
    });
    manager.load({"a.txt", "bad.txt"});
    tick(3);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"a.txt", "  a\r\n"}, {"bad.txt", "bad\n"}}))
        << "before the line-break conversion";
    EXPECT_EQ(record.failures, std::vector<std::string>{"bad.txt"});
    EXPECT_TRUE(record.completions.empty());
    EXPECT_EQ(countLogged("読み込み失敗。fileName: bad.txt (the header row is wrong)"), 1);
    ASSERT_EQ(manager.files().size(), 2u);
    EXPECT_FALSE(manager.files()[1].second->text.has_value()) << "a refused text is never handed on";

    // Without a check the same file loads, which shows that only the check had refused it.
    // Conversion is still on, so "bad\n" arrives as "bad".
    manager.setContentCheck(nullptr);
    manager.load({"bad.txt"});
    tick(2);
    ASSERT_EQ(record.completions.size(), 1u);
    EXPECT_EQ(record.completions[0], (Texts{{"bad.txt", "bad"}}));
}

TEST_F(TextFileManagerTest, WithoutAFailureHandlerAFailureIsOnlyLogged) {
    TextFileManager manager;
    // Passing null takes the default handler away, unlike not calling the setter at all, which
    // leaves the error panel in place.
    manager.setFailureCallback(nullptr);
    manager.load({"missing.txt"});
    tick(3);
    EXPECT_EQ(manager.errorScreen(), nullptr);
    EXPECT_FALSE(rt().exitRequested());
    EXPECT_EQ(countLogged("fileFailedCallback() @ 読み込み失敗。fileName: missing.txt"), 1);
}

} // namespace
} // namespace game::test
