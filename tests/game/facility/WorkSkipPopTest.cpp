// The skip confirmation: each button's report, cancel locked during the business tutorial, and
// nothing reported while the clip plays.
#include <gtest/gtest.h>

#include "game/facility/WorkSkipPop.h"
#include "tests/game/facility/FacilityFixture.h"

namespace game::test {
namespace {

// Opens one skip confirmation again and again, presses a button after the opening has settled and
// reads the code left for the parent. OK leaves 1 in notifyParentSkip and cancel leaves 2 in
// notifyParentCancel, in separate fields.
class WorkSkip : public FacilityFixture {
protected:
    WorkSkip() { pop = place<WorkSkipPop>(); }
    std::shared_ptr<WorkSkipPop> pop;
};

TEST_F(WorkSkip, EachButtonReportsItsOwnCode) {
    ASSERT_FALSE(anyMissingChild());
    for (const bool ok : {true, false}) {
        pop->popOpen();
        settle(*pop);
        tap(ok ? pop->okButton : pop->cancelButton);
        pop->play_loop();
        EXPECT_EQ(pop->notifyParentSkip, ok ? 1 : 0);
        EXPECT_EQ(pop->notifyParentCancel, ok ? 0 : 2);
        // The test clears both codes in the parent's place, so that a zero in the next round is
        // not hidden by an old report.
        pop->notifyParentSkip = pop->notifyParentCancel = 0;
        pop->popClose();
        settle(*pop);
    }
}

TEST_F(WorkSkip, DuringTheBusinessTutorialOnlyOkCanBePressed) {
    // Locked first, then free, on the same pop-up: the second opening must give cancel back after
    // the first took it away.
    for (const std::int32_t tutorial : {1, 0}) {
        SCOPED_TRACE(tutorial);
        save().setMainTutorialFlg(tutorial);
        pop->popOpen();
        settle(*pop);
        EXPECT_EQ(takesTaps(pop->cancelButton), tutorial == 0);
        tap(pop->cancelButton);
        pop->play_loop();
        EXPECT_EQ(pop->notifyParentCancel, tutorial == 0 ? 2 : 0);
        pop->notifyParentCancel = 0;
        pop->popClose();
        settle(*pop);
    }
}

TEST_F(WorkSkip, NothingIsReportedWhileTheClipPlays) {
    pop->popOpen();
    // Three ticks leave the opening clip still running.
    tick(3);
    tap(pop->okButton); // the dialog is locked until the opening ends
    pop->play_loop();
    EXPECT_EQ(pop->notifyParentSkip, 0);
    settle(*pop);
}

} // namespace
} // namespace game::test
