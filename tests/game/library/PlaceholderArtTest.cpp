// The placeholder tool leaves every name that another library file beside its output draws, so
// a picture drawn by hand and a generated one never share a name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "support/UniqueTempDir.h"
#include "tools/placeholderart/LibraryNames.h"

namespace game::test {
namespace {

class PlaceholderArtTest : public ::testing::Test {
protected:
    PlaceholderArtTest() { std::filesystem::create_directories(folder); }
    ~PlaceholderArtTest() override {
        // The error_code overload reports a failed removal through ec instead of throwing, since
        // an exception leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line runs. An existing file is replaced.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    std::filesystem::path folder = ::test::uniqueTempDir("vantoro-placeholders");
};

TEST_F(PlaceholderArtTest, TheNamesOfTheOtherLibraryFilesAreTakenAndTheOutputsOwnAreNot) {
    write("hud.json", R"({"symbols": {"star_1": {"kind": "picture", "size": [4, 4]}, "Header": {}}})");
    write("cat.json", R"({"symbols": {"kuroneko_normal": {}}})");
    write("data-pictures.json", R"({"symbols": {"food_ODEN": {}, "kuroneko_normal": {}}})");
    write("notes.txt", "not a library file");
    // The output exists here too: food_ODEN stands only in it and must be missing from the result,
    // while kuroneko_normal stays taken because cat.json also draws it.
    const auto taken = placeholderart::namesDefinedBeside(folder / "data-pictures.json");
    EXPECT_EQ(taken, (std::set<std::string>{"Header", "kuroneko_normal", "star_1"}));
}

TEST_F(PlaceholderArtTest, AFileBesideThatIsNoLibraryFileStopsTheTool) {
    // A cut-off document, an array at the top, symbols as an array, and no symbols at all. Each
    // round overwrites broken.json, so one bad file is present at a time.
    for (const char* text : {"{\"symbols\": ", "[1, 2]", R"({"symbols": [1]})", R"({"pictures": {}})"}) {
        SCOPED_TRACE(text);
        write("broken.json", text);
        try {
            placeholderart::namesDefinedBeside(folder / "data-pictures.json");
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace game::test
