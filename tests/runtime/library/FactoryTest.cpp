/*
 * Creates nodes and pictures from a clip library and checks what comes back: timelines, editor
 * children, frame actions, art, shared pictures, plugged-in kinds and lookups that fail. The
 * fixture loads the "full" folder and then binds CutIn, so a test body starts with a filled
 * library. Tests that follow a timeline put the node on the stage, call tick and read the clip's
 * state. Creation already shows frame 1, so two ticks lead to frame 3 unless an action stops or
 * moves the clip.
 */
#include <gtest/gtest.h>

#include "LibraryFixture.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/Stage.h"

namespace rt::test {
namespace {

// A game class bound to the cut-in symbol: it takes its timeline by class name, finds its
// editor children in its constructor and registers frame scripts.
class CutIn : public Clip {
public:
    CutIn() : Clip(ForClass{"CutIn"}) {
        // The base constructor has finished before this body starts, so a lookup by instance name
        // can already succeed here. Were the children made later, this pointer would stay null and
        // the first test would fail.
        barInConstructor = child<PictureNode>("bar");
        onFrame(1, [this] { ++firstFrameRuns; });
        // The library stops on frame 10; the code plays on from there.
        onFrame(10, [this] {
            ++lastFrameRuns;
            // Without this call the clip would rest on frame 10. With it the next tick goes on to
            // frame 1.
            play();
        });
    }
    // Kept so that a test can compare it with the child found after construction: the same pointer
    // shows that the child was not built a second time.
    std::shared_ptr<PictureNode> barInConstructor;
    int firstFrameRuns = 0;
    int lastFrameRuns = 0;
};

// The symbol name, which differs from the class name "CutIn". createInstance takes the symbol
// name, while bind and ForClass take the class name; the library entry ties the two together.
const char* const kCutIn = "カットイン営業開始_298";

class FactoryTest : public LibraryFixture {
protected:
    // A failed assertion inside loadFull returns from loadFull alone, so bind still runs after it.
    // GoogleTest then skips the test body because SetUp had a fatal failure.
    void SetUp() override {
        loadFull();
        lib->bind<CutIn>("CutIn");
    }
    // Gives null when the symbol is unknown or is not built as a CutIn, and then leaves the stage
    // untouched. Callers assert on the result before they use it.
    std::shared_ptr<CutIn> cutInOnStage() {
        auto node = std::dynamic_pointer_cast<CutIn>(lib->createInstance(kCutIn));
        if (node) stage().addChild(node);
        return node;
    }
};

TEST_F(FactoryTest, BoundClassGetsItsTimelineAndKeyedEditorChildren) {
    const auto cut = cutInOnStage();
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->symbol(), kCutIn);
    EXPECT_EQ(cut->frameCount(), 10);
    EXPECT_EQ(cut->frameOfLabel("end"), 10);
    // The children exist while the class's constructor runs.
    ASSERT_TRUE(cut->barInConstructor);
    const auto bar = cut->child<PictureNode>("bar");
    ASSERT_EQ(bar, cut->barInConstructor);
    EXPECT_DOUBLE_EQ(bar->x(), 10);
    EXPECT_DOUBLE_EQ(bar->y(), 20);
    // Scale, rotation and alpha belong to the node. The picture below still reports its own width
    // of 4 and its own pixel value, although the node is stretched by 2 and half transparent.
    EXPECT_DOUBLE_EQ(bar->scaleX(), 2);
    EXPECT_DOUBLE_EQ(bar->scaleY(), 1);
    EXPECT_DOUBLE_EQ(bar->rotation(), 45);
    EXPECT_DOUBLE_EQ(bar->alpha(), 0.5);
    ASSERT_TRUE(bar->picture());
    EXPECT_EQ(bar->picture()->width(), 4);
    EXPECT_EQ(bar->picture()->getPixel32(1, 1), 0xFFFF0000u);
    // Frame 1 ran once, after the class had registered its script.
    EXPECT_EQ(cut->firstFrameRuns, 1);
    // Editor children stack bottom to top in file order ("gone" removed itself).
    ASSERT_EQ(cut->numChildren(), 3);
    EXPECT_EQ(cut->getChildAt(0)->name(), "bar");
    EXPECT_EQ(cut->getChildAt(1)->name(), "mover");
    EXPECT_EQ(cut->getChildAt(2)->name(), "panel");
}

TEST_F(FactoryTest, EditorChildRemovingItselfOnFrameOneIsGoneAfterConstruction) {
    const auto cut = cutInOnStage();
    ASSERT_TRUE(cut);
    // The removal happened while the clip was being made, so the child is already missing before
    // the first tick.
    EXPECT_FALSE(cut->getChildByName("gone"));
    tick(3); // and the timeline does not bring it back while its track lasts
    EXPECT_FALSE(cut->getChildByName("gone"));
}

TEST_F(FactoryTest, ChildrenComeAndGoWithTheirFramesAndTween) {
    const auto cut = cutInOnStage();
    ASSERT_TRUE(cut);
    struct Step {
        int frame;
        bool mover;
        double moverX, moverY;
        bool late;
        bool lateVisible;
    };
    // One row for each tick, beginning at frame 2 because creation has shown frame 1. The tween
    // moves by 25 and 10 a frame, so frame 3 gives 50 and 20 and the key on frame 5 gives 100 and
    // 40. "mover" ends with frame 5; the zeros in later rows are placeholders that the loop
    // doesn't compare. "late" arrives hidden on frame 4 and is shown from frame 6.
    const Step steps[] = {
        {2, true, 25, 10, false, false}, {3, true, 50, 20, false, false}, {4, true, 75, 30, true, false},
        {5, true, 100, 40, true, false}, {6, false, 0, 0, true, true},    {7, false, 0, 0, true, true},
    };
    for (const Step& s : steps) {
        tick();
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        // Stops the test if the clip and the table fall out of step, since the later comparisons
        // would then be made against the wrong row.
        ASSERT_EQ(cut->frame(), s.frame);
        const auto mover = cut->child<Clip>("mover");
        // A fatal check, which also protects the block for frame 5 below: that row expects a
        // mover, so the pointer cannot be null there.
        ASSERT_EQ(bool(mover), s.mover);
        if (mover) {
            EXPECT_DOUBLE_EQ(mover->x(), s.moverX);
            EXPECT_DOUBLE_EQ(mover->y(), s.moverY);
        }
        const auto late = cut->getChildByName("late");
        ASSERT_EQ(bool(late), s.late);
        if (late) {
            EXPECT_EQ(late->visible(), s.lateVisible);
            EXPECT_DOUBLE_EQ(late->x(), 7); // carried over from the key before
        }
        if (s.frame == 5) { // the key rests the child clip on its frame 2
            EXPECT_EQ(mover->frame(), 2);
            EXPECT_EQ(mover->frameLabel(), "off");
            EXPECT_FALSE(mover->isPlaying());
        }
    }
    // A later track sits above the earlier ones even though it appeared after them.
    EXPECT_EQ(cut->getChildIndex(cut->getChildByName("late").get()), 1);
}

TEST_F(FactoryTest, LibraryStopYieldsToTheClassScriptOnTheSameFrame) {
    const auto cut = cutInOnStage();
    ASSERT_TRUE(cut);
    // Nine ticks lead from frame 1 to frame 10, where both the library's stop and the class's
    // script apply. For the clip to be playing afterwards, the play call of the class has to take
    // effect after the stop.
    tick(9);
    EXPECT_EQ(cut->frame(), 10);
    EXPECT_EQ(cut->lastFrameRuns, 1);
    EXPECT_TRUE(cut->isPlaying());
    // Playing on from the last of 10 frames wraps round to frame 1.
    tick();
    EXPECT_EQ(cut->frame(), 1);
}

TEST_F(FactoryTest, LibraryFrameActions) {
    // Frame 1 goes to "idle" and stops; the script of frame 3 hides the clip.
    const auto menu = std::dynamic_pointer_cast<Clip>(lib->createInstance("Menu"));
    ASSERT_TRUE(menu);
    stage().addChild(menu);
    // No tick has run yet: the jump from frame 1 to "idle" happens as part of creation. The script
    // of the frame jumped to runs as well, which is why the clip is already hidden.
    EXPECT_EQ(menu->frame(), 3);
    EXPECT_EQ(menu->frameLabel(), "idle");
    EXPECT_FALSE(menu->isPlaying());
    EXPECT_FALSE(menu->visible());
    tick(2);
    EXPECT_EQ(menu->frame(), 3);

    const auto looper = std::dynamic_pointer_cast<Clip>(lib->createInstance("Looper"));
    ASSERT_TRUE(looper);
    stage().addChild(looper);
    // The frame is read after each tick, so the starting frame 1 is not in the list. From 3 the
    // clip goes back to 2 and not to 1, which gives 2, 3, 2, 3, 2, 3.
    int seen[6] = {};
    for (int& f : seen) {
        tick();
        f = looper->frame();
    }
    // Copied into vectors because arrays would be compared by address and not by content.
    EXPECT_EQ(std::vector<int>(seen, seen + 6), (std::vector<int>{2, 3, 2, 3, 2, 3}));
}

TEST_F(FactoryTest, UnboundClipSymbolIsAPlainClipWithItsTimeline) {
    auto plain = std::make_shared<ClipLibrary>();
    ASSERT_TRUE(plain->loadFolder(clipData() / "full", clipData() / "art").ok());
    // Installs a second library in the same runtime in place of the fixture's. Class bindings
    // belong to a library, so the CutIn bound in SetUp has no effect on this one.
    ClipLibrary::install(rt(), plain); // no class bound here
    const auto node = plain->createInstance(kCutIn);
    const auto clip = std::dynamic_pointer_cast<Clip>(node);
    ASSERT_TRUE(clip);
    EXPECT_FALSE(std::dynamic_pointer_cast<CutIn>(node));
    EXPECT_EQ(clip->frameCount(), 10);
    EXPECT_TRUE(clip->getChildByName("bar"));
}

TEST_F(FactoryTest, ArtLayersFollowTheirFrames) {
    const auto cut = cutInOnStage();
    ASSERT_TRUE(cut);
    // Reads the commands afresh at each call, so the same helper can be used before and after a
    // tick.
    auto ops = [&] {
        std::vector<Graphics::Op> out;
        for (const auto& c : cut->graphics().commands()) out.push_back(c.op);
        return out;
    };
    auto has = [&](Graphics::Op op) {
        const auto o = ops();
        return std::find(o.begin(), o.end(), op) != o.end();
    };
    EXPECT_TRUE(has(Graphics::Op::Rect));
    // Points at a command of the frame now shown. It has to be read before the tick further down,
    // because a change of frame changes the command list.
    const Graphics::Command* text = nullptr;
    int pictures = 0;
    for (const auto& c : cut->graphics().commands()) {
        if (c.op == Graphics::Op::Text) text = &c;
        if (c.op == Graphics::Op::Picture) {
            ++pictures;
            EXPECT_TRUE(c.picture);
        }
    }
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text->text, "営業開始");
    EXPECT_EQ(text->text->align, 1);
    EXPECT_TRUE(text->text->bold);
    EXPECT_EQ(text->text->color, 0xFFFF00u);
    EXPECT_EQ(pictures, 2);
    tick(2); // frame 3: the rectangle's range (1-2) is over
    EXPECT_FALSE(has(Graphics::Op::Rect));
    EXPECT_TRUE(has(Graphics::Op::Text));
}

