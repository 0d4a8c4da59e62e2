// The profile under the real root, the shipped data files and the whole game library: its
// refresh from prepared saves, the name check, the keyboard on the name field and both dialogs
// driven by presses, typing and the owner's steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/profile/ProfilePop.h"
#include "game/ranking/RankTexts.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"
#include "runtime/system/TextUtil.h"
#include "runtime/render/PangoText.h"
#include "support/SaveScreenshot.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::test {
namespace {

// The tests fill the save first, open a ProfilePop that reads it, then play the part of its owner:
// taps and typed text go in, and play_loop is called to let the pop act on them. Results are read
// at three depths: the fields on screen, the save model through save(), and the stored object
// through stored(). The name check and the bar's percentage are also called directly, with tables
// of cases.
class ProfilePopTest : public BattleFixture {
protected:
    // Real text layout, so that the screenshots show the texts.
    ProfilePopTest() { rt::installPangoText(rt()); }
    // The save has to be prepared before this call, because the tests expect the opened pop to
    // show its values already.
    std::shared_ptr<ProfilePop> opened() {
        auto pop = place<ProfilePop>();
        openFully(*pop);
        return pop;
    }
    // Finds direct children of mc_dialog only, and dereferences the result, so the name must exist
    // there.
    rt::TextField& text(const ProfilePop& pop, const char* name) {
        return *pop.child<rt::Container>("mc_dialog")->child<rt::TextField>(name);
    }
    // One play_loop after each tick, so the pop always sees the clips as that frame left them.
    void step(ProfilePop& pop, int n = 1) {
        for (int i = 0; i < n; ++i) {
            tick();
            pop.play_loop();
        }
    }
    // Presses a button and steps the pop as its owner does until the press is taken.
    void press(ProfilePop& pop, const std::shared_ptr<rt::Node>& button) {
        tap(button);
        pop.play_loop();
    }
    // Steps until the dialog waits at "OPEN_END" (or is gone).
    void untilOpen(ProfilePop& pop, const rt::Clip& dialog) {
        // The cap of 40 steps turns a dialog that never arrives into a failure instead of an
        // endless loop.
        for (int i = 0; i < 40 && dialog.frame() != dialog.frameOfLabel("OPEN_END"); ++i) step(pop);
        EXPECT_EQ(dialog.frame(), dialog.frameOfLabel("OPEN_END"));
        // The loop stops as soon as the frame is seen; this step runs play_loop once more with the
        // dialog already resting there.
        step(pop);
    }
    void untilClosed(ProfilePop& pop, const rt::Clip& dialog) {
        for (int i = 0; i < 40 && dialog.visible(); ++i) step(pop);
        EXPECT_FALSE(dialog.visible());
    }
    // Reads the stored object by key, past the save model, to show that a value was really written
    // out and not just held in memory.
    std::string stored(const char* key) { return root->so->get(key).toString(); }
    void shoot(const std::string& name) { rt::test::saveScreenshot(stage(), "vantoro-profile", name); }
};

TEST_F(ProfilePopTest, TheNameCheckRemovesTheFirstSpacesAndCutsLongNamesToSixUnits) {
    save().charaDataSave(1, "私", "ねこ");
    const auto pop = opened();
    auto& field = *pop->nameField();
    struct Case {
        const char* typed;
        bool accepted;
        const char* after; // nullptr: the saved name, as the placeholder
        bool dimmed;
    };
    for (const Case& c : {Case{"abcdef", true, "abcdef", false}, Case{"abcdefg", false, "abcdef", true},
                          Case{"ねこねこねこね", false, "ねこねこねこ", true}, Case{" ", false, nullptr, true},
                          Case{"", false, nullptr, true}, Case{"  ", true, " ", false}, Case{"a b c", true, "ab c", false},
                          Case{"\u3000ab", true, "ab", false}, Case{"\u3000\u3000", true, "\u3000", false},
                          Case{" \u3000", false, nullptr, true}, Case{" abcdef", true, "abcdef", false},
                          Case{"abcde\U0001F600", false, "abcde", true}, Case{"abcd\U0001F600", true, "abcd\U0001F600", false},
                          Case{"<&>", true, "<&>", false}}) {
        SCOPED_TRACE(c.typed);
        field.setText(c.typed);
        // The field is shared by all rows, so full alpha is put back: any dimming seen below then
        // comes from this call.
        field.setAlpha(1);
        EXPECT_EQ(pop->ketteiSyori(), c.accepted);
        EXPECT_EQ(field.text(), c.after ? c.after : "ねこ");
        EXPECT_EQ(field.alpha(), c.dimmed ? ProfilePop::PLACEHOLDER_ALPHA : 1);
        EXPECT_LE(rt::utf16Length(field.text()), ProfilePop::NAME_UNITS);
        EXPECT_TRUE(rt::isValidUtf8(field.text()));
        // A shortened name now fits, so asking again accepts it. Rows that fell back to the saved
        // name are left out.
        if (!c.accepted && c.after) {
            EXPECT_TRUE(pop->ketteiSyori()) << "a second OK takes the shortened name";
        }
    }
}

TEST_F(ProfilePopTest, TheKeyboardEmptiesThePlaceholderAndItsCloseRestoresOrCutsTheName) {
    save().charaDataSave(2, "僕", "みけ");
    const auto pop = opened();
    press(*pop, pop->nameButton());
    untilOpen(*pop, *pop->nameDialog());
    auto& field = *pop->nameField();
    EXPECT_EQ(field.text(), "みけ");
    EXPECT_EQ(field.alpha(), ProfilePop::PLACEHOLDER_ALPHA) << "the first opening shows the saved name dimmed";
    shoot("name-dialog");

    struct Case {
        const char* typed;
        const char* afterClose;
        double alpha;
    };
    // Closing the keyboard differs from OK: a long name is cut but stays at full alpha, and "  ab"
    // keeps both spaces, since spaces are removed only by the name check. An empty field gets the
    // saved name back, dimmed.
    for (const Case& c : {Case{"", "みけ", ProfilePop::PLACEHOLDER_ALPHA}, Case{"abcdefg", "abcdef", 1},
                          Case{"abcde\U0001F600", "abcde", 1}, Case{"  ab", "  ab", 1}, Case{"a\tb", "ab", 1}}) {
        SCOPED_TRACE(c.typed);
        // Puts the placeholder back, text and alpha, so that the tap has something to empty
        // whatever the previous row left.
        field.setText("みけ");
        field.setAlpha(ProfilePop::PLACEHOLDER_ALPHA);
        tap(std::static_pointer_cast<rt::Node>(pop->nameField()));
        EXPECT_EQ(stage().focus(), pop->nameField());
        EXPECT_EQ(field.text(), "");
        EXPECT_EQ(field.alpha(), 1);
        input.textInput(c.typed);
        // A press on the dialog's ground takes the keyboard away.
        input.pointerDown({320, 470});
        input.pointerUp({320, 470});
        tick();
        EXPECT_FALSE(stage().focus());
        EXPECT_EQ(field.text(), c.afterClose);
        EXPECT_EQ(field.alpha(), c.alpha);
    }
    EXPECT_EQ(save().playerName(), "みけ") << "nothing saved without OK";
}

TEST_F(ProfilePopTest, NameAndFirstPersonAreSavedAtOkAndFlushedWithTheSavedGender) {
    save().charaDataSave(2, "私", "みけ");
    const auto pop = opened();
    shoot("profile");
    press(*pop, pop->nameButton());
    // Taps can be held back at the button itself or at the whole dialog's children, so either flag
    // being off is enough.
    EXPECT_FALSE(pop->closeButtonClip()->inputEnabled() && pop->child<rt::Container>("mc_dialog")->childrenInputEnabled())
        << "the main dialog takes no taps under a small one";
    untilOpen(*pop, *pop->nameDialog());
    tap(std::static_pointer_cast<rt::Node>(pop->nameField()));
    // Seven units, one too many. The name check would refuse them, so the single OK below closes
    // the dialog only because the blur has cut the name to six first.
    input.textInput("ねこねこねこね");
    press(*pop, pop->nameOk()); // the press blurs the field first, which cuts the name
    untilClosed(*pop, *pop->nameDialog());
    EXPECT_EQ(save().playerName(), "ねこねこねこ");
    EXPECT_EQ(stored("playerName"), "ねこねこねこ");
    // The gender cannot be edited here, so it must come through the name's save as it was set
    // above.
    EXPECT_EQ(root->so->get("gender").toNumber(), 2);
    EXPECT_EQ(text(*pop, "text_name").text(), "ねこねこねこ");

    press(*pop, pop->personButton());
    untilOpen(*pop, *pop->personDialog());
    // The dialog opens with the saved word lit: "私" is option 0, on frame 3, and the rest are on
    // frame 2.
    EXPECT_EQ(pop->option(0)->frame(), 3);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(pop->option(i)->frame(), 2);
    press(*pop, pop->option(3));
    step(*pop);
    EXPECT_EQ(pop->option(3)->frame(), 3);
    EXPECT_EQ(pop->option(0)->frame(), 2);
    shoot("first-person-dialog");
    EXPECT_EQ(save().firstPerson(), "私") << "a choice alone saves nothing";
    press(*pop, pop->personOk());
    untilClosed(*pop, *pop->personDialog());
    EXPECT_EQ(save().firstPerson(), "俺");
    EXPECT_EQ(stored("firstPerson"), "俺");
    // Saving the word must leave the name stored by the earlier dialog as it is.
    EXPECT_EQ(stored("playerName"), "ねこねこねこ");
    EXPECT_EQ(pop->firstPersonClip()->frameLabel(), "俺");
    EXPECT_TRUE(pop->child<rt::Container>("mc_dialog")->childrenInputEnabled() || pop->closeButtonClip()->inputEnabled());

    // Kept across a restart of the save model.
    save().loadStatData();
    EXPECT_EQ(save().playerName(), "ねこねこねこ");
    EXPECT_EQ(save().firstPerson(), "俺");
    for (const auto& l : logLines) EXPECT_EQ(l.find("<ERROR>"), std::string::npos) << l;
}

TEST_F(ProfilePopTest, AnUnknownFirstPersonLightsNoOptionAndOkSavesItBack) {
    save().charaDataSave(1, "拙者", "ねこ");
    const auto pop = opened();
    EXPECT_TRUE(logged("拙者")) << "the goto to an unknown word is logged";
    press(*pop, pop->personButton());
    untilOpen(*pop, *pop->personDialog());
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(pop->option(i)->frame(), 2);
    press(*pop, pop->personOk());
    untilClosed(*pop, *pop->personDialog());
    // OK without a choice writes the unknown word back instead of replacing it with one of the
    // four.
    EXPECT_EQ(stored("firstPerson"), "拙者");
}

TEST_F(ProfilePopTest, TheBarShowsTheWholePercentOfTheLevelsSpan) {
    struct Case {
        std::int32_t points, before, next, percent;
    };
    // The share of the span is truncated, not rounded: 2 of 3 gives 66, and 129 in 100..200 gives
    // 29. 29 and 57 of 100 catch a calculation in doubles, where 0.29 * 100 falls just below 29
    // and would be cut to 28. An empty or reversed span gives 0, without a division by zero.
    for (const Case& c : {Case{29, 0, 100, 29}, Case{0, 0, 100, 0}, Case{100, 0, 100, 100}, Case{129, 100, 200, 29},
                          Case{1, 0, 3, 33}, Case{2, 0, 3, 66}, Case{57, 0, 100, 57}, Case{5, 10, 10, 0}, Case{5, 10, 5, 0}})
        EXPECT_EQ(ProfilePop::barPercent(c.points, c.before, c.next), c.percent)
            << c.points << " in " << c.before << ".." << c.next;
}

TEST_F(ProfilePopTest, TheRefreshShowsRankLevelAndExperienceFromTheSave) {
    struct Case {
        std::int32_t level, pointsIntoLevel, rank;
    };
    // The rows cover the start of level 1, the middle of a span at rank 1, level 130, which has no
    // next level, and points far past the span, where the bar must stop at its full width.
    for (const Case& c : {Case{1, 0, 601}, Case{5, -1, 1}, Case{130, 0, 300}, Case{20, 100000000, 50}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Points are running totals, so a level's span goes from the previous level's threshold to
        // its own. At 130 the table is not asked and both ends are 0.
        const std::int32_t before = c.level >= 130 ? 0 : tables().getNextLevelPoint(c.level - 1);
        const std::int32_t next = c.level >= 130 ? 0 : tables().getNextLevelPoint(c.level);
        // -1: the middle of the span.
        const std::int32_t points = before + (c.pointsIntoLevel < 0 ? (next - before) / 2 : c.pointsIntoLevel);
        save().SetCatLevel(c.level);
        save().plusCatLevelPointTest(points);
        save().setRankingNum(c.rank);
        const auto pop = opened();
        EXPECT_EQ(text(*pop, "text_Level").text(), std::to_string(c.level));
        // Widened to 64 bits before the subtraction, so that it cannot overflow.
        const std::string need = c.level >= 130 ? "0" : std::to_string(static_cast<std::int64_t>(next) - points);
        EXPECT_EQ(text(*pop, "text_nextLevelExp").text(), need);
        const double full = pop->fullBarWidth();
        // With a full width of 0 every expected width would be 0 too, and the checks below would
        // prove nothing.
        ASSERT_GT(full, 0);
        const double expected = c.level >= 130 ? 0 : std::min(full, full * ProfilePop::barPercent(points, before, next) / 100);
        EXPECT_DOUBLE_EQ(pop->barWidth(), expected);
        // The mask is centred on its origin, so it has to move as it grows. With a left edge of
        // -98, a width of 98 puts x at -49, and the edge is still -49 - 49 = -98.
        EXPECT_DOUBLE_EQ(pop->barMask()->x(), ProfilePop::BAR_LEFT + expected / 2) << "the bar fills from its left edge";
        const auto& rank = text(*pop, "text_Ranking");
        EXPECT_EQ(rank.text(), std::to_string(c.rank) + "位");
        // Looks at the last character only, the "位" after the number, which has a text size of its
        // own.
        EXPECT_EQ(rank.styleAt(rank.length() - 1).size, ProfilePop::RANK_SUFFIX_SIZE);
        if (c.rank == 1) {
            EXPECT_EQ(text(*pop, "text_nextStoryRanking").text(), "ーーー");
        }
        ASSERT_TRUE(pop->portrait()->picture());
        // The picture hangs from its top edge: at a height of 200, y is -200 and the feet are at
        // 0.
        EXPECT_DOUBLE_EQ(pop->portrait()->y(), -pop->portrait()->picture()->height()) << "standing on the holder";
        // Each row opens its own pop, so this one goes before the next is placed.
        pop->remove();
    }
    for (const auto& l : logLines) EXPECT_EQ(l.find("<ERROR>"), std::string::npos) << l;
}

} // namespace
} // namespace game::test
