/*
 * Loads a symbol library, asks it to validate itself against a set of needs, and compares the
 * problem texts that come back. An empty result means that all is in order. The fixture loads the
 * full library before each test, while the last test builds its own small library from inline
 * JSON. Checks on single problems look for a piece of text, so they do not depend on the order of
 * the list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LibraryFixture.h"
#include "runtime/display/Clip.h"

namespace rt::test {
namespace {

class Bound : public Clip {
public:
    Bound() : Clip(ForClass{"CutIn"}) {}
};

class ValidateTest : public LibraryFixture {
protected:
    void SetUp() override {
        loadFull();
        // The factory ignores the JSON and the library it is handed, so a "text" symbol becomes a
        // default Shape.
        lib->registerKind("text", [](const nlohmann::json&, const ClipLibrary&) { return std::make_shared<Shape>(); });
    }
    static bool has(const std::vector<std::string>& problems, const std::string& part) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(part) != std::string::npos; });
    }
};

TEST_F(ValidateTest, MetNeedsGiveNoProblems) {
    Needs needs;
    needs.symbols = {"Menu", "Dot", "Field"};
    needs.labels = {{"Menu", "idle"}, {"カットイン営業開始_298", "end"}};
    // The last member picks the comparison: false wants exactly 5 frames, true accepts Looper's 4
    // frames as at least 3.
    needs.frames = {{"Menu", 5, false}, {"Looper", 3, true}};
    needs.pictures = {"Bar", "Panel"};
    EXPECT_EQ(lib->validate(needs), std::vector<std::string>{});
}

TEST_F(ValidateTest, ReportsEveryUnmetNeed) {
    Needs a;
    a.symbols = {"NoSuchSymbol"};
    a.labels = {{"Menu", "open"}, {"Bar", "x"}};
    Needs b;
    b.frames = {{"Menu", 6, false}, {"Looper", 10, true}};
    b.pictures = {"NoSuchPicture", "Dot"};
    // Merging lets one call report both sets: 1 symbol, 2 labels, 2 frame counts and 2 pictures
    // give the 7 problems.
    a.merge(b);
    const auto problems = lib->validate(a);
    EXPECT_EQ(problems.size(), 7u);
    EXPECT_TRUE(has(problems, "needed symbol \"NoSuchSymbol\" is missing"));
    EXPECT_TRUE(has(problems, "full/main.json: symbol \"Menu\": needed label \"open\" is missing"));
    EXPECT_TRUE(has(problems, "symbol \"Bar\": is a picture, but the label \"x\" needs a clip"));
    EXPECT_TRUE(has(problems, "symbol \"Menu\": frames: 5, needed exactly 6"));
    EXPECT_TRUE(has(problems, "symbol \"Looper\": frames: 4, needed at least 10"));
    EXPECT_TRUE(has(problems, "needed picture \"NoSuchPicture\" is missing"));
    EXPECT_TRUE(has(problems, "symbol \"Dot\": is a shape, but a picture is needed"));
}

TEST_F(ValidateTest, ClassBindingsBothWays) {
    Needs needs;
    needs.classBindings = true;
    auto problems = lib->validate(needs);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(has(problems, "symbol \"カットイン営業開始_298\": class: \"CutIn\" is not bound to a C++ class"));

    lib->bind<Bound>("CutIn");
    // Binding "CutIn" clears the first problem and "Orphan" raises the opposite one, so the count
    // stays at one.
    lib->bind<Bound>("Orphan");
    problems = lib->validate(needs);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(has(problems, "bound class \"Orphan\" names no symbol"));
    // Without asking, bindings are not checked.
    EXPECT_TRUE(lib->validate().empty());
}

TEST_F(ValidateTest, LibraryConsistencyIsCheckedAgain) {
    // Kinds are registered per library, and this one never gets a "widget" kind.
    auto other = std::make_shared<ClipLibrary>();
    (void)other->loadText(R"({"symbols": {"A": {"children": [{"symbol": "Missing"}], "kind": "clip"},
                                         "T": {"kind": "widget"}}})",
                          "clips/x.json", {});
    const auto problems = other->validate();
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_TRUE(has(problems, "clips/x.json: symbol \"A\": children[0].symbol: no symbol \"Missing\""));
    EXPECT_TRUE(has(problems, "clips/x.json: symbol \"T\": kind: unknown kind \"widget\""));
}

} // namespace
} // namespace rt::test
