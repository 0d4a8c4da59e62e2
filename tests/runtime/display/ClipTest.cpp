/*
 * Builds small Timeline objects in memory, plays them through Clip and checks which frames,
 * scripts, labels and children come up. A clip moves either by a direct call such as stopAt or
 * playFrom, which has landed by the time it returns, or by the fixture's tick(), which advances
 * the clips that are playing. Many tests let frame scripts append to a vector, so its order is the
 * order in which the clips took their turns. Nested children are built through the SymbolSource
 * service, which has to know their symbols before the parent clip is made. The later tests change
 * the stage or other clips while a step is under way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/Ticker.h"
#include "support/RuntimeFixture.h"

namespace rt {
namespace {

// Returns the timeline mutable, so a test can add labels, actions or tracks before handing it to a
// Clip. Frames count from 1, so the frame count is also the number of the last frame.
std::shared_ptr<Timeline> timeline(const std::string& symbol, int frames) {
    auto tl = std::make_shared<Timeline>();
    tl->symbol = symbol;
    tl->frameCount = frames;
    return tl;
}

// A minimal symbol source standing in for the clip library.
class Symbols : public SymbolSource {
public:
    // std::less<> lets find() take the string_view directly, without building a std::string key.
    std::map<std::string, std::shared_ptr<const Timeline>, std::less<>> timelines;
    std::shared_ptr<const Timeline> timelineOf(std::string_view s) const override {
        const auto it = timelines.find(s);
        return it == timelines.end() ? nullptr : it->second;
    }
    std::shared_ptr<const Timeline> timelineOfClass(std::string_view) const override { return nullptr; }
    // Makes a new Clip on each call while the Timeline stays shared. An unknown symbol gives null
    // instead of throwing.
    std::shared_ptr<Node> createInstance(std::string_view s) const override {
        const auto tl = timelineOf(s);
        return tl ? std::make_shared<Clip>(tl) : nullptr;
    }
    std::shared_ptr<Picture> createPicture(std::string_view) const override { return nullptr; }
};

class ClipTest : public test::RuntimeFixture {
protected:
    // The service and the member point at the same object, so timelines a test adds to symbols
    // later are visible to clips made after that.
    ClipTest() : symbols(std::make_shared<Symbols>()) { rt().setService<SymbolSource>(symbols); }
    std::shared_ptr<Symbols> symbols;
};

// The clip starts on frame 1, so four ticks enter 2, 3, 1 and 2: wrapping round runs the script of
// frame 1 like any other. After stop() two more ticks leave it on 2.
TEST_F(ClipTest, PlaysLoopsAndRunsEachEnteredFrameScriptOnce) {
    auto clip = make<Clip>(timeline("loop", 3));
    std::vector<int> seen;
    for (int f = 1; f <= 3; ++f) clip->onFrame(f, [&, f] { seen.push_back(f); });
    stage().addChild(clip);
    tick(4);
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2})) << "frame 1 ran before its script was registered";
    clip->stop();
    tick(2);
    EXPECT_EQ(clip->frame(), 2);
}

// The second stopAt(7) enters nothing, as the clip is already there. 99 is clamped to 10 and -3 to
// 1, and the frames jumped over, such as 8 and 9, stay silent.
TEST_F(ClipTest, GotoRunsOnlyTheTargetFramesScriptAndNothingForTheCurrentFrame) {
    auto clip = make<Clip>(timeline("c", 10));
    std::vector<int> seen;
    for (int f = 1; f <= 10; ++f) clip->onFrame(f, [&, f] { seen.push_back(f); });
    clip->stopAt(7);
    clip->stopAt(7);
    clip->playFrom(99); // past the end: last frame
    clip->stopAt(-3);   // below the start: first frame
    EXPECT_EQ(seen, (std::vector<int>{7, 10, 1}));
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(ClipTest, StepByFramesCanSkipOverALabelledFrame) {
    auto tl = timeline("dialog", 8);
    tl->labels = {{3, "SE_PLAY"}, {8, "CLOSE_ANIM_START"}};
    auto clip = make<Clip>(tl);
    clip->stopAt(1);
    std::vector<std::string> labels;
    while (clip->frame() < 8) {
        // The clip visits 3, 5 and 7, then asks for 9 and is clamped to 8. That clamp is what ends
        // the loop and lets the label on the last frame be seen despite the odd steps.
        clip->stopAt(clip->frame() + 2);
        labels.emplace_back(clip->frameLabel());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"SE_PLAY", "", "", "CLOSE_ANIM_START"}));
}

// Entering frame 5 runs its timeline actions before the registered script. The goto to 9 runs the
// script there, which moves on to 2. Back in frame 5 the clip has already left, so both the Hide
// action and the script for 5 are dropped and seen holds just 9.
TEST_F(ClipTest, AGotoFromAFrameScriptTakesOverTheOuterGoto) {
    auto tl = timeline("c", 10);
    tl->actions[5] = {FrameAction{FrameActionKind::GotoAndStop, 9, ""}, FrameAction{FrameActionKind::Hide}};
    auto clip = make<Clip>(tl);
    std::vector<int> seen;
    clip->onFrame(5, [&] { seen.push_back(5); });
    clip->onFrame(9, [&] {
        seen.push_back(9);
        clip->playFrom(2);
    });
    clip->playFrom(5);
    EXPECT_EQ(clip->frame(), 2);
    EXPECT_TRUE(clip->isPlaying()) << "the innermost goto decided";
    EXPECT_TRUE(clip->visible()) << "actions after a goto on the same frame do not run";
    EXPECT_EQ(seen, (std::vector<int>{9}));
}

TEST_F(ClipTest, LabelsAreSeenOnlyOnTheirFrameAndOnEveryTickTheClipRestsThere) {
    auto tl = timeline("c", 4);
    tl->labels = {{2, "ANIM_END"}};
    tl->actions[2] = {FrameAction{FrameActionKind::Stop}};
    auto clip = make<Clip>(tl);
    stage().addChild(clip);
    int seen = 0;
    // Tick listeners run after the clips have stepped, so the tick that enters frame 2 already
    // counts. With the two ticks the stopped clip rests there the sum is 3.
    rt().ticker().addTickListener([&] { seen += clip->frameLabel() == "ANIM_END"; });
    tick(3);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(clip->frameOfLabel("ANIM_END"), 2);
    clip->stopAt(1);
    EXPECT_EQ(clip->frameLabel(), "");
}

TEST_F(ClipTest, UnknownLabelIsLoggedWithClipAndLabelAndDoesNothing) {
    auto clip = make<Clip>(timeline("Loading", 18));
    clip->setName("curtain");
    // Stopping on 4 first makes both possible mistakes visible: a jump to some other frame and a
    // clip set playing by the failed call.
    clip->stopAt(4);
    clip->playFrom("NO_SUCH");
    EXPECT_EQ(clip->frame(), 4);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_TRUE(logged("unknown label \"NO_SUCH\" in clip \"curtain\" of symbol \"Loading\""));
}

TEST_F(ClipTest, FirstFrameActionsOfEditorChildrenRunAfterAttachSoSelfRemovalWorks) {
    auto dummy = timeline("dummy", 1);
    // RemoveFromParent needs a parent to act on. If these actions ran while the child was being
    // constructed, before the attach, it would stay in the parent.
    dummy->actions[1] = {FrameAction{FrameActionKind::Hide}, FrameAction{FrameActionKind::RemoveFromParent}};
    auto hider = timeline("hider", 1);
    hider->actions[1] = {FrameAction{FrameActionKind::Hide}};
    symbols->timelines["dummy"] = dummy;
    symbols->timelines["hider"] = hider;
    auto parent = timeline("parent", 1);
    parent->tracks = {ChildTrack{"mc_dummy", "dummy", 1, 1, {ChildKey{}}},
                      ChildTrack{"mc_rect", "hider", 1, 1, {ChildKey{}}}};
    // Stretches the parent and the track of mc_dummy over frames 1 to 3, so that the two stopAt
    // calls below each land on a frame where the track would still want its child. mc_rect keeps
    // its single frame.
    parent->frameCount = 3;
    parent->tracks[0].lastFrame = 3;
    int built = 0;
    // Counts the requests for "dummy" and leaves the building to Symbols. The pointer has no
    // initial value, so it is set before the service is registered and the parent is made.
    struct Counting : Symbols {
        int* built;
        std::shared_ptr<Node> createInstance(std::string_view s) const override {
            if (s == "dummy") ++*built;
            return Symbols::createInstance(s);
        }
    };
    auto counting = std::make_shared<Counting>();
    counting->timelines = symbols->timelines;
    counting->built = &built;
    // Replaces the service the fixture registered. This has to come before make<Clip>(parent),
    // which builds the children of frame 1.
    rt().setService<SymbolSource>(counting);
    auto p = make<Clip>(parent);
    EXPECT_EQ(p->getChildByName("mc_dummy"), nullptr);
    ASSERT_NE(p->getChildByName("mc_rect"), nullptr);
    EXPECT_FALSE(p->getChildByName("mc_rect")->visible());
    p->stopAt(2);
    p->stopAt(3);
    EXPECT_EQ(built, 1) << "a self-removed child is not rebuilt on the track's later frames";
}

TEST_F(ClipTest, ABoundClassRegistersItsFrameOneScriptBeforeItRuns) {
    // Registers its script in the constructor, before frame 1 has run. In the looping test above
    // the script came after make<Clip>, when frame 1 was already over, so it was missed there.
    struct Bound : Clip {
        explicit Bound(std::shared_ptr<const Timeline> tl, int& hits) : Clip(std::move(tl)) {
            onFrame(1, [&hits] { ++hits; });
        }
    };
    int viaMake = 0, viaAttach = 0, viaTick = 0;
    make<Bound>(timeline("b", 2), viaMake);
    auto attached = std::make_shared<Bound>(timeline("b", 2), viaAttach);
    stage().addChild(attached);
    stage().addChild(attached); // re-adding does not rerun it
    // Made without make<> and left off the stage, so nothing has run its frame 1 before the tick.
    // The attached clip, by contrast, has already run it and moves on to frame 2 in that same
    // tick.
    auto offStage = std::make_shared<Bound>(timeline("b", 2), viaTick);
    EXPECT_EQ(viaTick, 0);
    tick();
    EXPECT_EQ(viaMake, 1);
    EXPECT_EQ(viaAttach, 1);
    EXPECT_EQ(viaTick, 1);
    EXPECT_EQ(offStage->frame(), 1) << "the first tick enters frame 1, the next one moves on";
}

TEST_F(ClipTest, TimelineChildrenComeAndGoWithTheirFramesAndKeepCodeChanges) {
    symbols->timelines["leaf"] = timeline("leaf", 1);
    auto parent = timeline("parent", 6);
    ChildKey k1;
    k1.frame = 2;
    k1.x = 10;
    // The tween flag on the first key interpolates towards the next one. Frame 3 lies halfway
    // between keys 2 and 4, so x = 10 + (30 - 10) / 2 = 20.
    k1.tween = true;
    ChildKey k2;
    k2.frame = 4;
    k2.x = 30;
    ChildKey top;
    top.frame = 1;
    // Track order sets the depth, not the time of appearance: mc_a comes in on frame 2, when
    // mc_top is already there, and still has to be inserted at index 0.
    parent->tracks = {ChildTrack{"mc_a", "leaf", 2, 5, {k1, k2}}, ChildTrack{"mc_top", "leaf", 1, 6, {top}}};
    auto p = make<Clip>(parent);
    p->stop();
    EXPECT_EQ(p->getChildByName("mc_a"), nullptr);
    p->stopAt(2);
    auto a = p->getChildByName("mc_a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(p->getChildIndex(a.get()), 0) << "below the later track";
    EXPECT_DOUBLE_EQ(a->x(), 10);
    p->stopAt(3);
    EXPECT_DOUBLE_EQ(a->x(), 20) << "tweened halfway";
    EXPECT_EQ(p->getChildByName("mc_a"), a) << "same instance across frames";
    // From here on code owns the position. The key on frame 4 would place the child at 30, but 500
    // has to survive.
    a->setX(500);
    p->stopAt(4);
    EXPECT_DOUBLE_EQ(a->x(), 500) << "the timeline no longer places a child moved by code";
    // Frame 6 is past the track's last frame, 5, so the child goes. The local pointer a keeps the
    // old instance alive, which makes the comparison with the new one below meaningful.
    p->stopAt(6);
    EXPECT_EQ(p->getChildByName("mc_a"), nullptr);
    p->stopAt(2);
    auto again = p->getChildByName("mc_a");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, a) << "a new instance after the track ended";

    again->removeFromParent(); // removed by code: not rebuilt while the track goes on
    p->stopAt(3);
    EXPECT_EQ(p->getChildByName("mc_a"), nullptr);
}

TEST_F(ClipTest, ClipsAdvanceParentsBeforeChildrenThenOffStageInCreationOrder) {
    std::vector<std::string> order;
    auto makeClip = [&](const std::string& name) {
        auto c = make<Clip>(timeline(name, 2));
        c->onFrame(2, [&order, name] { order.push_back(name); });
        return c;
    };
    // Made before the staged clips but stepped after them. The stage is walked first, each parent
    // ahead of its children, and the clips off the stage follow in the order they were made.
    auto offFirst = makeClip("off-first");
    auto parent = makeClip("parent");
    auto child = makeClip("child");
    auto sibling = makeClip("sibling");
    auto offLast = makeClip("off-last");
    parent->addChild(child);
    stage().addChild(parent);
    stage().addChild(sibling);
    tick();
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "child", "sibling", "off-first", "off-last"}));
}

// Off the stage, clips advance in creation order while many die (the register drops their places
// between ticks), one dies by an earlier one's script during the pass, and one made then waits.
TEST_F(ClipTest, OffStageClipsKeepCreationOrderAcrossDeathsDuringAndBetweenTicks) {
    std::vector<int> order;
    std::vector<std::shared_ptr<Clip>> clips;
    // The sizes below are measured from this baseline, so the test does not depend on what the
    // register already holds.
    const std::size_t before = rt().clips().size();
    for (int i = 0; i < 200; ++i) {
        clips.push_back(make<Clip>(timeline("c" + std::to_string(i), 2)));
        clips.back()->onFrame(2, [&order, i] { order.push_back(i); });
    }
    std::shared_ptr<Clip> madeDuring;
    // Replaces the script the loop gave clip 10. That is why it has to push 10 itself, and why 10
    // turns up once per pass and not twice.
    clips[10]->onFrame(2, [&] {
        order.push_back(10);
        // Frame 2 comes round again in the later ticks. Without this guard the script would then
        // make another late clip and drop the first.
        if (madeDuring) return;
        clips[11].reset();
        madeDuring = std::make_shared<Clip>(timeline("late", 2));
        madeDuring->onFrame(2, [&order] { order.push_back(-1); });
    });
    // Removes 160 of the 200 clips, which leaves 40. The clips at both ends survive, so a mistake
    // in closing the gap would show up as a wrong order.
    for (int i = 20; i < 180; ++i) clips[static_cast<std::size_t>(i)].reset(); // most go before the tick
    EXPECT_EQ(rt().clips().size(), before + 40);
    tick();
    std::vector<int> want;
    for (int i = 0; i < 20; ++i) if (i != 11) want.push_back(i);
    for (int i = 180; i < 200; ++i) want.push_back(i);
    EXPECT_EQ(order, want);
    // Still 40 above the baseline: clip 11 died during the pass and the late clip joined.
    EXPECT_EQ(rt().clips().size(), before + 40);

    order.clear();
    tick(2); // back to frame 1, then frame 2 again; the late clip now takes its turn, last
    // The late clip has not run frame 1 yet. The first of the two ticks enters it and the second
    // moves on to frame 2, just when the other clips have looped back to theirs.
    want.push_back(-1);
    EXPECT_EQ(order, want);
    clips.clear();
    madeDuring.reset();
    EXPECT_EQ(rt().clips().size(), before);
}

TEST_F(ClipTest, AScriptChangingTheStageDuringTheStepLeavesTheWalkAsItStoodAtItsStart) {
    // The stage holds a, b, a container holding c, and d; a's frame 2 script changes the stage.
    struct Case {
        const char* name;
        std::function<void(Stage&, const std::map<std::string, std::weak_ptr<Node>>&)> change;
        std::vector<std::string> order;
    };
    // e is made first but is off the stage, so it comes after the staged clips. It stays last even
    // when the script adds it to the stage at index 0, because the walk has already begun.
    const std::vector<std::string> all = {"a", "b", "c", "d", "e"};
    const std::vector<Case> cases = {
        {"removes the next sibling", [](Stage& s, const auto& n) { s.removeChild(n.at("b").lock()); }, all},
        {"empties the stage", [](Stage& s, const auto&) { s.removeChildren(); }, all},
        {"empties the container", [](Stage&, const auto& n) {
             // Nothing else holds c, so it is destroyed here and does not turn up among the clips
             // off the stage either. A removed sibling such as b still runs, as the walk had
             // already taken it in.
             std::static_pointer_cast<Container>(n.at("box").lock())->removeChildren();
         }, {"a", "b", "d", "e"}}, // the container is walked as it stands when the walk gets there
        {"moves the last to the front", [](Stage& s, const auto& n) { s.setChildIndex(n.at("d").lock().get(), 0); }, all},
        {"puts the container first", [](Stage& s, const auto& n) { s.addChildAt(n.at("box").lock(), 0); }, all},
        {"adds an older clip", [](Stage& s, const auto& n) { s.addChildAt(n.at("e").lock(), 0); }, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> order;
        // Weak pointers keep the map from owning the nodes. A change locks one just for its own
        // call, so it cannot hide a clip that the walk failed to keep alive.
        std::map<std::string, std::weak_ptr<Node>> nodes;
        // Only the stage holds the clips (and e, made first, only the test), so a removal frees them
        // unless the walk keeps them.
        auto e = make<Clip>(timeline("e", 2));
        e->onFrame(2, [&order] { order.push_back("e"); });
        nodes["e"] = e;
        for (const std::string name : {"a", "b", "c", "d"}) {
            auto clip = make<Clip>(timeline(name, 2));
            clip->onFrame(2, [&order, &nodes, &c, name, this] {
                order.push_back(name);
                if (name == "a") c.change(stage(), nodes);
            });
            nodes[name] = clip;
            if (name == "c") {
                auto box = std::make_shared<Container>();
                box->addChild(clip);
                nodes["box"] = box;
                stage().addChild(box);
            } else {
                stage().addChild(clip);
            }
        }
        tick();
        EXPECT_EQ(order, c.order);
        order.clear();
        tick();
        EXPECT_EQ(order, std::vector<std::string>{}) << "each clip loops back to frame 1";
        // Drops whatever the change left on the stage. After this a node that has not expired is
        // being held by something beyond the step; e is exempt because the test itself owns it.
        stage().removeChildren();
        for (const auto& [name, node] : nodes) {
            if (name != "e") {
                EXPECT_TRUE(node.expired()) << name;
            }
        }
    }
}

// A clip that rested long enough to leave the scheduler's list takes its next frame on the same
// tick as any clip played there: this tick when its turn in the clip step is still ahead of
// whatever plays it, the next tick otherwise.
TEST_F(ClipTest, ARestingClipPlayedAgainAdvancesWhenItsTurnInTheStepIsStillAhead) {
    // InPlayer puts the resting clip inside the one that plays it, so the walk reaches it after
    // its parent.
    enum class Where { OffStage, OnStage, InPlayer };
    enum class By { OffStageClip, OnStageClip, Timer, TickListener };
    struct Case {
        const char* name;
        Where where;
        By by;
        bool restingFirst; // made (and put on the stage) before the clip that plays it
        bool thisTick;
    };
    // The turns in a tick run timers, staged clips, clips off the stage, tick listeners. A wake
    // from a timer or from the stage to a clip off it therefore still counts this tick, while one
    // from a listener or from off the stage to the stage comes too late. Within a group the
    // position decides: stage order, or creation order off the stage.
    const std::vector<Case> cases = {
        {"off stage, played by an older clip", Where::OffStage, By::OffStageClip, false, true},
        {"off stage, played by a newer clip", Where::OffStage, By::OffStageClip, true, false},
        {"on stage, below the clip that plays it", Where::OnStage, By::OnStageClip, true, false},
        {"on stage, above the clip that plays it", Where::OnStage, By::OnStageClip, false, true},
        {"a child of the clip that plays it", Where::InPlayer, By::OnStageClip, false, true},
        {"off stage, played from the stage", Where::OffStage, By::OnStageClip, true, true},
        {"on stage, played from off the stage", Where::OnStage, By::OffStageClip, false, false},
        {"played by a timer", Where::OffStage, By::Timer, true, true},
        {"played by a tick listener", Where::OnStage, By::TickListener, true, false},
    };
    auto tl = timeline("resting", 8);
    // stopAt(4) stops the clip and then enters frame 4, whose own action starts it again. With
    // eight frames the furthest position reached is 4 + 2 = 6, so no case wraps round.
    tl->actions[4] = {FrameAction{FrameActionKind::Play}};
    struct Wake {
        const char* name;
        void (*run)(Clip&);
        int landing; // the frame the wake leaves it on
    };
    const std::vector<Wake> wakes = {
        {"play", [](Clip& c) { c.play(); }, 2},
        {"playFrom the frame it rests on", [](Clip& c) { c.playFrom(2); }, 2},
        {"stopAt a frame whose action plays", [](Clip& c) { c.stopAt(4); }, 4},
    };
    for (const Case& c : cases) {
        for (const Wake& w : wakes) {
            SCOPED_TRACE(std::string(c.name) + ", " + w.name);
            std::shared_ptr<Clip> resting, player;
            auto makeResting = [&] {
                resting = make<Clip>(tl);
                resting->stopAt(2);
                if (c.where == Where::OnStage) stage().addChild(resting);
            };
            auto makePlayer = [&] {
                if (c.by != By::OffStageClip && c.by != By::OnStageClip) return;
                player = make<Clip>(timeline("player", 2));
                // Holds the player on frame 1, so that its frame 2 script cannot fire during the
                // settling ticks below.
                player->stop();
                player->onFrame(2, [&] { w.run(*resting); });
                if (c.by == By::OnStageClip) stage().addChild(player);
            };
            if (c.restingFirst) {
                makeResting();
                makePlayer();
            } else {
                makePlayer();
                makeResting();
            }
            if (c.where == Where::InPlayer) player->addChild(resting);
            // Gives the stopped clips time to leave the scheduler's list. The check that follows
            // is the precondition of the whole case: a clip still listed would not test the wake
            // from rest.
            tick(3);
            EXPECT_EQ(rt().clips().listed(), 0u) << "nothing here can advance";

            // Constructed in each case but started only for By::Timer.
            Timer timer(rt().ticker(), 0, 1);
            timer.setOnTimer([&] { w.run(*resting); });
            if (player) player->play();
            if (c.by == By::Timer) timer.start();
            std::optional<ListenerId> listener;
            bool woken = false;
            if (c.by == By::TickListener) {
                listener = rt().ticker().addTickListener([&] {
                    // The listener runs on both ticks below, but the wake must happen once. A
                    // second stopAt(4) would throw the clip back to 4 on the second tick.
                    if (!std::exchange(woken, true)) w.run(*resting);
                });
            }
            tick();
            // For example, play() leaves the clip on 2. If its turn is still ahead it reads 3 now
            // and 4 after the next tick, otherwise 2 and then 3.
            EXPECT_EQ(resting->frame(), w.landing + (c.thisTick ? 1 : 0));
            tick();
            EXPECT_EQ(resting->frame(), w.landing + (c.thisTick ? 2 : 1)) << "it goes on playing";
            // The listener captures locals of this iteration by reference, so it has to go before
            // they do.
            if (listener) rt().ticker().removeTickListener(*listener);
            stage().removeChildren();
        }
    }
}

// Off the stage, b's frame-2 script changes the clips around it while the step walks them; a
// and c rest on frame 1 (off the list), b and d play. Each clip reports the frames it enters.
TEST_F(ClipTest, ClipsWokenAndDroppedDuringTheOffStagePassKeepTheirTurns) {
    using Clips = std::map<std::string, std::shared_ptr<Clip>>;
    struct Case {
        const char* name;
        // Runs inside b's script, in the middle of the pass. The map holds the lasting reference
        // to each clip, so erasing an entry lets that clip go.
        std::function<void(Clips&)> change;
        std::vector<std::string> thisTick, nextTick;
    };
    const std::vector<Case> cases = {
        {"plays the older and the newer resting clip",
         [](Clips& k) {
             k["a"]->play();
             k["c"]->play();
         },
         {"b2", "c2", "d2"}, {"a2", "b3", "c3", "d3"}},
        {"plays a resting clip and drops it", [](Clips& k) {
             k["c"]->play();
             k.erase("c");
         }, {"b2", "d2"}, {"b3", "d3"}},
        {"drops a playing clip ahead of it", [](Clips& k) { k.erase("d"); }, {"b2"}, {"b3"}},
        {"plays an older clip and drops itself", [](Clips& k) {
             // a's turn has passed when b runs, so it first moves on the next tick. d must keep
             // its turn even though b, the clip being stepped, drops out of the map.
             k["a"]->play();
             k.erase("b");
         }, {"b2", "d2"}, {"a2", "d3"}},
        {"plays, stops and plays a resting clip again, then drops it", [](Clips& k) {
             // Repeated play and stop must not earn c extra turns, and the turn it last gained
             // must vanish with it: after b2 comes d2 and nothing else.
             for (int i = 0; i < 3; ++i) {
                 k["c"]->play();
                 k["c"]->stop();
             }
             k["c"]->play();
             k.erase("c");
         }, {"b2", "d2"}, {"b3", "d3"}},
        {"stops the playing clip ahead of it", [](Clips& k) { k["d"]->stop(); }, {"b2"}, {"b3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen;
        Clips clips;
        for (const std::string name : {"a", "b", "c", "d"}) {
            auto clip = make<Clip>(timeline(name, 3));
            clip->stop();
            for (int f = 2; f <= 3; ++f) clip->onFrame(f, [&seen, name, f] { seen.push_back(name + std::to_string(f)); });
            clips[name] = clip;
        }
        bool changed = false;
        // Replaces the loop's script for frame 2 of b, so it has to report "b2" itself before it
        // makes the change.
        clips["b"]->onFrame(2, [&] {
            seen.push_back("b2");
            if (!std::exchange(changed, true)) c.change(clips);
        });
        // The clips were stopped when made, and this tick takes them off the list. b and d are
        // played again afterwards, which leaves a and c as the resting ones.
        tick();
        ASSERT_EQ(rt().clips().listed(), 0u);
        clips["b"]->play();
        clips["d"]->play();
        tick();
        EXPECT_EQ(seen, c.thisTick);
        seen.clear();
        tick();
        EXPECT_EQ(seen, c.nextTick);
    }
}

TEST_F(ClipTest, AClipMadeDuringTheClipStepWaitsForTheNextTick) {
    auto maker = make<Clip>(timeline("maker", 2));
    std::shared_ptr<Clip> made;
    maker->onFrame(2, [&] {
        made = std::make_shared<Clip>(timeline("made", 3));
        // Puts the new clip above maker, at a place the walk has yet to pass. It still stays on
        // frame 1, because it did not exist when the step began.
        stage().addChild(made);
    });
    stage().addChild(maker);
    tick();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->frame(), 1);
    tick();
    EXPECT_EQ(made->frame(), 2);
}

TEST_F(ClipTest, AScriptThatDestroysItsOwnClipIsSafe) {
    auto holder = std::make_shared<Container>();
    stage().addChild(holder);
    auto tl = timeline("self", 3);
    tl->actions[2] = {FrameAction{FrameActionKind::RemoveFromParent}};
    std::weak_ptr<Clip> weak;
    {
        auto clip = make<Clip>(tl);
        holder->addChild(clip);
        // Once this scope ends the holder is the clip's sole owner. RemoveFromParent on frame 2
        // then gives up the last lasting reference while the clip is still carrying out its own
        // frame.
        weak = clip;
    }
    tick();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(holder->numChildren(), 0);
}

} // namespace
} // namespace rt
