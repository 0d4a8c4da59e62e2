/*
 * Follows a single TextFileLoader from its constructor, which already starts the read, to one of
 * its ends: text delivered, read failed, or disposed beforehand. The callbacks write into locals
 * of the test, and ticking the runtime is what lets a read arrive. State is therefore checked
 * before the ticks as well as after them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LoaderFixture.h"
#include "game/data/TextFileLoader.h"

namespace game::test {
namespace {

class TextFileLoaderTest : public LoaderFixture {};

TEST_F(TextFileLoaderTest, ReadsOnALaterTickAndCallsBackOnce) {
    writeFile("a.txt", "id\r\n1\r\n");
    std::vector<std::pair<std::string, std::string>> calls;
    TextFileLoader reader("a.txt", [&](const std::string& name, const std::string& text) {
        calls.emplace_back(name, text);
    });
    // No tick has run since the constructor, so the reader must still be waiting even though the
    // fixture's reads are inline.
    EXPECT_TRUE(reader.pending());
    EXPECT_FALSE(reader.isLoaded);
    EXPECT_FALSE(reader.text.has_value());
    tick(3);
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, std::string>>{{"a.txt", "id\r\n1\r\n"}}));
    EXPECT_TRUE(reader.isLoaded);
    EXPECT_FALSE(reader.pending());
    EXPECT_EQ(reader.fileName, "a.txt");
    EXPECT_EQ(reader.text, "id\r\n1\r\n");
    EXPECT_EQ(reader.additionalCompletionHandler, nullptr) << "dropped after its one call";
}

TEST_F(TextFileLoaderTest, WithoutAFileServiceItStillReads) {
    // Tests and tools may run without the runtime's file service.
    rt().setService<rt::FileSystem>(nullptr);
    writeFile("a.txt", "x\n");
    std::string got;
    TextFileLoader reader("a.txt", [&](const std::string&, const std::string& text) { got = text; });
    EXPECT_NE(rt().findService<rt::FileSystem>(), nullptr) << "one is made for every later reader";
    // The fixture's inline service was removed above, so the test waits for the text instead of
    // counting on a fixed number of ticks.
    EXPECT_TRUE(tickUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, "x\n");
}

TEST_F(TextFileLoaderTest, ADisposedReaderIgnoresItsReadAndASecondDisposeDoesNothing) {
    writeFile("a.txt", "x\n");
    int calls = 0;
    // The success and failure callbacks raise the same counter, so a zero at the end shows that
    // neither of them ran.
    TextFileLoader reader(
        "a.txt", [&](const std::string&, const std::string&) { ++calls; }, "textfile/", false, false,
        [&](const std::string&, const std::string&) { ++calls; });
    // Disposal comes before the first tick, while the read is still under way; the ticks below
    // give its result a chance to arrive.
    reader.dispose();
    reader.dispose();
    EXPECT_TRUE(reader.disposed());
    EXPECT_TRUE(reader.fileName.empty());
    tick(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(reader.isLoaded);
}

TEST_F(TextFileLoaderTest, AFailureReachesOnlyTheFailureCallback) {
    int loaded = 0;
    std::vector<std::string> failures;
    TextFileLoader reader(
        "missing.txt", [&](const std::string&, const std::string&) { ++loaded; }, "textfile/", false, false,
        [&](const std::string& name, const std::string& reason) { failures.push_back(name + ": " + reason); });
    tick(3);
    EXPECT_EQ(loaded, 0);
    ASSERT_EQ(failures.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a prefix check.
    EXPECT_EQ(failures[0].rfind("missing.txt: ", 0), 0u) << failures[0];
    EXPECT_TRUE(reader.isFailed);
    EXPECT_FALSE(reader.isLoaded);
    EXPECT_FALSE(reader.pending());
    EXPECT_EQ(failures[0], "missing.txt: " + reader.error);
}

} // namespace
} // namespace game::test
