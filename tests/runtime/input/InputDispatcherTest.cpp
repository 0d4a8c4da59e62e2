/*
 * Builds small display trees on a fixture stage, feeds pointer, focus and keyboard calls into one
 * InputDispatcher and compares what the listeners heard with exact lists. Nodes are named
 * rectangles at known places, so each expected target follows from simple arithmetic on the
 * coordinates. Listeners added through watch() append one string per call to a shared list, and
 * take() hands that list over and empties it. The dispatcher remembers the pointer's place, the
 * pressed target and the focus between calls, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "support/RuntimeFixture.h"

namespace rt {
namespace {

// The rectangle is in the node's own coordinates, while x and y move the node within its parent. A
// 200 by 200 rectangle at the origin of a node placed at 100,100 therefore covers 100 to 300 on
// both axes of that parent.
template <class T>
std::shared_ptr<T> filled(const std::string& name, Rect r, double x = 0, double y = 0) {
    auto n = make<T>();
    n->setName(name);
    n->setPosition(x, y);
    // No expectation here depends on the colour; the tests only use the extent of the filled
    // rectangle.
    n->graphics().beginFill(0x808080);
    n->graphics().drawRect(r.x, r.y, r.width, r.height);
    n->graphics().endFill();
    return n;
}

// Using Container rather than Shape matters: a container can be the target itself, while a shape
// passes its hit on to the container that holds it.
std::shared_ptr<Container> box(const std::string& name, Rect r, double x = 0, double y = 0) {
    return filled<Container>(name, r, x, y);
}

// A container standing in for an input text field.
class FocusBox : public Container {
public:
    // This answer is what lets a press move the stage's focus to the node; a press on a plain box
    // clears the focus instead.
    bool acceptsFocus() const override { return true; }
};

// These strings are compared literally in the expected lists, so renaming one means changing every
// list that uses it.
const char* typeName(EventType t) {
    switch (t) {
    case EventType::PointerDown: return "down";
    case EventType::PointerUp: return "up";
    case EventType::PointerMove: return "move";
    case EventType::PointerOver: return "over";
    case EventType::PointerOut: return "out";
    case EventType::Click: return "click";
    case EventType::StagePointerLeave: return "leave";
    case EventType::FocusIn: return "focusIn";
    case EventType::FocusOut: return "focusOut";
    case EventType::TextInput: return "text";
    case EventType::KeyDown: return "key";
    default: return "other";
    }
}

class InputTest : public test::RuntimeFixture {
protected:
    // The base fixture is constructed before this member, so stage() can already be called in the
    // initializer.
    InputDispatcher input{stage()};
    std::vector<std::string> seen;

    // Records "type:node" (and ">target" when the node is not the target) for every event.
    void watch(const std::shared_ptr<Node>& node, std::vector<EventType> types = {}) {
        // An empty list means every type named here, so a caller passes its own list to keep
        // unrelated events out of the comparison.
        if (types.empty()) {
            types = {EventType::PointerDown, EventType::PointerUp,   EventType::PointerMove,
                     EventType::PointerOver, EventType::PointerOut,  EventType::Click,
                     EventType::StagePointerLeave, EventType::FocusIn, EventType::FocusOut,
                     EventType::TextInput,   EventType::KeyDown};
        }
        for (const auto t : types) {
            // The node is captured as a raw pointer because a shared one, stored in the node's own
            // listener, would keep the node alive. The test that expects destroyed nodes to expire
            // would then fail.
            node->addListener(t, [this, n = node.get()](Event& e) {
                std::string s = std::string(typeName(e.type)) + ":" + nameOf(n);
                // The suffix marks a bubbled event: "down:panel>button" is the panel hearing a
                // press aimed at the button, while "down:button" is the button hearing its own.
                if (e.target.get() != n) s += ">" + nameOf(e.target.get());
                if (e.type == EventType::TextInput) s += "=" + e.text;
                seen.push_back(s);
            });
        }
    }
    static std::string nameOf(const Node* n) {
        // A null node is what targetAt() gives for a position that is not finite, which is
        // different from hitting the bare stage.
        if (!n) return "none";
        // The stage is recognised by its empty name, so every other node in a test needs a name or
        // it would be reported as the stage.
        return n->name().empty() ? "stage" : n->name();
    }
    std::string targetName(Vec2 p) { return nameOf(input.targetAt(p).get()); }
    // Swapping in an empty list means the next expectation covers only what happens after this
    // call.
    std::vector<std::string> take() { return std::exchange(seen, {}); }
};

using Names = std::vector<std::string>;

// One tree that holds every case of the target rule side by side.
TEST_F(InputTest, TargetAndBubblingFollowTheHitRules) {
    // Added first and as large as 640 by 1120, this box catches each press that falls through the
    // nodes above it, so "back" in a case means nothing higher took the point.
    auto back = box("back", {0, 0, 640, 1120});
    auto panel = box("panel", {0, 0, 200, 200}, 100, 100);
    // On the stage the icon covers 110 to 160 on both axes, so the press at 115,115 lands on it
    // and must be credited to the panel.
    auto icon = filled<Shape>("icon", {10, 10, 50, 50});
    auto pic = std::make_shared<PictureNode>(Picture::create(20, 20));
    pic->setName("pic");
    // With the panel at 100,100 the picture covers x 250 to 270 and y 110 to 130, which holds the
    // case at 255,115.
    pic->setPosition(150, 10);
    // The button covers 200 to 250 on the stage and its label 200 to 220. The press at 205,205 is
    // on the label and the one at 240,240 beside it, and both must give the button.
    auto button = box("button", {0, 0, 50, 50}, 100, 100);
    auto label = filled<Shape>("label", {0, 0, 20, 20});
    button->addChild(label);
    panel->addChild(icon);
    panel->addChild(pic);
    panel->addChild(button);

    auto locked = box("locked", {0, 0, 100, 100}, 400, 100);
    auto inner = box("inner", {0, 0, 50, 50});
    locked->addChild(inner);
    // With its children off, the container takes their hits as its own: 420,120 lies on inner and
    // 470,170 does not, yet both give locked.
    locked->setChildrenInputEnabled(false);

    // Own input off: its drawing lets presses through, its children still take them.
    auto ghost = box("ghost", {0, 0, 100, 100}, 400, 400);
    auto live = box("live", {0, 0, 30, 30});
    ghost->addChild(live);
    // Switching off its own input only stops the ghost from being a target. It still hears presses
    // that bubble up from live, as the case at 410,410 shows.
    ghost->setInputEnabled(false);

    auto hidden = box("hidden", {0, 0, 100, 100}, 400, 700);
    hidden->setVisible(false);
    auto inHidden = box("inHidden", {0, 0, 100, 100});
    // This child has its own input on and covers the point tested, so the case shows that hiding a
    // parent takes the whole subtree out of the hit test.
    hidden->addChild(inHidden);

    // A scroll thumb over its track, switched off entirely: the track takes the press.
    auto track = box("track", {0, 0, 40, 300}, 100, 600);
    auto thumb = box("thumb", {0, 0, 40, 40}, 100, 650);
    thumb->addChild(box("grip", {0, 0, 40, 40}));
    thumb->setInputEnabled(false);
    // Both switches are needed. With only its own input off, the thumb would act like the ghost
    // above and its grip would still take the press.
    thumb->setChildrenInputEnabled(false);

    auto clip = make<Clip>();
    clip->setName("clip");
    clip->setPosition(300, 900);
    // The clip draws nothing itself; the hit comes from this shape, and its parent, the clip,
    // becomes the target.
    clip->addChild(filled<Shape>("clipArt", {0, 0, 60, 60}));

    // The order of this list is the stacking order, later nodes lying above earlier ones. The
    // background has to come first and the thumb after its track.
    for (const auto& n : std::vector<std::shared_ptr<Node>>{back, panel, locked, ghost, hidden, track, thumb, clip})
        stage().addChild(n);
    // Watching presses alone keeps the over, out, up and click events of the same calls out of the
    // lists.
    for (const auto& n : std::vector<std::shared_ptr<Node>>{stage().self(), back, panel, icon, pic, button, label, locked,
                                                            inner, ghost, live, hidden, inHidden, track, thumb, clip})
        watch(n, {EventType::PointerDown});

    struct Case {
        Vec2 at;
        std::string target;
        Names ran;
    };
    // The panel spans x from 100 up to but not including 300, so 299.5 hits it and 300 falls to
    // the background.
    const std::vector<Case> cases = {
        {{5, 5}, "back", {"down:back", "down:stage>back"}},
        {{115, 115}, "panel", {"down:panel", "down:stage>panel"}},               // on a shape
        {{255, 115}, "panel", {"down:panel", "down:stage>panel"}},               // on a picture
        {{205, 205}, "button", {"down:button", "down:panel>button", "down:stage>button"}},
        {{240, 240}, "button", {"down:button", "down:panel>button", "down:stage>button"}},
        {{299.5, 150}, "panel", {"down:panel", "down:stage>panel"}},             // right edge inside
        {{300, 150}, "back", {"down:back", "down:stage>back"}},                  // right edge outside
        {{420, 120}, "locked", {"down:locked", "down:stage>locked"}},            // children off
        {{470, 170}, "locked", {"down:locked", "down:stage>locked"}},
        {{410, 410}, "live", {"down:live", "down:ghost>live", "down:stage>live"}},
        {{450, 450}, "back", {"down:back", "down:stage>back"}},                  // through the ghost
        {{450, 750}, "back", {"down:back", "down:stage>back"}},                  // hidden
        {{110, 660}, "track", {"down:track", "down:stage>track"}},               // through the thumb
        {{310, 910}, "clip", {"down:clip", "down:stage>clip"}},
        {{700, 10}, "stage", {"down:stage"}},                                    // off the stage
        {{320, -1}, "stage", {"down:stage"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y);
        // Asking for the target runs no listener, so the press below checks the same rule a second
        // time through real dispatch.
        EXPECT_EQ(targetName(c.at), c.target);
        input.pointerDown(c.at);
        EXPECT_EQ(take(), c.ran);
        // The release ends this press before the next case; nobody watches it, so the list stays
        // empty.
        input.pointerUp(c.at);
    }
}

TEST_F(InputTest, EmptyStageAndChildrenOffStageTargetTheStage) {
    // With nothing to hit, the answer is the stage itself and not null.
    EXPECT_EQ(input.targetAt({10, 10}).get(), &stage());
    stage().addChild(box("back", {0, 0, 640, 1120}));
    EXPECT_EQ(targetName({10, 10}), "back");
    stage().setChildrenInputEnabled(false);
    EXPECT_EQ(input.targetAt({10, 10}).get(), &stage());
    // Null is the answer for a position that is not a number, and callers have to allow for it.
    EXPECT_EQ(input.targetAt({NAN, 10}), nullptr);
}

TEST_F(InputTest, ShapesAndPicturesAreNeverTargetsEvenOnTheStage) {
    auto shape = filled<Shape>("shape", {0, 0, 100, 100});
    stage().addChild(shape);
    EXPECT_EQ(input.targetAt({50, 50}).get(), &stage());
    // A shape above a container still belongs to its own parent, not to what lies beneath.
    auto under = box("under", {0, 0, 100, 100});
    // Index 0 puts the box beneath the shape. Both cover 50,50, but the topmost drawing decides,
    // and its parent is the stage.
    stage().addChildAt(under, 0);
    EXPECT_EQ(input.targetAt({50, 50}).get(), &stage());
}

TEST_F(InputTest, NestedChildrenOffUsesTheOutermostContainer) {
    auto outer = box("outer", {0, 0, 10, 10});
    auto middle = box("middle", {0, 0, 10, 10});
    // Only the leaf reaches 50,50, since the two containers draw just 10 by 10. A hit credited to
    // either of them must have come through the leaf.
    auto leaf = box("leaf", {0, 0, 100, 100});
    middle->addChild(leaf);
    outer->addChild(middle);
    stage().addChild(outer);
    middle->setChildrenInputEnabled(false);
    EXPECT_EQ(targetName({50, 50}), "middle");
    outer->setChildrenInputEnabled(false);
    EXPECT_EQ(targetName({50, 50}), "outer");
    // The outer container switched off as well: everything inside lets the press through.
    outer->setInputEnabled(false);
    EXPECT_EQ(targetName({50, 50}), "stage");
}

TEST_F(InputTest, StopPropagationEndsTheBubble) {
    auto panel = box("panel", {0, 0, 200, 200});
    auto button = box("button", {0, 0, 50, 50});
    panel->addChild(button);
    stage().addChild(panel);
    watch(panel, {EventType::PointerDown});
    // This listener is added before the recording one on the same node, so the recorded entry
    // shows that stopping the bubble does not cut off later listeners there.
    button->addListener(EventType::PointerDown, [](Event& e) { e.stopPropagation(); });
    watch(button, {EventType::PointerDown});
    input.pointerDown({10, 10});
    EXPECT_EQ(take(), (Names{"down:button"})); // the button's later listener still runs, panel not
}

TEST_F(InputTest, HiddenHitAreaHitsForItsOwnerInPlaceOfItsDrawing) {
    // On the stage the owner covers x 100 to 200 and y 0 to 100, and the child covers x 140 to 160
    // and y 40 to 60.
    auto owner = box("owner", {0, 0, 100, 100}, 100, 0);
    auto child = box("child", {0, 0, 20, 20}, 40, 40);
    owner->addChild(child);
    stage().addChild(owner);

    // Off the tree: placed relative to the owner.
    auto area = filled<Shape>("area", {200, 0, 100, 100});
    area->setVisible(false);
    owner->setHitArea(area);
    EXPECT_EQ(targetName({150, 10}), "stage");  // the owner's own drawing no longer hits
    EXPECT_EQ(targetName({350, 10}), "owner");  // its hit area does, hidden
    EXPECT_EQ(targetName({145, 45}), "child");  // children still hit

    // On the tree (a hidden rectangle behind the owner's rows, as its first child): placed by
    // its own global transform, and never a target itself, hidden or shown.
    auto dummy = box("dummy", {0, 0, 300, 300}, -100, 0);
    dummy->setVisible(false);
    owner->addChildAt(dummy, 0);
    owner->setHitArea(dummy);
    EXPECT_EQ(targetName({10, 200}), "owner");
    EXPECT_EQ(targetName({350, 10}), "stage");
    EXPECT_EQ(targetName({145, 45}), "child");
    dummy->setVisible(true);
    EXPECT_EQ(targetName({10, 200}), "owner");
    dummy->setVisible(false);
    // Clearing the hit area brings the owner's own drawing back into use, which is why 150,10 hits
    // again.
    owner->setHitArea(nullptr);
    EXPECT_EQ(targetName({10, 200}), "stage"); // hidden and no longer a hit area
    EXPECT_EQ(targetName({150, 10}), "owner");
}

TEST_F(InputTest, MasksExcludePointsOutsideThemAndNeverHit) {
    auto view = box("view", {0, 0, 100, 400});
    // The row covers the view exactly and lies above it, so any change in the answer comes from a
    // mask and not from the drawings.
    auto row = box("row", {0, 0, 100, 400});
    view->addChild(row);
    stage().addChild(view);

    auto clipRect = filled<Shape>("mask", {0, 0, 100, 100});
    view->setMask(clipRect); // off the tree: relative to the view
    EXPECT_EQ(targetName({50, 50}), "row");
    EXPECT_EQ(targetName({50, 150}), "stage");

    // A mask on the tree is placed where it is, and does not hit itself.
    auto onTree = box("onTree", {0, 200, 100, 100});
    stage().addChild(onTree);
    // The row now shows only for y 200 to 300 and the view only for y 0 to 100. The two ranges do
    // not meet, so no point can reach the row any more.
    row->setMask(onTree);
    EXPECT_EQ(targetName({50, 250}), "stage"); // outside the view's mask
    EXPECT_EQ(targetName({50, 50}), "view");   // outside the row's mask, inside the view's
}

TEST_F(InputTest, ScaledToNothingCoversNothing) {
    auto b = box("b", {0, 0, 100, 100});
    stage().addChild(b);
    // At scale zero the box shrinks to a line through its origin, and even a point on that line
    // must miss.
    b->setScaleX(0);
    EXPECT_EQ(targetName({0, 0}), "stage");
    b->setScaleX(-1); // mirrored to the left of its origin
    EXPECT_EQ(targetName({-0.5, 10}), "stage"); // off the stage rectangle
    // Mirrored about x 100, the box covers 0 to 100 on the stage, so the same negative scale now
    // gives a normal hit.
    b->setX(100);
    EXPECT_EQ(targetName({50, 10}), "b");
}

TEST_F(InputTest, OverAndOutFollowTheSubtreeThePointerIsIn) {
    // The list has no drawing of its own, so it is entered only through a or b, which meet at x
    // 100.
    auto list = make<Container>();
    list->setName("list");
    auto a = box("a", {0, 0, 100, 100});
    auto b = box("b", {100, 0, 100, 100});
    list->addChild(a);
    list->addChild(b);
    stage().addChild(list);
    for (const auto& n : std::vector<std::shared_ptr<Node>>{stage().self(), list, a, b})
        watch(n, {EventType::PointerOver, EventType::PointerOut, EventType::StagePointerLeave});

    input.pointerMove({50, 50});
    EXPECT_EQ(take(), (Names{"over:a", "over:list>a", "over:stage>a"}));
    input.pointerMove({60, 50});
    EXPECT_EQ(take(), Names{});
    input.pointerMove({150, 50}); // a to b: the list never sees the pointer leave
    EXPECT_EQ(take(), (Names{"out:a", "over:b"}));
    // A press at a new place works as a move first: the pointer leaves b and the list, but the
    // stage stays under it and hears no out.
    input.pointerDown({500, 500});
    EXPECT_EQ(take(), (Names{"out:b", "out:list>b"}));
    input.pointerUp({50, 50});
    EXPECT_EQ(take(), (Names{"over:a", "over:list>a"}));
    // Leaving the window ends the hover for the whole path, the stage included, before the stage
    // hears the leave event itself.
    input.pointerLeave();
    EXPECT_EQ(take(), (Names{"out:a", "out:list>a", "out:stage>a", "leave:stage"}));
    // Nothing was hovered after the leave, so every node up to the stage is entered anew.
    input.pointerMove({150, 50});
    EXPECT_EQ(take(), (Names{"over:b", "over:list>b", "over:stage>b"}));
}

TEST_F(InputTest, OutAndOverCarryTheOtherTarget) {
    auto a = box("a", {0, 0, 100, 100});
    auto b = box("b", {100, 0, 100, 100});
    stage().addChild(a);
    stage().addChild(b);
    std::shared_ptr<Node> outRelated, overRelated;
    // An out event names the node being entered and an over event the node just left. The first
    // move only enters a, so both values come from the step from a to b.
    a->addListener(EventType::PointerOut, [&](Event& e) { outRelated = e.relatedTarget; });
    b->addListener(EventType::PointerOver, [&](Event& e) { overRelated = e.relatedTarget; });
    input.pointerMove({50, 50});
    input.pointerMove({150, 50});
    EXPECT_EQ(outRelated, b);
    EXPECT_EQ(overRelated, a);
}

TEST_F(InputTest, ClickNeedsDownAndUpOnTheSameTarget) {
    auto a = box("a", {0, 0, 100, 100});
    auto b = box("b", {100, 0, 100, 100});
    stage().addChild(a);
    stage().addChild(b);
    watch(a, {EventType::PointerDown, EventType::PointerUp, EventType::Click});
    watch(b, {EventType::PointerDown, EventType::PointerUp, EventType::Click});

    struct Step {
        char what; // d down, u up, m move, l leave
        Vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Names expected;
    };
    // The cases share one dispatcher, and each ends with a release so that no press carries over.
    // Moving off and back keeps the press, but leaving the window drops it, so the later release
    // gives no click.
    const std::vector<Case> cases = {
        {"tap", {{'d', {10, 10}}, {'u', {20, 20}}}, {"down:a", "up:a", "click:a"}},
        {"release outside", {{'d', {10, 10}}, {'u', {150, 10}}}, {"down:a", "up:b"}},
        {"off and back", {{'d', {10, 10}}, {'m', {150, 10}}, {'m', {10, 10}}, {'u', {10, 10}}},
         {"down:a", "up:a", "click:a"}},
        {"press elsewhere", {{'d', {150, 10}}, {'u', {10, 10}}}, {"down:b", "up:a"}},
        {"left the window", {{'d', {10, 10}}, {'l', {}}, {'u', {10, 10}}}, {"down:a", "up:a"}},
        {"up without down", {{'u', {10, 10}}}, {"up:a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& s : c.steps) {
            switch (s.what) {
            case 'd': input.pointerDown(s.at); break;
            case 'u': input.pointerUp(s.at); break;
            case 'm': input.pointerMove(s.at); break;
            default: input.pointerLeave(); break;
            }
        }
        EXPECT_EQ(take(), c.expected);
    }
}

TEST_F(InputTest, ListenersThatRemoveOrDestroyNodesMidDispatch) {
    auto panel = box("panel", {0, 0, 200, 200});
    auto button = box("button", {0, 0, 50, 50});
    panel->addChild(button);
    stage().addChild(panel);
    watch(panel, {EventType::PointerDown, EventType::PointerOut, EventType::Click});
    watch(stage().self(), {EventType::PointerDown, EventType::PointerOut});

    // The button takes itself off the tree on its press; nothing else holds it.
    std::weak_ptr<Node> gone = button;
    // The listener reaches the button through the event; capturing the pointer would keep the
    // button alive and the check below would fail.
    button->addListener(EventType::PointerDown, [](Event& e) { e.currentTarget->removeFromParent(); });
    // From here the tree alone owns the button, so its own listener removes the last lasting owner
    // while the press is still being dispatched.
    button.reset();
    input.pointerDown({10, 10});
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(take(), (Names{"down:panel>button", "down:stage>button"})); // the path was fixed before
    input.pointerUp({10, 10}); // the press target is gone: no click, no crash
    EXPECT_EQ(take(), Names{});

    // The panel empties the stage on the way out of it; the pointer then lands on the stage.
    panel->addListener(EventType::PointerOut, [this](Event&) { stage().removeChildren(); });
    std::weak_ptr<Node> panelGone = panel;
    panel.reset();
    input.pointerMove({700, 10});
    EXPECT_TRUE(panelGone.expired());
    input.pointerMove({10, 10});
    input.pointerDown({10, 10});
    // Only the last entry is compared because the list may still hold what the moves recorded.
    EXPECT_EQ(take().back(), "down:stage");
}

TEST_F(InputTest, ReleaseListenerRemovingItsTargetPreventsTheClick) {
    auto a = box("a", {0, 0, 100, 100});
    stage().addChild(a);
    watch(a, {EventType::Click});
    // A release here would normally be followed by a click. The test still owns the node, so it is
    // being off the tree, not destroyed, that must prevent the click.
    a->addListener(EventType::PointerUp, [](Event& e) { e.currentTarget->removeFromParent(); });
    input.pointerDown({10, 10});
    input.pointerUp({10, 10});
    EXPECT_EQ(take(), Names{});
}

TEST_F(InputTest, FocusFollowsPressesAndRoutesKeyboard) {
    auto field1 = make<FocusBox>();
    field1->setName("field1");
    field1->graphics().beginFill(0);
    field1->graphics().drawRect(0, 0, 100, 100);
    auto field2 = make<FocusBox>();
    field2->setName("field2");
    field2->graphics().beginFill(0);
    field2->graphics().drawRect(200, 0, 100, 100);
    auto other = box("other", {0, 200, 100, 100});
    for (const auto& n : std::vector<std::shared_ptr<Node>>{field1, field2, other}) {
        stage().addChild(n);
        watch(n, {EventType::FocusIn, EventType::FocusOut, EventType::TextInput, EventType::KeyDown,
                  EventType::PointerDown});
    }
    // The stage listens for text too, so a text event that bubbled would show up as an extra
    // entry.
    watch(stage().self(), {EventType::FocusIn, EventType::FocusOut, EventType::TextInput});

    // Without a focused node the text is dropped and does not fall back to the stage.
    input.textInput("lost");
    EXPECT_EQ(take(), Names{});

    input.pointerDown({10, 10});
    EXPECT_EQ(stage().focus(), field1);
    // Focus changes before the press is delivered, so a press listener already sees the new focus.
    EXPECT_EQ(take(), (Names{"focusIn:field1", "focusIn:stage>field1", "down:field1"}));
    input.textInput("ミセ");
    input.keyDown(Key::Backspace);
    EXPECT_EQ(take(), (Names{"text:field1=ミセ", "key:field1"})); // no bubbling
    input.pointerDown({10, 10}); // pressing the focused field again changes nothing
    EXPECT_EQ(take(), (Names{"down:field1"}));

    input.pointerDown({210, 10});
    EXPECT_EQ(stage().focus(), field2);
    EXPECT_EQ(take(), (Names{"focusOut:field1", "focusOut:stage>field1", "focusIn:field2", "focusIn:stage>field2",
                             "down:field2"}));

    // This box does not accept focus, so pressing it leaves the stage with none rather than
    // keeping the old field.
    input.pointerDown({10, 210});
    EXPECT_EQ(stage().focus(), nullptr);
    EXPECT_EQ(take(), (Names{"focusOut:field2", "focusOut:stage>field2", "down:other"}));
    input.textInput("x");
    input.keyDown(Key::Enter);
    EXPECT_EQ(take(), Names{});

    // A focused field taken off the stage gives the keyboard back and gets no more text.
    input.pointerDown({10, 10});
    take();
    field1->removeFromParent();
    input.textInput("y");
    // Only the field hears this, since it no longer has a stage to bubble to. The list covers both
    // the removal and the text call, so it does not say which of them triggers the event.
    EXPECT_EQ(take(), (Names{"focusOut:field1"}));
    EXPECT_EQ(stage().focus(), nullptr);
}

TEST_F(InputTest, PointerPositionIsReadableInAnySpace) {
    auto n = box("n", {0, 0, 10, 10}, 100, 200);
    n->setScale(2);
    stage().addChild(n);
    Vec2 localInListener;
    n->addListener(EventType::PointerMove, [&](Event& e) { localInListener = e.local(); });
    // With the node at 100,200 and scale 2, the local point is (104 - 100) / 2 and (204 - 200) /
    // 2, which is 2,2. The drawing ends at 120,220 on the stage.
    input.pointerMove({104, 204});
    EXPECT_EQ(localInListener, (Vec2{2, 2}));
    input.pointerMove({150, 250}); // beyond n's drawing: n hears nothing, but can still ask
    EXPECT_EQ(stage().pointer(), (Vec2{150, 250}));
    EXPECT_TRUE(stage().pointerInside());
    EXPECT_EQ(n->pointerPosition(), (Vec2{25, 25}));
    EXPECT_EQ(localInListener, (Vec2{2, 2}));
    // Leaving clears only the inside flag; the last position stays readable.
    input.pointerLeave();
    EXPECT_FALSE(stage().pointerInside());
    EXPECT_EQ(n->pointerPosition(), (Vec2{25, 25}));
    input.pointerMove({-5, 10}); // letterbox bar: known, but outside
    EXPECT_FALSE(stage().pointerInside());
}

TEST_F(InputTest, PositionsThatAreNotFiniteAreDropped) {
    watch(stage().self(), {EventType::PointerDown, EventType::PointerMove, EventType::PointerUp});
    // This valid move sets the position that the dropped calls below must leave untouched.
    input.pointerMove({1, 2});
    take();
    input.pointerDown({NAN, 10});
    input.pointerMove({10, INFINITY});
    input.pointerUp({-INFINITY, 0});
    EXPECT_EQ(take(), Names{});
    EXPECT_EQ(stage().pointer(), (Vec2{1, 2}));
    EXPECT_TRUE(logged("not finite"));
}

} // namespace
} // namespace rt