TEST_F(FactoryTest, PicturesAreMadeOnceAndShared) {
    const auto panel = lib->createPicture("Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->width(), 20);
    EXPECT_EQ(panel->height(), 10);
    EXPECT_EQ(panel->getPixel32(10, 5), 0xFF00FF00u);
    // Compares pointers: a second request gives the same object, not an equal copy.
    EXPECT_EQ(lib->createPicture("Panel"), panel);
    const auto node = std::dynamic_pointer_cast<PictureNode>(lib->createInstance("Panel"));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->picture(), panel);
    // Freeing one node's picture leaves the shared one intact.
    node->freePicture();
    // The library keeps its own reference, so a node that lets go of the picture does not make the
    // next request draw it again.
    EXPECT_EQ(lib->createPicture("Panel"), panel);

    const auto bar = lib->createPicture("Bar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getPixel32(3, 1), 0xFFFF0000u);
}

TEST_F(FactoryTest, APictureAskedSmallerIsDrawnAtThatSizeAndNeverEnlarged) {
    EXPECT_EQ(lib->pictureSize("Panel"), (std::pair{20, 10}));
    const auto half = lib->createPictureScaled("Panel", 0.5);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->width(), 10);
    EXPECT_EQ(half->height(), 5);
    EXPECT_EQ(half->getPixel32(5, 2), 0xFF00FF00u);
    // Unlike createPicture, a scaled request is not shared: two calls with the same scale give two
    // objects.
    EXPECT_NE(lib->createPictureScaled("Panel", 0.5), half) << "made anew; the caller keeps it";
    // A third of 20 by 10 rounds up to 7 by 4.
    const auto third = lib->createPictureScaled("Panel", 1.0 / 3);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->width(), 7);
    EXPECT_EQ(third->height(), 4);
    // Pointer equality again: a scale of 1 or more gives the shared full-size picture, and so does
    // 0, which would otherwise mean a picture without pixels.
    for (const double scale : {1.0, 2.0, 0.0}) EXPECT_EQ(lib->createPictureScaled("Panel", scale), lib->createPicture("Panel")) << scale;

    // A PNG is scaled down from its pixels.
    const auto bar = lib->createPicture("Bar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(lib->pictureSize("Bar"), (std::pair{bar->width(), bar->height()}));
    const auto smallBar = lib->createPictureScaled("Bar", 0.5);
    ASSERT_TRUE(smallBar);
    // Adding 1 before the integer division rounds half the size up, so a width of 5 would give 3
    // and a width of 4 gives 2.
    EXPECT_EQ(smallBar->width(), (bar->width() + 1) / 2);
    EXPECT_EQ(smallBar->height(), (bar->height() + 1) / 2);

    EXPECT_FALSE(lib->pictureSize("NoSuchPicture"));
    EXPECT_EQ(lib->createPictureScaled("NoSuchPicture", 0.5), nullptr);
    EXPECT_FALSE(lib->pictureSize("Menu")) << "a clip is not a picture";
}

