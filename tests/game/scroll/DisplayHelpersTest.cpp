/*
 * Checks the static helpers of Tutility, McUtil and Utility on small display trees built by hand,
 * with no clip library behind them. Input locks are tested by sending presses through a dispatcher
 * or asking it for the target at a point, drawing by reading the recorded commands, and pictures
 * by looking at single pixels. The last tests write real PNG files, so their fixture adds a
 * temporary folder, a file system and a Main whose store counts its flushes. There the file and
 * the store have to change together: a save or delete that works flushes once, and a failed write
 * leaves the store untouched.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/UniqueTempDir.h"
#include "ScrollFixture.h"
#include "game/data/BaseSharedObject.h"
#include "game/shell/Main.h"
#include "game/util/McUtil.h"
#include "game/util/Tutility.h"
#include "game/util/Utility.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/Timeline.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/FileSystem.h"

namespace game::test {
namespace {

// Gives the tests a stage with a dispatcher on it and a maker of bare clips.
class HelpersTest : public rt::test::RuntimeFixture {
protected:
    rt::InputDispatcher input{stage()};

    // The timeline carries a frame count and nothing else, so playing, stopping and frame numbers
    // can be tested without art.
    static std::shared_ptr<rt::Clip> clip(int frames = 1) {
        auto t = std::make_shared<rt::Timeline>();
        t->frameCount = frames;
        return rt::make<rt::Clip>(std::shared_ptr<const rt::Timeline>(t));
    }
};

// --- input locks -----------------------------------------------------------------------------

TEST_F(HelpersTest, ToEnabledLocksEverythingInsideAClip) {
    auto panel = clip();
    stage().addChild(panel);
    const auto button = box(100, 100, 100, 100);
    panel->addChild(button);
    // The listener sits on the button while the lock is put on the panel around it, so a count of
    // 0 shows that the lock reaches down to the children.
    int presses = 0;
    button->addListener(rt::EventType::PointerDown, [&](rt::Event&) { ++presses; });

    Tutility::toEnabled(panel, false);
    input.pointerDown({150, 150});
    input.pointerUp({150, 150});
    EXPECT_EQ(presses, 0);
    EXPECT_NE(input.targetAt({150, 150}), panel) << "a locked clip lets presses through";

    Tutility::toEnabled(panel, true);
    input.pointerDown({150, 150});
    EXPECT_EQ(presses, 1);
    // mended: a missing clip is no error.
    EXPECT_NO_THROW(Tutility::toEnabled(nullptr, true));
}

TEST_F(HelpersTest, TapSwitchesWithAndWithoutChildren) {
    // The button manager's lock: disableTap(b, true), later enableTap(b, false).
    const auto b = box(100, 100, 100, 100);
    // Placed inside b, so it covers 110 to 160 on the stage; the point (120, 120) lies on both,
    // and the label, being in front, is the target while nothing is locked.
    const auto label = box(10, 10, 50, 50);
    b->addChild(label);
    stage().addChild(b);
    ASSERT_EQ(input.targetAt({120, 120}), label);

    McUtil::disableTap(b, true);
    EXPECT_NE(input.targetAt({120, 120}), b);
    EXPECT_NE(input.targetAt({120, 120}), label);
    McUtil::enableTap(b, false);
    EXPECT_EQ(input.targetAt({120, 120}), b) << "the button answers, its children stay off";
    EXPECT_FALSE(b->childrenInputEnabled());
    // Without the second argument the children are switched on as well, so the label is the target
    // again.
    McUtil::enableTap(b);
    EXPECT_EQ(input.targetAt({120, 120}), label);

    McUtil::enableTap(nullptr);
    McUtil::disableTap(nullptr, false);
    // The list forms must step over a null entry and still reach the label behind it.
    McUtil::disableTapAll({b, nullptr, label});
    EXPECT_FALSE(b->inputEnabled());
    EXPECT_FALSE(label->inputEnabled());
    McUtil::enableTapAll({b, nullptr, label});
    EXPECT_TRUE(b->inputEnabled() && b->childrenInputEnabled() && label->inputEnabled());
}

// A kept clip still takes presses itself but its children are locked; another clip loses both. A
// plain container is not a clip and is left as it was.
TEST_F(HelpersTest, ExceptAllLocksDirectChildClipsButTheKeptOnes) {
    auto parent = clip();
    auto kept = clip(), other = clip();
    auto plain = rt::make<rt::Container>();
    parent->addChild(kept);
    parent->addChild(other);
    parent->addChild(plain);
    Tutility::mcExceptAllMouseEnaChildFalse(*parent, {kept});
    EXPECT_TRUE(kept->inputEnabled());
    EXPECT_FALSE(kept->childrenInputEnabled());
    EXPECT_FALSE(other->inputEnabled());
    EXPECT_FALSE(other->childrenInputEnabled());
    EXPECT_TRUE(plain->inputEnabled() && plain->childrenInputEnabled());
}

// --- clip trees -------------------------------------------------------------------------------

TEST_F(HelpersTest, StopAndPlayWholeTrees) {
    // One clip hangs below a plain container and three are nested in each other, so the first two
    // calls must pass through containers as well as clips to reach all four.
    auto root = rt::make<rt::Container>();
    auto plain = rt::make<rt::Container>();
    auto inPlain = clip(3), top = clip(3), child = clip(3), grandchild = clip(3);
    root->addChild(plain);
    plain->addChild(inPlain);
    root->addChild(top);
    top->addChild(child);
    child->addChild(grandchild);
    const std::vector<rt::Clip*> all{inPlain.get(), top.get(), child.get(), grandchild.get()};

    Tutility::_stopAllMovieClips(*root);
    for (auto* c : all) EXPECT_FALSE(c->isPlaying());
    McUtil::playAllMovieClips(*root);
    for (auto* c : all) EXPECT_TRUE(c->isPlaying());

    // Walking clips only: the clip inside the plain container keeps running.
    auto outer = clip(3);
    outer->addChild(root);
    // Adding top here takes it out of root and makes it a direct child of outer, which puts it
    // within reach of a walk that follows clips only.
    outer->addChild(top);
    // Moved off frame 1 beforehand, so that a reset of deeper clips would be noticed.
    child->stopAt(3);
    McUtil::stopAllMovieClipsWithChildren(outer, true);
    EXPECT_FALSE(outer->isPlaying());
    EXPECT_FALSE(top->isPlaying());
    EXPECT_EQ(top->frame(), 1);
    EXPECT_FALSE(grandchild->isPlaying());
    EXPECT_EQ(child->frame(), 3) << "only direct children go to frame 1";
    EXPECT_TRUE(inPlain->isPlaying());

    McUtil::removeChildDontRevive(outer);
    EXPECT_FALSE(outer->visible());
    EXPECT_EQ(outer->numChildren(), 0);
    McUtil::stopAllMovieClipsWithChildren(nullptr);
}

// Three steps from frame 1 go to 2, 3 and back to 1. The step also stops a clip that was playing;
// otherwise it would run on from the new frame.
TEST_F(HelpersTest, NextFrameWrapsToTheFirst) {
    auto c = clip(3);
    c->play();
    Tutility::mcNextFrame(*c);
    EXPECT_EQ(c->frame(), 2);
    EXPECT_FALSE(c->isPlaying());
    Tutility::mcNextFrame(*c);
    Tutility::mcNextFrame(*c);
    EXPECT_EQ(c->frame(), 1);
}

// --- numbers and lists ------------------------------------------------------------------------

TEST_F(HelpersTest, CommaString) {
    // The zeros inside a group must survive, as in 1,000,000,005, and the largest 32-bit value
    // still fits. Negative numbers come back ungrouped: -1500 stays -1500, unlike in
    // numberFormat_precise.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"},           {999, "999"},         {1000, "1,000"},         {999999, "999,999"},
        {1000000, "1,000,000"}, {99999999, "99,999,999"}, {1000000005, "1,000,000,005"},
        {2147483647, "2,147,483,647"}, {-1500, "-1500"}, {1001000, "1,001,000"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(Tutility::getCommaString(n), text) << n;
}

TEST_F(HelpersTest, PreciseNumberFormat) {
    // Commas go into the whole part only: 1234567.125 keeps .125 as it is. The sign stays in front
    // of the groups, and -0.5 keeps it although its whole part is 0.
    const std::pair<double, const char*> cases[] = {
        {1000, "1,000"}, {0.25, "0.25"}, {0, "0"}, {1234567.125, "1,234,567.125"}, {-1500.5, "-1,500.5"}, {-0.5, "-0.5"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(Utility::numberFormat_precise(n), text) << n;
}

// Counts the digits of the whole part without the sign, and at least one: -99 has 2, while 0.5 and
// 0.001 count as 1.
TEST_F(HelpersTest, DigitCount) {
    const std::pair<double, std::uint32_t> cases[] = {{0, 1},    {0.5, 1}, {9, 1},       {10, 2},
                                                      {-99, 2},  {1500, 4}, {0.001, 1}, {1e9, 10}};
    for (const auto& [v, digits] : cases) EXPECT_EQ(Utility::getDigit(v), digits) << v;
}

// _absXY is the straight distance, here the root of 9 + 16. _abs2pt takes two positions on one
// line, so -3 and 4 are 7 apart in either order.
TEST_F(HelpersTest, DistancesBetweenPoints) {
    EXPECT_DOUBLE_EQ(Utility::_absXY({0, 0}, {3, 4}), 5);
    EXPECT_DOUBLE_EQ(Utility::_absXY({-1, -1}, {-1, -1}), 0);
    EXPECT_DOUBLE_EQ(Utility::_abs2pt(-3, 4), 7);
    EXPECT_DOUBLE_EQ(Utility::_abs2pt(4, -3), 7);
}

// Clockwise, a new row is an old column read from the bottom up: the column 1, 3 becomes 3, 1. In
// reverse the last column comes first, read from the top down: 2, 4.
TEST_F(HelpersTest, TableRotations) {
    const Value table = Value::list({Value::list({1, 2}), Value::list({3, 4})});
    const Value cw = Utility::around2dArray(table);
    ASSERT_EQ(cw.size(), 2u);
    EXPECT_EQ(cw.at(0).toIntVector(), (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(cw.at(1).toIntVector(), (std::vector<std::int32_t>{4, 2}));
    const Value ccw = Utility::around2dArrayReverse(table);
    EXPECT_EQ(ccw.at(0).toIntVector(), (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(ccw.at(1).toIntVector(), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(table.at(0).toIntVector(), (std::vector<std::int32_t>{1, 2})) << "input changed";
    // Ragged rows: the first row sets the width; missing cells read 0, text is an integer.
    const Value ragged = Value::list({Value::list({"7.9", 2}), Value::list({5})});
    // The second column has no cell in the lower row, so it reads 0 and then 2. The text 7.9 in
    // the first column is cut to 7, not rounded to 8.
    EXPECT_EQ(Utility::around2dArray(ragged).at(1).toIntVector(), (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(Utility::around2dArray(ragged).at(0).toIntVector(), (std::vector<std::int32_t>{5, 7}));
    EXPECT_EQ(Utility::around2dArray(Value::list()).size(), 0u);
}

// Sorting the result must give the input again, which proves that nothing was lost or doubled. The
// order itself is not checked, since a fair shuffle may return the input order.
TEST_F(HelpersTest, ShuffleIsAPermutationAndKeepsTheInput) {
    const std::vector<int> in{1, 2, 3, 4, 5, 6, 7, 8};
    const auto out = Utility::shuffle(in);
    EXPECT_EQ(in, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    auto sorted = out;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, in);
    EXPECT_TRUE(Utility::shuffle(std::vector<int>{}).empty());
    EXPECT_EQ(Utility::toArray(std::string("abc")), (std::vector<char>{'a', 'b', 'c'}));
}

TEST_F(HelpersTest, RandomStaysInItsRange) {
    // Both ends belong to the range. With 2000 draws over five values, an even spread practically
    // cannot miss either end, so the test does not depend on luck.
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        const auto v = Tutility::getRandom(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        sawMin = sawMin || v == -2;
        sawMax = sawMax || v == 2;
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(Tutility::getRandom(7, 7), 7);
}

// The sorted children share out the places they already held, 0, 2 and 3, in order of rising y: b
// at 10, c at 20, a at 30. The container that is not in the list keeps place 1. A higher index is
// drawn later and so lies in front.
TEST_F(HelpersTest, SortYPutsLowerChildrenInFront) {
    auto parent = rt::make<rt::Container>();
    auto fixed = rt::make<rt::Container>();
    auto a = rt::make<rt::Container>(), b = rt::make<rt::Container>(), c = rt::make<rt::Container>();
    a->setY(30);
    b->setY(10);
    c->setY(20);
    parent->addChild(a);
    parent->addChild(fixed);
    parent->addChild(b);
    parent->addChild(c);
    Utility::sortY({a, b, c}, *parent);
    EXPECT_EQ(parent->getChildIndex(b.get()), 0);
    EXPECT_EQ(parent->getChildIndex(fixed.get()), 1);
    EXPECT_EQ(parent->getChildIndex(c.get()), 2);
    EXPECT_EQ(parent->getChildIndex(a.get()), 3);
}

// --- drawing ----------------------------------------------------------------------------------

TEST_F(HelpersTest, SectorIsDrawnInPiecesOfTwoDegrees) {
    struct Case {
        double sweep;
        int curves;
    };
    // The count is the sweep divided by two and rounded up: 5 degrees need 3 curves and 1.5 still
    // need one. A sweep of 1000 is held to the full circle of 360, which makes 180.
    for (const Case c : {Case{5, 3}, Case{4, 2}, Case{1.5, 1}, Case{90, 45}, Case{1000, 180}}) {
        auto fan = rt::make<rt::Container>();
        Tutility::ougiCircle(*fan, 100, 100, 50, 0, c.sweep, {0, 0}, {0xFF0000, 1});
        int curves = 0;
        const auto& cmds = fan->graphics().commands();
        for (const auto& cmd : cmds) curves += cmd.op == rt::Graphics::Op::CurveTo ? 1 : 0;
        EXPECT_EQ(curves, c.curves) << c.sweep;
        ASSERT_GE(cmds.size(), 2u);
        EXPECT_EQ(cmds.back().op, rt::Graphics::Op::EndFill);
    }
    // 90 degrees clockwise from the x axis ends straight below the centre.
    auto fan = rt::make<rt::Container>();
    Tutility::ougiCircle(*fan, 100, 100, 50, 0, 90, {0x000000, 2}, {0xFF0000, 1});
    // With y pointing down, the quarter covers the area right of and below the centre (100, 100).
    // Both points are about 32 from it, within the radius of 50, but the second lies on the left
    // side.
    EXPECT_TRUE(fan->graphics().hitTest({110, 130}));
    EXPECT_FALSE(fan->graphics().hitTest({90, 130}));
    const auto& cmds = fan->graphics().commands();
    // One closing command and the EndFill follow the last curve, so it is the third from the end.
    // Its values 2 and 3 are the end point, at 100 and 100 + 50.
    const auto& last = cmds[cmds.size() - 3];
    ASSERT_EQ(last.op, rt::Graphics::Op::CurveTo);
    EXPECT_NEAR(last.v[2], 100, 1e-9);
    EXPECT_NEAR(last.v[3], 150, 1e-9);
    // Numbers that are not finite draw nothing.
    Tutility::ougiCircle(*fan, 0, 0, std::nan(""), 0, 90, {}, {});
    // The fan still held the quarter drawn above, so an empty list also shows that the old drawing
    // is cleared before the numbers are refused.
    EXPECT_TRUE(fan->graphics().empty());
}

TEST_F(HelpersTest, ChangeColorTintsAndMakesOpaque) {
    auto c = clip();
    c->setAlpha(0.3);
    // At strength 0.5 half of the old colour stays and half of the new one is added: red 255 gives
    // 127.5 and green 0x80, which is 128, gives 64.
    Tutility::changeColor(*c, "0xFF8000", 0.5);
    EXPECT_DOUBLE_EQ(c->colorAdjust().redMul, 0.5);
    EXPECT_DOUBLE_EQ(c->colorAdjust().redOff, 127.5);
    EXPECT_DOUBLE_EQ(c->colorAdjust().greenOff, 64);
    EXPECT_DOUBLE_EQ(c->colorAdjust().blueOff, 0);
    EXPECT_DOUBLE_EQ(c->alpha(), 1);
    // Text that is no number counts as colour 0, so the offsets drop to 0 instead of keeping the
    // earlier tint.
    Tutility::changeColor(*c, "no colour", 0.5);
    EXPECT_DOUBLE_EQ(c->colorAdjust().redOff, 0);
    // Decimal text works too: 255 is 0x0000FF, pure blue.
    Tutility::changeColor(*c, "255", 1);
    EXPECT_DOUBLE_EQ(c->colorAdjust().blueOff, 255);
}

// --- pictures ---------------------------------------------------------------------------------

std::shared_ptr<rt::Container> redSquareAt(double x, double y, double size) {
    auto n = rt::make<rt::Container>();
    n->graphics().beginFill(0xFF0000);
    n->graphics().drawRect(x, y, size, size);
    n->graphics().endFill();
    n->setPosition(500, 500); // the snapshot ignores the clip's own placement
    return n;
}

TEST_F(HelpersTest, SnapshotOfAClipRectangleDecodesAsPng) {
    const auto art = redSquareAt(10, 10, 20);
    // At scale 0.5 the 40 x 40 area becomes 20 x 20 and the square from 10 to 30 lands on 5 to 15.
    // Pixel (10, 10) is therefore red, and (2, 2) lies outside it.
    const auto shot = Tutility::mcToBitmapData(*art, 0, 0, 40, 40, 0.5);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 20);
    EXPECT_EQ(shot->height(), 20);
    const auto decoded = rt::Picture::decodePng(shot->encodePng());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 20);
    // The top byte of a pixel is its alpha, so this is opaque red; shifting right by 24 leaves the
    // alpha alone.
    EXPECT_EQ(decoded->getPixel32(10, 10), 0xFFFF0000u);
    EXPECT_EQ(decoded->getPixel32(2, 2) >> 24, 0u) << "outside the art stays transparent";

    const auto resized = Tutility::bitmapDataResize(*shot, 2);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->width(), 40);
    EXPECT_EQ(resized->getPixel32(20, 20), 0xFFFF0000u);

    // A side of less than one pixel or a scale that is not a number gives no picture and a log
    // entry, not an exception.
    EXPECT_FALSE(Tutility::mcToBitmapData(*art, 0, 0, 0.5, 40, 1));
    EXPECT_FALSE(Tutility::mcToBitmapData(*art, 0, 0, 40, 40, std::nan("")));
    EXPECT_TRUE(logged("mcToBitmapData() @"));
}

TEST_F(HelpersTest, SlicesArePlacedAtTheirOffsets) {
    const auto art = redSquareAt(0, 0, 20); // top-left quarter of a 40 x 40 picture
    // The pieces come row by row: 1 is to the right of 0, and 2 starts the second row. The square
    // fills piece 0 exactly, so piece 3 stays transparent.
    const auto pieces = Utility::mcSlicer(*art, 40, 40, 2, 2);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[1]->x(), 20);
    EXPECT_EQ(pieces[2]->y(), 20);
    EXPECT_EQ(pieces[0]->picture()->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(pieces[3]->picture()->getPixel32(5, 5) >> 24, 0u);
    // Three pixels cannot be cut into four pieces of at least one pixel, so the result is an empty
    // list.
    EXPECT_TRUE(Utility::bitmapSlicer(rt::Picture::create(3, 3), 4, 4).empty());
    EXPECT_TRUE(Utility::mcSlicer(*art, -1, 40).empty());
}

// Keeps its values in memory and counts the flushes instead of writing, so a test can tell how
// often the helpers asked for a save.
class RecordingStore : public BaseSharedObject {
public:
    bool flush() override {
        ++flushes;
        return true;
    }
    int flushes = 0;
};

class PictureFileTest : public HelpersTest {
protected:
    // Paths and file system are registered before Main is made, and the recording store then takes
    // the place of Main's own. Both paths point at the same temporary folder, so the pictures land
    // there.
    PictureFileTest() {
        dir = ::test::uniqueTempDir("vantoro-scroll");
        std::filesystem::create_directories(dir);
        rt().setService(std::make_shared<rt::AppPaths>(rt::AppPaths{dir, dir}));
        files = std::make_shared<rt::FileSystem>(rt().tasks());
        rt().setService(files);
        main = rt::make<Main>(Main::Settings{}, false);
        store = std::make_shared<RecordingStore>();
        main->so = store;
    }
    ~PictureFileTest() override {
        // The form with an error code does not throw, which matters in a destructor, where an
        // escaping exception would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path dir;
    std::shared_ptr<rt::FileSystem> files;
    std::shared_ptr<Main> main;
    std::shared_ptr<RecordingStore> store;
};

TEST_F(PictureFileTest, SavedPictureIsAPngFileAndItsNumberIsStored) {
    const auto shot = Tutility::mcToBitmapData(*redSquareAt(0, 0, 8), 0, 0, 8, 8);
    ASSERT_TRUE(shot);
    ASSERT_TRUE(Tutility::bitmapDataSave(*main, *shot, 3));
    const auto path = dir / "vantoro_3.png";
    EXPECT_EQ(Tutility::bitmapDataPath(*main, 3), path.string());
    const auto loaded = rt::Picture::loadPng(path.string());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getPixel32(4, 4), 0xFFFF0000u);
    const Value& numbers = store->get("stageBitmapDataNo");
    ASSERT_TRUE(numbers.isList());
    // The picture number is also its place in the list, so saving number 3 into an empty store
    // makes the list four long.
    EXPECT_EQ(numbers.size(), 4u);
    EXPECT_EQ(numbers.at(3).toInt(), 3);
    EXPECT_EQ(store->flushes, 1);

    store->set("album_maisu", Value::list({10, 11, 12, 13, 14}));
    Tutility::bitmapDataDelete(*main, 3);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Deleting picture 3 takes out the entry at place 3, the 13, and the 14 behind it moves up.
    EXPECT_EQ(store->get("album_maisu").toIntVector(), (std::vector<std::int32_t>{10, 11, 12, 14}));
    EXPECT_EQ(store->flushes, 2);
    // A picture that is not there: nothing happens.
    Tutility::bitmapDataDelete(*main, 3);
    EXPECT_EQ(store->flushes, 2);
}

TEST_F(PictureFileTest, AFailedWriteIsReportedAndLeavesTheStore) {
    // Fails the write step alone. The number must be stored after the file is written, or the
    // store would name a picture that does not exist.
    files->setFaultHook([](rt::WriteStep step, const std::filesystem::path&) { return step == rt::WriteStep::Write; });
    const auto shot = rt::Picture::create(4, 4);
    EXPECT_FALSE(Tutility::bitmapDataSave(*main, *shot, 1));
    EXPECT_FALSE(store->has("stageBitmapDataNo"));
    EXPECT_EQ(store->flushes, 0);
    EXPECT_TRUE(logged("bitmapDataSave() @"));
    EXPECT_FALSE(Tutility::bitmapDataSave(*main, *shot, -1));
}

} // namespace
} // namespace game::test
