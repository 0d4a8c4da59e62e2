// The ending's two pop-ups: the thanks picture takes a tap only once its animation has ended
// and closes at once; the review prompt rests shown and empty until opened, and leads only to
// the title.
#include <gtest/gtest.h>

#include "game/scenes/TitleScene.h"
#include "game/story/EndingReviewPop.h"
#include "game/story/EndingTankPop.h"
#include "runtime/display/Clip.h"
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {
namespace {

class EndingPopsTest : public MainSceneFixture {
protected:
    // Steps the pop every tick, as its scene does while it is shown.
    template <class Pop>
    std::shared_ptr<Pop> make() {
        auto pop = rt::make<Pop>();
        stage().addChild(pop);
        std::weak_ptr<Pop> weak = pop;
        rt().ticker().addTickListener(pop, [weak] {
            if (auto p = weak.lock(); p && p->isDisp()) p->play_loop();
        });
        return pop;
    }
};

TEST_F(EndingPopsTest, TheThanksPictureTakesATapOnlyFromTheEndOfItsAnimationAndClosesAtOnce) {
    auto pop = make<EndingTankPop>();
    auto picture = pop->child<rt::Clip>("mc_dialog");
    ASSERT_TRUE(picture);
    pop->popOpen();
    ASSERT_TRUE(tickUntil([&] { return picture->frame() == picture->frameOfLabel("ANIM_START") + 3; }, 40));
    tap(picture);
    EXPECT_EQ(pop->_notifyParentClose, 0) << "during the animation";
    ASSERT_TRUE(tickUntil([&] { return pop->pictureEnabled(); }, 100));
    EXPECT_EQ(picture->frame(), picture->frameOfLabel("ANIM_END"));
    // Opening shows the picture by code, so the pop's own timeline must not be what fades it in.
    EXPECT_TRUE(pop->visible() && picture->visible());
    EXPECT_DOUBLE_EQ(pop->alpha() * picture->alpha(), 1.0) << "the picture is seen";
    EXPECT_EQ(pop->_notifyParentClose, 0) << "the early tap was not kept";
    tap(picture);
    EXPECT_EQ(pop->_notifyParentClose, 1);
    pop->popClose();
    EXPECT_FALSE(pop->isDisp());
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(pop->x(), BasePop::PARKED_X);
}

TEST_F(EndingPopsTest, TheReviewPromptRestsEmptyThenReviewLeavesOnlyTheTitleButton) {
    enter();
    auto pop = make<EndingReviewPop>();
    EXPECT_TRUE(pop->visible());
    EXPECT_EQ(pop->x(), 0);
    EXPECT_EQ(pop->frame(), EndingReviewPop::REST_FRAME);
    EXPECT_FALSE(pop->child<rt::Node>("mc_dialog")->visible()) << "its rest frame shows nothing";
    const auto review = pop->panel1()->getChildByName("mc_reviewButton");
    tap(review);
    pop->popOpen();
    ASSERT_TRUE(tickUntil([&] { return pop->frame() == EndingReviewPop::OPEN_END_FRAME; }, 40));
    tick(2);
    EXPECT_TRUE(pop->panel1()->visible()) << "a press on the resting pop is not taken";
    EXPECT_FALSE(pop->panel2()->visible());
    // No app server in this fixture: the review opens nothing, and panel 2 shows all the same.
    tap(review);
    EXPECT_FALSE(pop->panel1()->visible());
    EXPECT_TRUE(pop->panel2()->visible());
    tap(pop->panel2()->getChildByName("mc_TitleButton"));
    EXPECT_TRUE(tickUntil([&] { return controller().getStartClass() == SceneClass::of<TitleScene>(); }, 200));
}

TEST_F(EndingPopsTest, ClosingTheReviewPanelLeadsToTheTitleToo) {
    enter();
    auto pop = make<EndingReviewPop>();
    pop->popOpen();
    ASSERT_TRUE(tickUntil([&] { return pop->frame() == EndingReviewPop::OPEN_END_FRAME; }, 40));
    tick(2);
    tap(pop->panel1()->getChildByName("mc_CloseButton"));
    EXPECT_TRUE(tickUntil([&] { return controller().getStartClass() == SceneClass::of<TitleScene>(); }, 200));
}

} // namespace
} // namespace game::test