TEST_F(FactoryTest, ShapeSymbolDrawsItsArt) {
    const auto shape = std::dynamic_pointer_cast<Shape>(lib->createInstance("Dot"));
    ASSERT_TRUE(shape);
    EXPECT_FALSE(shape->graphics().empty());
    EXPECT_TRUE(shape->graphics().hitTest({0, 0}));
}

TEST_F(FactoryTest, UnknownNamesGiveNothingWithADebugLine) {
    // Drops what earlier steps logged, so that the checks below can be met only by lines from
    // these lookups.
    logLines.clear();
    EXPECT_EQ(lib->createInstance("NoSuchThing"), nullptr);
    EXPECT_TRUE(logged("NoSuchThing"));
    EXPECT_EQ(lib->createPicture("NoSuchPicture"), nullptr);
    EXPECT_TRUE(logged("NoSuchPicture"));
    EXPECT_EQ(lib->createPicture("Menu"), nullptr); // a clip is not a picture
    // A symbol that exists but has the wrong kind gives null, just as an unknown class name does
    // on the next line.
    EXPECT_EQ(lib->timelineOf("Bar"), nullptr);
    EXPECT_EQ(lib->timelineOfClass("NoClass"), nullptr);
}

TEST_F(FactoryTest, PluggedInKindBuildsFromItsJson) {
    // Without a builder the library refuses the kind when validated.
    const auto before = lib->validate();
    // SetUp loaded this folder without an error, so an unknown kind is reported by validate and
    // not by the load. That lets a builder be registered after loading.
    ASSERT_EQ(before.size(), 1u);
    EXPECT_NE(before[0].find("full/main.json: symbol \"Field\": kind: unknown kind \"text\""), std::string::npos)
        << before[0];
    EXPECT_EQ(lib->createInstance("Field"), nullptr);

    // The stored builder captures this local by reference and the library outlives it, so no
    // "text" symbol may be built once the test body has ended.
    std::string seenText;
    lib->registerKind("text", [&](const nlohmann::json& def, const ClipLibrary&) {
        seenText = def.value("text", "");
        auto s = std::make_shared<Shape>();
        s->setName("built");
        return s;
    });
    // The kind is looked up at the time of the check, so the same entry passes now without being
    // loaded again.
    EXPECT_TRUE(lib->validate().empty());
    const auto node = lib->createInstance("Field");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->name(), "built");
    EXPECT_EQ(seenText, "こんにちは");
    EXPECT_THROW(lib->registerKind("clip", nullptr), std::invalid_argument);
}

