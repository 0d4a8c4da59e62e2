/*
 * Opens an ErrorPop with its different labels, closes it by button or by code, and checks what its
 * closed callback reports and when. record() supplies a callback that appends to reports, and
 * step() moves the fades on before the runtime's tick. With the default fade a dialog is fully
 * visible after three steps; after a close it is transparent at the third step and reports at the
 * fourth. Counts such as step(4) rest on that extra step.
 */
#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/shell/ErrorPop.h"
#include "runtime/display/Clip.h"
#include "tests/game/dialogs/DialogsFixture.h"

namespace game::test {
namespace {

struct Report {
    std::optional<std::string> button;
    // Stays -1 when a close carries no data, so tests that check it pass numbers from 1 up.
    int data = -1;
};

class ErrorPopTest : public DialogsFixture {
protected:
    ErrorPopTest() { stage().addChild(pop); }

    // The owner's frame: the dialog's fades, then the runtime's tick.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            pop->playLoop();
            tick();
        }
    }
    // The callback writes into this fixture's reports. Data passed to show() along with it must be
    // an int, since std::any_cast throws for another type.
    ErrorPop::ClosedCallback record() {
        return [this](const std::optional<std::string>& button, const std::any& data) {
            reports.push_back({button, data.has_value() ? std::any_cast<int>(data) : -1});
        };
    }
    std::shared_ptr<rt::Node> part(const char* name) const { return pop->getChildByName(name); }
    std::shared_ptr<rt::Clip> window() const { return pop->child<rt::Clip>("pop"); }
    std::shared_ptr<rt::Node> button(const char* name) const { return window()->getChildByName(name); }
    // Takes the button's own origin as its centre, so the art has to be drawn around that origin
    // for a tap to land on it.
    rt::Vec2 centreOf(const char* name) const { return button(name)->localToGlobal({0, 0}); }

    std::shared_ptr<ErrorPop> pop = rt::make<ErrorPop>();
    std::vector<Report> reports;
};

TEST_F(ErrorPopTest, LibraryHoldsTheFourErrorFramesAndTheThreeButtons) {
    rt::Needs needs;
    needs.frames = {{"ErrorPop", 1}, {"ErrorPopWindow", 4}};
    needs.labels = {{"ErrorPopWindow", "retry_or_title"}, {"ErrorPopWindow", "go_title"},
                    {"ErrorPopWindow", "reboot"}, {"ErrorPopWindow", "unexpected_error"}};
    for (const auto& problem : library->validate(needs)) ADD_FAILURE() << problem;
    for (const char* name : {"retryBtn", "titleBtn", "centerTitleBtn"}) EXPECT_TRUE(button(name)) << name;
    EXPECT_EQ(pop->name(), "ErrorPop");
}

TEST_F(ErrorPopTest, StartsHiddenWithBothPartsTransparent) {
    EXPECT_FALSE(pop->visible());
    EXPECT_FALSE(pop->isShown());
    for (const char* name : {"bg", "pop"}) {
        EXPECT_FALSE(part(name)->visible()) << name;
        EXPECT_DOUBLE_EQ(part(name)->alpha(), 0) << name;
    }
}

TEST_F(ErrorPopTest, EachLabelShowsItsFrameAndItsButtons) {
    struct Case {
        std::string_view label;
        bool sideButtons;
    };
    // The same dialog goes through all four labels, so each pass also proves that the buttons of
    // the frame before are switched back. The side buttons and the centre button exclude each
    // other.
    for (const Case c : {Case{ErrorPop::ERR_RETRY_OR_TITLE, true}, Case{ErrorPop::ERR_GO_TITLE, false},
                         Case{ErrorPop::ERR_REBOOT, false}, Case{ErrorPop::ERR_UNEXPECTED, false}}) {
        SCOPED_TRACE(std::string(c.label));
        pop->show(c.label, record());
        EXPECT_TRUE(pop->isShown());
        EXPECT_TRUE(pop->visible());
        EXPECT_EQ(window()->frameLabel(), c.label);
        EXPECT_EQ(button("retryBtn")->visible(), c.sideButtons);
        EXPECT_EQ(button("titleBtn")->visible(), c.sideButtons);
        EXPECT_EQ(button("centerTitleBtn")->visible(), !c.sideButtons);
        EXPECT_DOUBLE_EQ(part("pop")->alpha(), 0) << "fades in from nothing";
        step(3);
        EXPECT_DOUBLE_EQ(part("bg")->alpha(), 0.7) << "the editor's opacity of the background";
        EXPECT_DOUBLE_EQ(part("pop")->alpha(), 1);
        shoot("ErrorPop-" + std::string(c.label));
        // Closed by code without naming a button; the callback still runs, which gives one report
        // per label and four in the end.
        pop->close();
        step(4);
        EXPECT_FALSE(pop->visible());
    }
    EXPECT_EQ(reports.size(), 4u);
}

