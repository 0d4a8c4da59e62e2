/*
 * Small display trees are built, their root is handed to deleteDisplayObject, and the remains are
 * inspected: child counts, parents, pictures and play state. The tests keep shared pointers to the
 * nodes outside the tree, so a detached node can still be asked about its state. Most cases use
 * the fixture's own disposer; the failure case swaps in a subclass whose tearDown throws for
 * chosen nodes. Pictures come from the fixture's cache, which lets the last test check that
 * deleting one view leaves the shared picture intact.
 */
#include <memory>
#include <stdexcept>
#include <vector>

#include "BitmapFixture.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace game::test {
namespace {

using DisplayDisposer = BitmapFixture;

// With n = 0 the loop never runs and the result is an empty container, a case the step-limit test
// uses.
std::shared_ptr<rt::Container> withChildren(int n) {
    auto box = rt::make<rt::Container>();
    for (int i = 0; i < n; ++i) box->addChild(rt::make<rt::Shape>());
    return box;
}

TEST_F(DisplayDisposer, NestedClipIsEmptiedDetachedAndStopped) {
    auto holder = rt::make<rt::Container>();
    stage().addChild(holder);
    auto top = rt::make<rt::Clip>("Nest_Top");
    holder->addChild(top);
    // Set to true here so that the false read after the deletion shows the disposer cleared it.
    top->cacheAsBitmap = true;
    // The nested parts are looked up before the deletion, because an emptied parent can no longer
    // find them by name. The shared pointers also keep them alive for the checks.
    const auto mid = top->child<rt::Clip>("mid");
    ASSERT_NE(mid, nullptr);
    const auto low = mid->child<rt::Clip>("low");
    ASSERT_NE(low, nullptr);
    const std::vector<std::shared_ptr<rt::PictureNode>> pictures = {
        top->child<rt::PictureNode>("pic"), mid->child<rt::PictureNode>("pic"), low->child<rt::PictureNode>("pic")};
    // Each view must hold a picture beforehand, or the null checks after the deletion would prove
    // nothing.
    for (const auto& p : pictures) ASSERT_TRUE(p && p->picture());
    const auto dot = low->getChildByName("dot");
    ASSERT_NE(dot, nullptr);
    ASSERT_TRUE(top->isPlaying());

    disposer.deleteDisplayObject(top);

    // The call gave no parentDelete, and the clip is expected to leave its holder, so for a
    // container the default acts like true.
    EXPECT_EQ(holder->numChildren(), 0);
    for (const rt::Clip* level : {top.get(), mid.get(), low.get()}) {
        EXPECT_EQ(level->numChildren(), 0) << level->symbol();
        EXPECT_EQ(level->parent(), nullptr) << level->symbol();
        EXPECT_FALSE(level->isPlaying()) << level->symbol();
    }
    for (const auto& p : pictures) {
        EXPECT_EQ(p->picture(), nullptr);
        EXPECT_EQ(p->parent(), nullptr);
    }
    EXPECT_EQ(dot->parent(), nullptr);
    EXPECT_FALSE(top->cacheAsBitmap);

    // Stopped: back on the stage, its timeline neither moves nor rebuilds the children.
    stage().addChild(top);
    const int frame = top->frame();
    tick(5);
    // A timeline still running could move on within five ticks, or place its children again; both
    // the frame and the child count must stay put.
    EXPECT_EQ(top->frame(), frame);
    EXPECT_EQ(top->numChildren(), 0);
}

TEST_F(DisplayDisposer, ParentDeleteDecidesForContainersAndPicturesOnly) {
    struct Case {
        const char* what;
        std::shared_ptr<rt::Node> node;
        // The flag passed to the disposer; staysAttached is whether the node should still have a
        // parent afterwards.
        bool parentDelete;
        bool staysAttached;
    };
    // The last two rows pass false and still expect detachment: the flag can keep a container or a
    // picture on its parent, but not a text field or a shape.
    const Case cases[] = {
        {"container, kept", withChildren(3), false, true},
        {"container, detached", withChildren(3), true, false},
        {"picture, kept", std::make_shared<rt::PictureNode>(cache.getGameBmp("coin_GOLD")), false, true},
        {"picture, detached", std::make_shared<rt::PictureNode>(cache.getGameBmp("coin_GOLD")), true, false},
        {"text field", rt::make<rt::TextField>(), false, false},
        {"shape", rt::make<rt::Shape>(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh parent for each case, so what is left attached depends on that one call alone.
        auto parent = rt::make<rt::Container>();
        parent->addChild(c.node);
        disposer.deleteDisplayObject(c.node, c.parentDelete);
        EXPECT_EQ(c.node->parent() != nullptr, c.staysAttached);
        // Emptying does not depend on the flag: the kept container stays on its parent yet loses
        // its three children.
        if (const auto box = std::dynamic_pointer_cast<rt::Container>(c.node)) {
            EXPECT_EQ(box->numChildren(), 0);
        }
        if (const auto pic = std::dynamic_pointer_cast<rt::PictureNode>(c.node)) {
            EXPECT_EQ(pic->picture(), nullptr);
        }
    }
    disposer.deleteDisplayObject(nullptr); // nothing to do
}

// mended: the 500-step limit must not leave children past it attached.
TEST_F(DisplayDisposer, DetachesEveryChildHoweverMany) {
    // The sizes straddle the limit: 600 and 501 lie past it, 500 sits exactly on it, and 0 has
    // nothing to walk.
    for (const int n : {600, 501, 500, 0}) {
        auto box = withChildren(n);
        // A copy of the list, taken first, since the box's own list is empty after the call.
        const std::vector<std::shared_ptr<rt::Node>> children = box->children();
        disposer.deleteDisplayObject(box);
        EXPECT_EQ(box->numChildren(), 0) << n;
        int attached = 0;
        // The comparison adds 1 for each child that still has a parent, so one left behind makes
        // the sum non-zero.
        for (const auto& c : children) attached += c->parent() != nullptr;
        EXPECT_EQ(attached, 0) << n;
    }
}

// Fails on the objects named "bad", as a broken subclass's teardown would.
class FailingDisposer : public McInBmpDisposer {
protected:
    bool tearDown(rt::Node& node) const override {
        // Thrown before the base class is reached, so a bad node gets none of the normal teardown.
        // Other nodes go through it unchanged.
        if (node.name() == "bad") throw std::runtime_error("broken teardown");
        return McInBmpDisposer::tearDown(node);
    }
};

// mended: a failing part must not end the call silently with the subtree half torn.
TEST_F(DisplayDisposer, AFailingPartIsLoggedDetachedAndTheRestGoesOn) {
    const FailingDisposer failing;
    auto top = rt::make<rt::Container>();
    auto before = withChildren(3);
    auto bad = withChildren(2);
    bad->setName("bad");
    auto after = withChildren(3);
    auto pic = std::make_shared<rt::PictureNode>(cache.getGameBmp("coin_GOLD"));
    // The bad part sits between healthy ones, so the walk has to get past it from whichever end it
    // starts.
    for (const auto& c : std::vector<std::shared_ptr<rt::Node>>{before, bad, after, pic}) top->addChild(c);
    stage().addChild(top);

    failing.deleteDisplayObject(top);

    EXPECT_TRUE(logged("broken teardown"));
    // The log must name the failing object as well as carry the exception's text.
    EXPECT_TRUE(logged("\"bad\""));
    EXPECT_EQ(top->parent(), nullptr);
    EXPECT_EQ(top->numChildren(), 0);
    EXPECT_EQ(bad->parent(), nullptr) << "the failed part stayed on the tree";
    EXPECT_EQ(before->numChildren(), 0);
    EXPECT_EQ(after->numChildren(), 0) << "the walk stopped at the failure";
    EXPECT_EQ(pic->picture(), nullptr);

    // A failing root is detached even when its parent was to be kept.
    auto holder = rt::make<rt::Container>();
    auto badRoot = withChildren(1);
    badRoot->setName("bad");
    holder->addChild(badRoot);
    // Passing false keeps a healthy container attached, as the table test above shows; a failed
    // teardown overrides that.
    failing.deleteDisplayObject(badRoot, false);
    EXPECT_EQ(badRoot->parent(), nullptr);
}

TEST_F(DisplayDisposer, EveryContainerHasItsOwnStepBound) {
    auto outer = rt::make<rt::Container>();
    std::vector<std::shared_ptr<rt::Container>> inner;
    // Each box holds 400 children, below the 500 limit, but together they hold 1200. A count
    // shared by the whole walk would run out 100 children into the second box.
    for (int i = 0; i < 3; ++i) inner.push_back(std::static_pointer_cast<rt::Container>(outer->addChild(withChildren(400))));
    disposer.deleteDisplayObject(outer);
    EXPECT_EQ(outer->numChildren(), 0);
    for (const auto& box : inner) {
        EXPECT_EQ(box->numChildren(), 0);
        EXPECT_EQ(box->parent(), nullptr);
    }
}

// mended: deep deletion must not spoil a cached picture for its other viewers. Pictures are
// shared, so freeing drops the deleted view's reference and the cache's picture stays valid.
TEST_F(DisplayDisposer, CachedPictureSurvivesForItsOtherViewers) {
    const auto coin = cache.getGameBmp("coin_GOLD", 0.5);
    ASSERT_NE(coin, nullptr);
    // Size and colour belong to the shared picture, so this pixel is read before the deletion and
    // compared with the same one afterwards.
    const std::uint32_t colour = coin->getPixel32(10, 10);
    auto gone = rt::make<rt::Container>();
    const auto goneView = std::static_pointer_cast<rt::PictureNode>(
        gone->addChild(std::make_shared<rt::PictureNode>(cache.getGameBmp("coin_GOLD", 0.5))));
    auto kept = rt::make<rt::Container>();
    const auto keptView = std::static_pointer_cast<rt::PictureNode>(
        kept->addChild(std::make_shared<rt::PictureNode>(cache.getGameBmp("coin_GOLD", 0.5))));
    stage().addChild(gone);
    stage().addChild(kept);

    disposer.deleteDisplayObject(gone);

    EXPECT_EQ(goneView->picture(), nullptr);
    // Compares pointers: both views asked the cache for the same name and scale, and the surviving
    // one must still hold that very object.
    EXPECT_EQ(keptView->picture(), coin);
    EXPECT_EQ(keptView->parent(), kept.get());
    EXPECT_EQ(coin->width(), 51);
    EXPECT_EQ(coin->getPixel32(10, 10), colour);
    // The cache must also go on handing out the same object, not a newly made one.
    EXPECT_EQ(cache.getGameBmp("coin_GOLD", 0.5), coin);
}

} // namespace
} // namespace game::test
