/*
 * Plays the 24-frame EffectMC inside a root container and checks its position, its place among the
 * siblings, its frame and its visibility. startAnim() puts it at a point and at frame 1, and
 * step() then runs playLoop() before the tick. That order decides the counts: the tick of step 23
 * reaches frame 24, and the playLoop() of step 24 sees the last frame and hides the effect.
 */
#include <memory>

#include "game/shell/EffectMC.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "tests/game/dialogs/DialogsFixture.h"

namespace game::test {
namespace {

class EffectMCTest : public DialogsFixture {
protected:
    // A second child goes in after the effect, so the effect starts below it. Without that sibling
    // onTop() would hold even if startAnim() never raised anything.
    EffectMCTest() {
        stage().addChild(root);
        root->addChild(effect);
        root->addChild(std::make_shared<rt::Container>());
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            effect->playLoop();
            tick();
        }
    }
    bool onTop() const { return root->getChildIndex(effect.get()) == root->numChildren() - 1; }

    std::shared_ptr<rt::Container> root = std::make_shared<rt::Container>();
    std::shared_ptr<EffectMC> effect = rt::make<EffectMC>();
};

TEST_F(EffectMCTest, HasTwentyFourFramesAndStartsParked) {
    rt::Needs needs;
    needs.frames = {{"EffectMC", 24}};
    for (const auto& problem : library->validate(needs)) ADD_FAILURE() << problem;
    EXPECT_EQ(effect->frameCount(), 24);
    EXPECT_FALSE(effect->isDisp());
    EXPECT_FALSE(effect->visible());
    EXPECT_DOUBLE_EQ(effect->x(), EffectMC::PARKED_X);
    EXPECT_FALSE(effect->inputEnabled());
    EXPECT_FALSE(effect->childrenInputEnabled());
}

TEST_F(EffectMCTest, PlaysOnceOnTopAndHidesOnItsLastFrame) {
    effect->startAnim(100, 200);
    EXPECT_TRUE(effect->isDisp());
    EXPECT_TRUE(effect->visible());
    EXPECT_DOUBLE_EQ(effect->x(), 100);
    EXPECT_DOUBLE_EQ(effect->y(), 200);
    EXPECT_TRUE(onTop());
    EXPECT_EQ(effect->frame(), 1);
    EXPECT_TRUE(effect->isPlaying());
    auto spark = effect->child<rt::Clip>("spark");
    ASSERT_TRUE(spark);
    EXPECT_TRUE(spark->isPlaying());

    step(8);
    auto backdrop = std::make_shared<rt::Container>();
    backdrop->graphics().beginFill(0x203040);
    backdrop->graphics().drawRect(0, 0, 640, 1120);
    backdrop->graphics().endFill();
    // Inserted at index 0, below the effect, to give the screenshot a background without changing
    // what is on top.
    root->addChildAt(backdrop, 0);
    shoot("EffectMC");
    // 8 steps came before, so these 15 make 23: frame 1 + 23 = 24.
    step(15);
    EXPECT_EQ(effect->frame(), 24);
    EXPECT_FALSE(effect->isPlaying()) << "stops on its last frame";
    EXPECT_TRUE(effect->visible());
    step();
    EXPECT_FALSE(effect->isDisp());
    EXPECT_FALSE(effect->visible());
    EXPECT_DOUBLE_EQ(effect->x(), EffectMC::PARKED_X);
    EXPECT_EQ(effect->frame(), 24);
}

TEST_F(EffectMCTest, StartWhileShowingRestartsAtTheNewPointOnTop) {
    effect->startAnim(100, 200);
    step(10);
    // Covers the effect with a new sibling, so the restart has to raise it again and not just move
    // it.
    root->addChild(std::make_shared<rt::Container>());
    EXPECT_FALSE(onTop());
    effect->startAnim(300, 400);
    EXPECT_EQ(effect->frame(), 1);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_DOUBLE_EQ(effect->x(), 300);
    EXPECT_DOUBLE_EQ(effect->y(), 400);
    EXPECT_TRUE(onTop());
    step(23);
    EXPECT_TRUE(effect->isDisp()) << "a full run from the restart";
    step();
    EXPECT_FALSE(effect->isDisp());
}

TEST_F(EffectMCTest, PlayLoopWhileHiddenDoesNothing) {
    effect->stopAnim();
    // A position other than PARKED_X: if playLoop() parked a hidden effect again, x would not stay
    // at 50.
    effect->setX(50);
    step(30);
    EXPECT_DOUBLE_EQ(effect->x(), 50);
    EXPECT_FALSE(effect->visible());
}

TEST_F(EffectMCTest, TapsGoThroughTheEffect) {
    auto under = std::make_shared<rt::Container>();
    under->graphics().beginFill(0x00FF00);
    under->graphics().drawRect(0, 0, 640, 1120);
    under->graphics().endFill();
    root->addChildAt(under, 0);
    int presses = 0;
    under->addListener(rt::EventType::PointerDown, [&](rt::Event&) { ++presses; });
    // The effect is started on the very point that is pressed below, above a container that fills
    // 640 by 1120, so the press reaches the container only if the effect is passed over.
    effect->startAnim(320, 560);
    step(2);
    EXPECT_EQ(input.targetAt({320, 560}), under);
    input.pointerDown({320, 560});
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace game::test