TEST_F(ErrorPopTest, UnknownLabelIsAProgrammingErrorAndChangesNothing) {
    try {
        // The label has to be rejected before the dialog opens, as the state checked after the
        // catch shows.
        pop->show("network", record());
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "未実装のエラーラベル: network");
    }
    EXPECT_FALSE(pop->isShown());
    EXPECT_FALSE(pop->visible());
}

TEST_F(ErrorPopTest, ReleasingAButtonClosesAndReportsItWithTheDataAfterTheFade) {
    struct Case {
        std::string_view label;
        const char* button;
        std::string_view reported;
    };
    int data = 0;
    for (const Case c : {Case{ErrorPop::ERR_RETRY_OR_TITLE, "retryBtn", ErrorPop::BTN_RETRY},
                         Case{ErrorPop::ERR_RETRY_OR_TITLE, "titleBtn", ErrorPop::BTN_TITLE},
                         Case{ErrorPop::ERR_GO_TITLE, "centerTitleBtn", ErrorPop::BTN_TITLE}}) {
        SCOPED_TRACE(c.button);
        reports.clear();
        // Counts up with each case, so the passes carry 1, 2 and 3, and a value left over from the
        // pass before would be noticed.
        pop->show(c.label, record(), ++data);
        step(3);
        tap(centreOf(c.button));
        EXPECT_FALSE(pop->isShown()) << "shown turns false at the release";
        EXPECT_TRUE(pop->visible());
        step(3);
        EXPECT_TRUE(reports.empty()) << "reported only once the fade has ended";
        EXPECT_DOUBLE_EQ(part("pop")->alpha(), 0);
        step();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].button, std::string(c.reported));
        EXPECT_EQ(reports[0].data, data);
        EXPECT_FALSE(pop->visible());
        // Further steps after the completion must not report the same close again.
        step(5);
        EXPECT_EQ(reports.size(), 1u);
    }
}

TEST_F(ErrorPopTest, HiddenButtonsAndAHiddenDialogTakeNoPress) {
    pop->show(ErrorPop::ERR_GO_TITLE, record());
    step(3);
    // The tap goes to where the button lies although it is not visible, so it tests that invisible
    // buttons are left out of the hit search.
    tap(centreOf("retryBtn")); // hidden on this frame
    step(5);
    EXPECT_TRUE(pop->isShown());
    tap(centreOf("centerTitleBtn"));
    step(5);
    ASSERT_EQ(reports.size(), 1u);
    tap(centreOf("centerTitleBtn")); // the dialog is hidden now
    step(5);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ErrorPopTest, ShowDuringTheFadeOutKeepsItUpWithoutReportingTheInterruptedClose) {
    pop->show(ErrorPop::ERR_RETRY_OR_TITLE, record(), 1);
    step(3);
    pop->close(std::string(ErrorPop::BTN_RETRY));
    step(2);
    // Comes two steps into a fade-out of three. The new label, callback and data replace the old
    // ones, so BTN_RETRY with data 1 is never reported and the later close brings data 2.
    pop->show(ErrorPop::ERR_GO_TITLE, record(), 2);
    step(10);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(pop->isShown());
    EXPECT_TRUE(pop->visible());
    EXPECT_DOUBLE_EQ(part("pop")->alpha(), 1);
    EXPECT_EQ(window()->frameLabel(), "go_title");
    pop->close(std::string(ErrorPop::BTN_TITLE));
    step(4);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].data, 2);
}

