/*
 * Loads clip libraries from folders, files and text, and checks the resulting records or the exact
 * place named in the errors. Valid data is followed down to its tracks and keys. Invalid data
 * comes mostly from a table of small library texts, each run as its own test through
 * BadLibraryTest. The last tests cover what happens after a failed load: symbols that were read
 * stay in the library, and later loads check them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibraryFixture.h"
#include "runtime/display/Clip.h"

namespace rt::test {
namespace {

class LoadTest : public LibraryFixture {};

TEST_F(LoadTest, FolderLoadsEveryFileIntoOneLibrary) {
    const auto result = lib->loadFolder(clipData() / "full", clipData() / "art");
    ASSERT_TRUE(result.ok()) << errorsOf(result);
    // The counts are totals for the folder, so a symbol added to either file changes the second
    // number.
    EXPECT_EQ(result.files, 2);
    EXPECT_EQ(result.symbols, 9);
    const SymbolRecord* cut = lib->symbol("カットイン営業開始_298");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->file, "full/main.json");
    EXPECT_EQ(cut->timeline.className, "CutIn");
    // Fatal because the tracks are indexed next. They keep the order of the file, which is why
    // "mover" is found at index 1.
    ASSERT_EQ(cut->timeline.tracks.size(), 5u);
    const ChildTrack& mover = cut->timeline.tracks[1];
    EXPECT_EQ(mover.instanceName, "mover");
    EXPECT_EQ(mover.firstFrame, 1);
    EXPECT_EQ(mover.lastFrame, 5);
    // Two keys span the track from frame 1 to frame 5. The tween flag sits on the key where the
    // motion starts, and childFrame on the key where the child clip comes to rest.
    ASSERT_EQ(mover.keys.size(), 2u);
    EXPECT_TRUE(mover.keys[0].tween);
    EXPECT_EQ(mover.keys[1].childFrame, 2);
    // A track without frames lasts the whole clip.
    EXPECT_EQ(cut->timeline.tracks[0].lastFrame, 10);
    // No builder for "text" is registered in this test. The record still keeps the kind as it was
    // written, and the load counts as successful.
    EXPECT_EQ(lib->symbol("Field")->kind, "text");
    // Both lookups give the same pointer, so a class and its symbol share one timeline and not two
    // copies.
    EXPECT_EQ(lib->timelineOfClass("CutIn"), lib->timelineOf("カットイン営業開始_298"));
}

TEST_F(LoadTest, DuplicateSymbolsAcrossFilesAndBrokenFilesAreReportedTheRestLoads) {
    const auto result = lib->loadFolder(clipData() / "dup", clipData() / "art");
    const std::string all = errorsOf(result);
    // Exactly two errors: the duplicate and the unreadable file. A third would mean that the
    // reference from a.json to a symbol of b.json was checked too early.
    ASSERT_EQ(result.errors.size(), 2u) << all;
    // The indexes below depend on the files being taken in the order a, b, c. It also decides
    // which definition of "Same" is the first and therefore stays.
    EXPECT_EQ(result.errors[0], "dup/b.json: symbol \"Same\": defined again (first in dup/a.json)");
    // Searched for as a part of the message, since the JSON parser adds its own details after
    // these words.
    EXPECT_NE(result.errors[1].find("dup/c-broken.json: bad JSON: parse error"), std::string::npos) << all;
    // The first definition stands; a.json's child from b.json resolves because the folder is
    // checked as a whole.
    EXPECT_TRUE(lib->symbol("Same")->isClip());
    // One duplicate does not discard the rest of its file: the other symbol of b.json is still
    // there.
    EXPECT_TRUE(lib->symbol("OnlyInB"));
}

TEST_F(LoadTest, MissingFolderOrFile) {
    // A missing folder is an error, not a successful load of zero files.
    EXPECT_NE(errorsOf(lib->loadFolder(clipData() / "nope", {})).find("no such folder"), std::string::npos);
    // Messages name a file by its folder and file name, here "full/nope.json", and leave out the
    // path that leads to the test data. The tests therefore give the same text wherever that data
    // lies.
    EXPECT_NE(errorsOf(lib->loadFile(clipData() / "full" / "nope.json", {})).find("full/nope.json: cannot read"),
              std::string::npos);
}

// One invalid library text with the message it must cause. Apart from the fault under test, an
// entry should be valid; otherwise its message could come from something else.
struct BadCase {
    // Becomes part of the test's name, so it has to be unique in the table and may hold only
    // letters, digits and underscores.
    const char* name;
    // Some texts test limits of number types or of the parser. A frame count of 4294967296 is 2 to
    // the power of 32 and would become 0 if cut to 32 bits, so the range has to be checked before
    // narrowing. A repeated key is accepted by a plain nlohmann::json parse, so the loader must
    // detect it itself.
    const char* text;
    // A part of the message, often just the path to the field. List positions in such a path count
    // from 0, while frames count from 1: "children[2].keys[0].frame: 25 is past the last frame 18"
    // means the third child's first key. Key frames must rise strictly, so 1, 5, 5 is refused at
    // keys[2].
    const char* expected;
};

// Each library text is loaded alone as clips/ui.json with the test art folder.
const BadCase kBadCases[] = {
    {"bad_json", R"({"symbols": {"A": {)", "clips/ui.json: bad JSON: parse error at line 1"},
    {"not_utf8", "{\"symbols\": {\"\xff\": {}}}", "clips/ui.json: bad JSON:"},
    {"too_deep", R"({"symbols": {"A": {"art": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}}})",
     "nested deeper than"},
    {"top_not_object", R"([1, 2])", "clips/ui.json: expected an object"},
    {"no_symbols", R"({"clips": {}})", "clips/ui.json: top level: unknown field \"clips\""},
    {"duplicate_in_file", R"({"symbols": {"A": {}, "A": {"frames": 2}}})",
     "clips/ui.json: bad JSON: key \"A\" appears twice in /symbols"},
    {"duplicate_field", R"({"symbols": {"A": {"frames": 2, "frames": 3}}})", "key \"frames\" appears twice in /symbols/A"},
    {"missing_child_symbol", R"({"symbols": {"A": {"children": [{"name": "x", "symbol": "Nope"}]}}})",
     "clips/ui.json: symbol \"A\": children[0].symbol: no symbol \"Nope\""},
    {"key_frame_past_end", R"({"symbols": {"S": {"kind": "shape"}, "Loading": {"frames": 18, "children": [
        {"symbol": "S"}, {"symbol": "S"}, {"symbol": "S", "keys": [{"frame": 25}]}]}}})",
     "clips/ui.json: symbol \"Loading\": children[2].keys[0].frame: 25 is past the last frame 18"},
    {"key_not_at_first_frame", R"({"symbols": {"S": {"kind": "shape"}, "A": {"frames": 9, "children": [
        {"symbol": "S", "frames": [2, 9], "keys": [{"frame": 3}]}]}}})",
     "children[0].keys[0].frame: 3 is not the child's first frame 2"},
    {"key_past_child_range", R"({"symbols": {"S": {"kind": "shape"}, "A": {"frames": 9, "children": [
        {"symbol": "S", "frames": [1, 4], "keys": [{"frame": 1}, {"frame": 6}]}]}}})",
     "children[0].keys[1].frame: 6 is past the child's last frame 4"},
    {"keys_out_of_order", R"({"symbols": {"S": {"kind": "shape"}, "A": {"frames": 9, "children": [
        {"symbol": "S", "keys": [{"frame": 1}, {"frame": 5}, {"frame": 5}]}]}}})",
     "children[0].keys[2].frame: 5 is not after the previous key's frame 5"},
    {"child_range_past_end", R"({"symbols": {"S": {"kind": "shape"}, "A": {"frames": 18, "children": [
        {"symbol": "S", "frames": [3, 20]}]}}})",
     "symbol \"A\": children[0].frames[1]: 20 is past the last frame 18"},
    {"child_range_backwards", R"({"symbols": {"S": {"kind": "shape"}, "A": {"frames": 18, "children": [
        {"symbol": "S", "frames": [5, 3]}]}}})",
     "children[0].frames: last frame 3 is before first frame 5"},
    {"child_frame_past_child_end", R"({"symbols": {"B": {"frames": 3}, "A": {"children": [
        {"symbol": "B", "keys": [{"childFrame": 7}]}]}}})",
     "symbol \"A\": children[0].keys[0].childFrame: 7 is past the last frame 3 of \"B\""},
    {"child_frame_on_picture", R"({"symbols": {"P": {"kind": "picture", "png": "bar.png"}, "A": {"children": [
        {"symbol": "P", "keys": [{"childFrame": 1}]}]}}})",
     "children[0].keys[0].childFrame: \"P\" is a picture: only a clip rests on a frame"},
    {"label_past_end", R"({"symbols": {"A": {"frames": 18, "labels": {"end": 19}}}})",
     "symbol \"A\": labels[\"end\"]: 19 is past the last frame 18"},
    {"two_labels_one_frame", R"({"symbols": {"A": {"frames": 4, "labels": {"a": 2, "b": 2}}}})",
     "labels[\"b\"]: frame 2 already has the label \"a\""},
    {"action_frame_zero", R"({"symbols": {"A": {"frames": 4, "actions": {"0": ["stop"]}}}})",
     "symbol \"A\": actions[\"0\"]: 0 is before the first frame 1"},
    {"action_frame_not_number", R"({"symbols": {"A": {"frames": 4, "actions": {"end": ["stop"]}}}})",
     "actions[\"end\"]: \"end\" is not a frame number"},
    {"action_frame_huge", R"({"symbols": {"A": {"frames": 4, "actions": {"99999999999999999999": ["stop"]}}}})",
     "is past the last frame 4"},
    {"goto_frame_past_end", R"({"symbols": {"A": {"frames": 18, "actions": {"1": [{"gotoAndStop": 30}]}}}})",
     "symbol \"A\": actions[\"1\"][0].gotoAndStop: 30 is past the last frame 18"},
    {"goto_unknown_label", R"({"symbols": {"A": {"frames": 4, "actions": {"2": [{"gotoAndPlay": "nope"}]}}}})",
     "actions[\"2\"][0].gotoAndPlay: unknown label \"nope\""},
    {"unknown_action", R"({"symbols": {"A": {"frames": 4, "actions": {"2": ["stop", "jump"]}}}})",
     "actions[\"2\"][1]: unknown action \"jump\""},
    {"unknown_action_object", R"({"symbols": {"A": {"frames": 4, "actions": {"2": [{"gotoAndWait": 1}]}}}})",
     "actions[\"2\"][0]: unknown action \"gotoAndWait\""},
    {"unknown_field", R"({"symbols": {"A": {"frames": 4, "colour": "#FF0000"}}})",
     "symbol \"A\": unknown field \"colour\""},
    {"unknown_key_field", R"({"symbols": {"S": {"kind": "shape"}, "A": {"children": [{"symbol": "S", "keys": [{"xx": 1}]}]}}})",
     "children[0].keys[0]: unknown field \"xx\""},
    {"wrong_type_frames", R"({"symbols": {"A": {"frames": "ten"}}})",
     "symbol \"A\": frames: expected a whole number, got text \"ten\""},
    {"fractional_frames", R"({"symbols": {"A": {"frames": 2.5}}})", "frames: expected a whole number, got 2.5"},
    {"too_many_frames", R"({"symbols": {"A": {"frames": 4294967296}}})", "frames: 4294967296 is outside 1..100000"},
    {"wrong_type_x", R"({"symbols": {"S": {"kind": "shape"}, "A": {"children": [{"symbol": "S", "keys": [{"x": "1"}]}]}}})",
     "children[0].keys[0].x: expected a number, got text \"1\""},
    {"alpha_out_of_range", R"({"symbols": {"S": {"kind": "shape"}, "A": {"children": [{"symbol": "S", "keys": [{"alpha": 2}]}]}}})",
     "children[0].keys[0].alpha: 2 is outside 0..1"},
    {"child_without_symbol", R"({"symbols": {"A": {"children": [{"name": "x"}]}}})",
     "children[0]: a child needs a \"symbol\""},
    {"missing_png", R"({"symbols": {"P": {"kind": "picture", "png": "missing.png"}}})",
     "symbol \"P\": png: missing PNG"},
    {"png_outside_art", R"({"symbols": {"P": {"kind": "picture", "png": "../full/main.json"}}})",
     "png: \"../full/main.json\" must be a plain file name inside the art folder"},
    {"png_absolute", R"({"symbols": {"P": {"kind": "picture", "png": "/etc/passwd"}}})",
     "must be a plain file name inside the art folder"},
    {"art_missing_png", R"({"symbols": {"A": {"art": [{"png": "nope.png"}]}}})", "art[0].png: missing PNG"},
    {"picture_both_png_and_art", R"({"symbols": {"P": {"kind": "picture", "png": "bar.png", "size": [2, 2], "art": []}}})",
     "png: a picture is either a PNG or art drawn at a size, not both"},
    {"drawn_picture_without_size", R"({"symbols": {"P": {"kind": "picture", "art": []}}})",
     "size: a drawn picture needs a size"},
    {"drawn_picture_too_big", R"({"symbols": {"P": {"kind": "picture", "size": [9000, 1], "art": []}}})",
     "size[0]: 9000 is outside 1..8191"},
    {"bad_colour", R"({"symbols": {"A": {"art": [{"rect": [0, 0, 1, 1], "fill": "#GG0000"}]}}})",
     "art[0].fill: expected a colour \"#RRGGBB\", got text \"#GG0000\""},
    {"rect_wrong_arity", R"({"symbols": {"A": {"art": [{"rect": [0, 0, 1]}]}}})", "art[0].rect: expected 4 numbers, got 3"},
    {"curve_wrong_arity", R"({"symbols": {"A": {"art": [{"curve": [0, 0, 1, 1]}]}}})", "art[0].curve: expected a start point"},
    {"art_two_drawings", R"({"symbols": {"A": {"art": [{"rect": [0, 0, 1, 1], "ellipse": [0, 0, 1, 1]}]}}})",
     "art[0]: both \"rect\" and \"ellipse\""},
    {"art_no_drawing", R"({"symbols": {"A": {"art": [{"fill": "#000000"}]}}})", "art[0]: no drawing"},
    {"art_frames_past_end", R"({"symbols": {"A": {"frames": 3, "art": [{"rect": [0, 0, 1, 1], "frames": [1, 4]}]}}})",
     "art[0].frames[1]: 4 is past the last frame 3"},
    {"shape_art_with_frames", R"({"symbols": {"S": {"kind": "shape", "art": [{"rect": [0, 0, 1, 1], "frames": [1, 1]}]}}})",
     "art[0].frames: only the art of a clip has frame ranges"},
    {"text_without_box", R"({"symbols": {"A": {"art": [{"text": "hi"}]}}})", "art[0]: a text item needs a \"box\""},
    {"text_bad_align", R"({"symbols": {"A": {"art": [{"text": "hi", "box": [0, 0, 1, 1], "align": "middle"}]}}})",
     "art[0].align: \"middle\" is not one of left, center, right"},
    {"picture_item_not_picture", R"({"symbols": {"B": {}, "A": {"art": [{"picture": "B"}]}}})",
     "art[0].picture: \"B\" is a clip, not a picture"},
    {"child_cycle", R"({"symbols": {"A": {"children": [{"symbol": "B"}]}, "B": {"children": [{"symbol": "A"}]}}})",
     "contains itself (A → B → A)"},
    {"picture_cycle", R"({"symbols": {"P": {"kind": "picture", "size": [1, 1], "art": [{"picture": "P"}]}}})",
     "symbol \"P\": art[0].picture: \"P\" contains itself (P → P)"},
    {"class_twice", R"({"symbols": {"A": {"class": "X"}, "B": {"class": "X"}}})",
     "symbol \"B\": class: \"X\" is already the class of symbol \"A\" (clips/ui.json)"},
    {"empty_symbol_name", R"({"symbols": {"": {}}})", "symbols: a symbol with an empty name"},
    {"kind_not_text", R"({"symbols": {"A": {"kind": 3}}})", "symbol \"A\": kind: expected text, got 3"},
};

// GoogleTest makes a new fixture for each table entry, and with it a new library, so symbols left
// by one faulty text cannot influence the next.
class BadLibraryTest : public LibraryFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadLibraryTest, ReportsFileSymbolAndField) {
    const BadCase& c = GetParam();
    // The second argument is merely the name used in messages; no such file is opened. The art
    // folder is a real one because some entries refer to bar.png and must fail for another reason
    // than a missing file.
    const auto result = lib->loadText(c.text, "clips/ui.json", clipData() / "art");
    const std::string all = errorsOf(result);
    EXPECT_FALSE(result.ok());
    // Looks for the message anywhere in the joined errors, so an entry may cause further messages
    // beside the expected one. On failure the full text is printed, which shows at once whether
    // the wording or the path differs.
    EXPECT_NE(all.find(c.expected), std::string::npos) << "expected: " << c.expected << "\ngot:\n" << all;
    // Whatever loaded can be validated and built without harm.
    (void)lib->validate();
    // A failed load can leave symbols behind, and a caller may still ask for them. The results are
    // ignored: what counts is that each call returns, even for entries such as the cycle A → B →
    // A, where building children without a check would not end.
    for (const std::string& name : lib->symbolNames()) (void)lib->createInstance(name);
}

// Names each test after its entry, for example
// "Cases/BadLibraryTest.ReportsFileSymbolAndField/child_cycle", so that a single case can be
// picked with a filter. Without the function the tests would be numbered, and the numbers would
// shift whenever an entry is inserted.
INSTANTIATE_TEST_SUITE_P(Cases, BadLibraryTest, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadTest, EveryProblemIsReportedNotJustTheFirst) {
    const auto result = lib->loadText(R"({"symbols": {
        "A": {"frames": 3, "labels": {"x": 9}, "actions": {"2": ["jump"]}, "children": [{"symbol": "Gone"}]},
        "B": {"frames": 0}
    }})",
                                      "clips/ui.json", {});
    // Four faults: label "x" on frame 9 of 3, the unknown action "jump", the missing symbol "Gone"
    // and a frame count of 0. An exact count catches a problem reported twice as well as one that
    // is lost.
    EXPECT_EQ(result.errors.size(), 4u) << errorsOf(result);
}

TEST_F(LoadTest, CyclicSymbolsAreNotBuilt) {
    // The load reports the cycle but still keeps the three symbols, which is what lets the calls
    // below ask for them.
    EXPECT_FALSE(lib->loadText(R"({"symbols": {"A": {"children": [{"name": "b", "symbol": "B"}]},
                                               "B": {"children": [{"symbol": "A"}]},
                                               "Top": {"children": [{"name": "a", "symbol": "A"}]}}})",
                               "clips/ui.json", {})
                     .ok());
    // A is part of the cycle, so the request gives null and logs the reason; it does not go round
    // until the stack is used up.
    EXPECT_EQ(lib->createInstance("A"), nullptr);
    EXPECT_TRUE(logged("\"A\" contains itself"));
    const auto top = std::dynamic_pointer_cast<Clip>(lib->createInstance("Top"));
    ASSERT_TRUE(top);
    // Top is not part of the cycle itself, so it is built. Its child A cannot be made and is left
    // out, which gives a clip with 0 children in place of a failure of the whole.
    EXPECT_EQ(top->numChildren(), 0);
}

TEST_F(LoadTest, ReferencesResolveAcrossSeparateLoads) {
    // A is kept although its reference to B fails. That is needed for the next step, where B
    // arrives in a load of its own.
    EXPECT_FALSE(lib->loadText(R"({"symbols": {"A": {"children": [{"symbol": "B"}]}}})", "clips/a.json", {}).ok());
    // Each load checks the library as it now stands.
    EXPECT_TRUE(lib->loadText(R"({"symbols": {"B": {"kind": "shape"}}})", "clips/b.json", {}).ok());
    // The check covers the whole library: with B present, the reference that failed in the first
    // load now resolves, and A need not be loaded again.
    EXPECT_TRUE(lib->validate().empty());
}

} // namespace
} // namespace rt::test