// An editor child whose symbol is bound to a class is made by that class.
class Badge : public Clip {
public:
    Badge() : Clip(ForClass{"Badge"}) {}
};

TEST_F(FactoryTest, EditorChildOfABoundSymbolIsItsClass) {
    // Adds two symbols to the library that SetUp has filled. The class is bound after the load,
    // which is early enough because it is needed only when Holder is created.
    ASSERT_TRUE(lib->loadText(R"({"symbols": {"BadgeArt": {"class": "Badge", "frames": 2},
                                             "Holder": {"children": [{"name": "badge", "symbol": "BadgeArt"}]}}})",
                              "clips/extra.json", {})
                    .ok());
    lib->bind<Badge>("Badge");
    const auto holder = std::dynamic_pointer_cast<Clip>(lib->createInstance("Holder"));
    ASSERT_TRUE(holder);
    const auto badge = holder->child<Badge>("badge");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->symbol(), "BadgeArt");
    EXPECT_EQ(badge->frameCount(), 2);
}

TEST_F(FactoryTest, BrokenPngIsLoggedOnceAndGivesNoPicture) {
    // The load succeeds because the file is there; a missing PNG would be a load error. That its
    // content can't be used shows up when the picture is first asked for.
    ASSERT_TRUE(lib->loadText(R"({"symbols": {"Broken": {"kind": "picture", "png": "broken.png"}}})",
                              "clips/extra.json", clipData() / "art")
                    .ok());
    logLines.clear();
    EXPECT_EQ(lib->createPicture("Broken"), nullptr);
    // Taken after the first failure. The second request must add no line, so the library has to
    // remember that this picture failed.
    const auto lines = logLines.size();
    EXPECT_GE(lines, 1u);
    EXPECT_EQ(lib->createPicture("Broken"), nullptr);
    EXPECT_EQ(logLines.size(), lines);
    // The symbol still makes a node, showing nothing.
    const auto node = std::dynamic_pointer_cast<PictureNode>(lib->createInstance("Broken"));
    ASSERT_TRUE(node);
    EXPECT_FALSE(node->picture());
}

TEST_F(FactoryTest, ClipByNameFindsTheLibraryThroughTheRuntime) {
    // No library is passed here: the name is resolved through the one installed in the runtime.
    // Frame 3 shows that the actions of frame 1 run on this path too.
    const auto menu = make<Clip>("Menu");
    EXPECT_EQ(menu->frameCount(), 5);
    EXPECT_EQ(menu->frame(), 3);
}

} // namespace
} // namespace rt::test