TEST_F(ErrorPopTest, WithNoFadeACloseReportsAtOnce) {
    // This dialog is neither on the stage nor stepped: with a fade of 0, show() and close() have
    // to finish within the call itself.
    auto quick = rt::make<ErrorPop>(0);
    std::vector<std::string> seen;
    quick->show(ErrorPop::ERR_REBOOT, [&](const std::optional<std::string>& b, const std::any&) {
        // Turns the empty button of a close by code into a word that can be compared.
        seen.push_back(b.value_or("none"));
    });
    EXPECT_DOUBLE_EQ(quick->getChildByName("pop")->alpha(), 1);
    quick->close();
    EXPECT_EQ(seen, std::vector<std::string>{"none"});
    EXPECT_FALSE(quick->visible());
}

// A second release during the fade-out, or a close of a closed dialog, reaches the completion
// again: the callback has already been used and nothing more is reported.
TEST_F(ErrorPopTest, TheClosedCallbackRunsOnceAndAnEmptyOneIsHarmless) {
    pop->show(ErrorPop::ERR_RETRY_OR_TITLE, record());
    step(3);
    tap(centreOf("retryBtn"));
    step();
    // One step into the fade-out the buttons are still on the screen, so this second tap can land
    // on another button than the first.
    tap(centreOf("titleBtn"));
    step(6);
    EXPECT_EQ(reports.size(), 1u);
    pop->close();
    step(6);
    EXPECT_EQ(reports.size(), 1u);

    // An empty std::function throws when called, so the dialog has to check for one before it
    // reports.
    pop->show(ErrorPop::ERR_GO_TITLE, nullptr);
    step(3);
    tap(centreOf("centerTitleBtn"));
    step(6);
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ErrorPopTest, TheCallbackMayShowTheDialogAgain) {
    int retries = 0;
    // Declared before it is assigned so that the lambda can refer to it by name and pass itself on
    // to show().
    std::function<void(const std::optional<std::string>&, const std::any&)> retry;
    retry = [&](const std::optional<std::string>&, const std::any&) {
        // Runs from inside the completion of the fade-out. The dialog has to let go of the used
        // callback before it calls it, or the one set here would be lost and the second tap would
        // not bring retries to 2. That second run does not show again, so the dialog stays closed.
        if (++retries < 2) pop->show(ErrorPop::ERR_RETRY_OR_TITLE, retry);
    };
    pop->show(ErrorPop::ERR_RETRY_OR_TITLE, retry);
    step(3);
    tap(centreOf("retryBtn"));
    // The fourth step completes the fade-out and calls retry, which opens the dialog again within
    // the same step.
    step(4);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(pop->isShown());
    step(3);
    EXPECT_DOUBLE_EQ(part("pop")->alpha(), 1);
    tap(centreOf("retryBtn"));
    step(4);
    EXPECT_EQ(retries, 2);
    EXPECT_FALSE(pop->visible());
}

TEST_F(ErrorPopTest, DisposeEndsTheFadesAndDropsButtonsAndCallback) {
    pop->show(ErrorPop::ERR_RETRY_OR_TITLE, record());
    step(3);
    pop->close();
    // Comes while the fade-out is under way, so its completion and the callback waiting for it
    // must both go. The second call checks that disposing twice does no harm.
    pop->dispose();
    pop->dispose();
    step(6);
    tap(centreOf("retryBtn"));
    step(6);
    EXPECT_TRUE(reports.empty());
    // After disposal show() writes to the log and leaves the dialog closed instead of throwing.
    pop->show(ErrorPop::ERR_GO_TITLE, record());
    EXPECT_FALSE(pop->isShown());
    EXPECT_TRUE(logged("already disposed"));
}

} // namespace
} // namespace game::test
