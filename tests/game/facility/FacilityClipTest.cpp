// Where the facility clips' labels lie against the code that steps them, and what they rest on.
#include <gtest/gtest.h>

#include "game/facility/HouchiBonusPop.h"
#include "game/facility/ReFacilityPop.h"
#include "game/facility/ShopUpdateAnimMC.h"
#include "game/facility/UpdateCheckPop.h"
#include "game/facility/UpdateResultPop.h"
#include "game/facility/WorkSkipPop.h"
#include "tests/game/facility/FacilityFixture.h"

namespace game::test {
namespace {

using FacilityClips = FacilityFixture;

// The opening ends on the frame before "POP_CLOSE" and the closing on the last frame, where the
// classes register openEnd and frameEnd.
TEST_F(FacilityClips, EveryPopUpOpensAndClosesOnItsScriptFrames) {
    struct Case {
        std::shared_ptr<rt::Clip> pop;
        int openEnd, frameEnd;
    };
    const Case cases[] = {
        {place<ReFacilityPop>(), ReFacilityPop::OPEN_END_FRAME, ReFacilityPop::FRAME_END_FRAME},
        {place<UpdateCheckPop>(), UpdateCheckPop::OPEN_END_FRAME, UpdateCheckPop::FRAME_END_FRAME},
        {place<ShopUpdateAnimMC>(), ShopUpdateAnimMC::OPEN_END_FRAME, ShopUpdateAnimMC::FRAME_END_FRAME},
        {place<UpdateResultPop>(), UpdateResultPop::OPEN_END_FRAME, UpdateResultPop::FRAME_END_FRAME},
        {place<HouchiBonusPop>(), HouchiBonusPop::OPEN_END_FRAME, HouchiBonusPop::FRAME_END_FRAME},
        {place<WorkSkipPop>(), WorkSkipPop::OPEN_END_FRAME, WorkSkipPop::FRAME_END_FRAME},
    };
    EXPECT_FALSE(anyMissingChild());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pop->name());
        EXPECT_EQ(c.pop->frameOfLabel("POP_CLOSE"), c.openEnd + 1);
        EXPECT_EQ(c.pop->frameCount(), c.frameEnd);
        EXPECT_LT(c.pop->frameOfLabel("POP_OPEN"), c.openEnd);
    }
}

// The look-only path steps the dialog by two from frame 2, so both labels must lie on even
// frames, "SE_PLAY" before the rest.
TEST_F(FacilityClips, TheCutInsLabelsAreReachedByBothSteps) {
    const auto anim = place<ShopUpdateAnimMC>();
    const int sePlay = anim->dialog->frameOfLabel("SE_PLAY");
    const int rest = anim->dialog->frameOfLabel("CLOSE_ANIM_START");
    ASSERT_GT(sePlay, 1);
    EXPECT_EQ(sePlay % 2, 0);
    EXPECT_EQ(rest % 2, 0);
    EXPECT_LT(sePlay, rest);
    EXPECT_EQ(anim->dialog->frame(), rest) << "parked at its rest";
}

TEST_F(FacilityClips, TheResultsCelebrationRestsOnItsEnds) {
    const auto result = place<UpdateResultPop>();
    for (const auto& clip : {result->confettiAnim, result->crackerAnim}) {
        SCOPED_TRACE(clip->name());
        clip->playFrom("ANIM_START");
        EXPECT_TRUE(tickUntil([&] { return !clip->isPlaying(); }, 200));
        EXPECT_EQ(clip->frameLabel(), "ANIM_END");
    }
    EXPECT_LT(result->dialog->frameOfLabel("MOVE_ANIM"), result->dialog->frameOfLabel("MOVE_END"));
    result->dialog->playFrom("MOVE_ANIM");
    EXPECT_TRUE(tickUntil([&] { return !result->dialog->isPlaying(); }, 200));
    EXPECT_EQ(result->dialog->frameLabel(), "MOVE_END") << "waits there for the code";
    result->upGradeData->playFrom("ANIM_START");
    EXPECT_TRUE(tickUntil([&] { return !result->upGradeData->isPlaying(); }, 200));
    EXPECT_GT(result->upGradeData->frame(), 2);
}

} // namespace
} // namespace game::test
