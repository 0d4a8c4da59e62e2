// The cat's and the master's talks on the home floor: which talk is drawn by how far the story has
// come, how long a line stands, when the first line shows, taps on the cat, the drowsy talk
// against a waiting long talk, the resets, and what the talk table's cells do.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/floor/NekoAnimAll.h"
#include "game/floor/TalkBalloons.h"
#include "tests/game/floor/FloorFixture.h"

namespace game::test {
namespace {

using Kind = TalkBalloons::Kind;

// Adds to the floor fixture what the talk tests share: the cat's clip, scripted draws, started
// chapters, a loop that times a talk, and a tap that goes through the input. The talks are driven
// through the floor's set and play methods, and their state is read back through talks().
class TalkFixture : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        cat = std::dynamic_pointer_cast<NekoAnimAll>(floor->getChildByName("mc_catAnimALL"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the cat
        // without checking it again.
        ASSERT_TRUE(cat);
    }
    TalkBalloons& talks() const { return floor->talks(); }
    // The next Random::range(1, n) answers k.
    void draw(int k, int n) { chance->values.push_back((k - 0.5) / n); }
    // Marks stories 1 to n as started. It never takes one back, so within a test the count can
    // only grow.
    void chapters(int n) {
        for (int story = 1; story <= n; ++story) save().setMainScenario(story);
    }
    // Calls `play` once per tick until it returns false; the ticks it took and the ticks on which
    // the cat's or the master's text changed.
    struct Run {
        // Stays -1 when the talk has not ended within the limit, which sets a talk that never ends
        // apart from one that ends on step 1.
        int steps = -1;
        std::vector<int> catLines, masterLines;
    };
    // Steps count from 1, and the step on which `play` returns false is counted too. The texts are
    // read before the loop, so a line already shown by the set call is not recorded as a change. A
    // line with the same text as the one before it goes unnoticed as well.
    template <class Play>
    Run runPair(Play play, int limit = 2000) {
        Run run;
        std::string catText = talks().catText(), masterText = talks().masterText();
        for (int i = 1; i <= limit; ++i) {
            tick();
            const bool going = play();
            if (talks().catText() != catText) run.catLines.push_back(i);
            if (talks().masterText() != masterText) run.masterLines.push_back(i);
            catText = talks().catText();
            masterText = talks().masterText();
            if (!going) {
                run.steps = i;
                return run;
            }
        }
        return run;
    }
    // Taps the cat through the input, as a player would; the floor takes it on its next Move.
    void tapCat() {
        // Aims at the middle of the animation now showing. Numbers outside 1 to 12 have no clip to
        // aim at, so animation 1 stands in for them.
        const rt::Rect r = cat->anim(cat->currentAnim() >= 1 && cat->currentAnim() <= 12 ? cat->currentAnim() : 1)
                               ->bounds(nullptr);
        const rt::Vec2 p{r.x + r.width / 2, r.y + r.height / 2};
        input.pointerDown(p);
        input.pointerUp(p);
        // Gives the input time to reach the floor. The tap has no effect on tapAnimFlg until the
        // test calls Move().
        tick(3);
    }
    // The number of line rows of the talk that begins at `id` in the shipped table.
    int linesOf(const std::string& id) {
        const auto rows = tables().getTalkByTag(id);
        int lines = 0;
        bool in = false;
        for (const auto& row : rows) {
            if (row[0] == id) in = true;
            else if (in && row[0] == "end") return lines;
            if (in) ++lines;
        }
        return -1;
    }
    std::shared_ptr<NekoAnimAll> cat;
};

// --- which talk -------------------------------------------------------------------------------

struct IdCase {
    Kind kind;
    int chapters;
    bool thanksDay;
    // Above zero it moves a homecoming from HOMECOME to the HOMECOME_NEW set.
    int newDishes;
    std::string prefix;
    int first, last; // 0, 0: the prefix alone
};

// Turns a prefix and range into ids: "TAP", 1, 20 gives TAP1 to TAP20. A set, because the draws
// come in any order and repeat.
std::set<std::string> expectedIds(const IdCase& c) {
    std::set<std::string> out;
    if (c.first == 0) return {c.prefix};
    for (int n = c.first; n <= c.last; ++n) out.insert(c.prefix + std::to_string(n));
    return out;
}

class TalkIds : public TalkFixture, public ::testing::WithParamInterface<IdCase> {};

TEST_P(TalkIds, EachKindDrawsFromItsSetByChapterCountAndEveryIdIsATalkOfTheTable) {
    const IdCase& c = GetParam();
    std::set<std::string> drawn;
    // Enough draws to meet every id: with 23 ids at even odds, a given one is missed 600 times
    // with a chance of (22/23)^600, about 3 in a trillion. An id outside the range also fails the
    // comparison.
    for (int i = 0; i < 600; ++i) drawn.insert(TalkBalloons::drawTalkId(c.kind, c.chapters, c.thanksDay, c.newDishes));
    EXPECT_EQ(drawn, expectedIds(c));
    for (const auto& id : drawn) EXPECT_GT(linesOf(id), 0) << id << " stands in the table with its end";
}

// The cases sit on both sides of each switch. Seven chapters take the low-spirits sets even on a
// thanks day, while eight return to the usual ones; the homecoming alone keeps its id at seven.
// Taps grow from 20 to 23 talks at five chapters, the master's talks not before eight.
INSTANTIATE_TEST_SUITE_P(
    ByChapterCount, TalkIds,
    ::testing::Values(IdCase{Kind::Depart, 0, false, 0, "DEPART", 1, 5}, IdCase{Kind::Depart, 7, false, 0, "DEPART_DOWN", 1, 2},
                      IdCase{Kind::Depart, 8, true, 0, "DEPART", 1, 5}, IdCase{Kind::Home, 7, false, 0, "HOMECOME", 0, 0},
                      IdCase{Kind::Home, 3, false, 2, "HOMECOME_NEW", 1, 4}, IdCase{Kind::Day, 3, false, 0, "NEXTDAY", 1, 5},
                      IdCase{Kind::Day, 3, true, 0, "THANKSDAY", 1, 3}, IdCase{Kind::Day, 7, true, 0, "NEXTDAY_DOWN", 1, 2},
                      IdCase{Kind::Tap, 4, false, 0, "TAP", 1, 20}, IdCase{Kind::Tap, 5, false, 0, "TAP", 1, 23},
                      IdCase{Kind::Tap, 7, true, 0, "N_DOWN", 1, 10}, IdCase{Kind::Tap, 10, false, 0, "TAP", 1, 23},
                      IdCase{Kind::Houti, 6, false, 0, "NEMUI", 1, 3}, IdCase{Kind::Houti, 7, false, 0, "NEMUIDOWN", 0, 0},
                      IdCase{Kind::Player, 4, false, 0, "S_RANDOM", 1, 20}, IdCase{Kind::Player, 6, false, 0, "S_RANDOM", 1, 20},
                      IdCase{Kind::Player, 7, true, 0, "S_DOWN", 1, 6}, IdCase{Kind::Player, 8, false, 0, "S_RANDOM", 1, 23},
                      IdCase{Kind::Talk, 2, false, 0, "TALK1", 0, 0}));

using TalkTest = TalkFixture;

TEST_F(TalkTest, TheChapterCountIsTheStartedMainStoriesAndSevenTakesTheLowSpiritsTalks) {
    chapters(7);
    // A bonus above 1 makes this a thanks day, which the seventh chapter must override and the
    // eighth must let through.
    pro().kansyaBonus = 1.2;
    // draw() puts the value in the middle of the wanted slice, clear of rounding at its edges:
    // draw(2, 2) queues 0.75 and picks the second of two.
    draw(2, 2);
    floor->daySetScenario();
    EXPECT_EQ(talks().loadTag(Kind::Day), "NEXTDAY_DOWN2") << "also on a thanks day";
    // Unloads the first talk so that the next set call draws a new one.
    floor->talkSkip();
    save().setMainScenario(8);
    draw(3, 3);
    floor->daySetScenario();
    EXPECT_EQ(talks().loadTag(Kind::Day), "THANKSDAY3");
}

// --- lines and their times ------------------------------------------------------------------------

TEST_F(TalkTest, TheDepartureShowsItsFirstLineOnTheSecondStepAndEachLineStandsFortyOneFrames) {
    draw(1, 5);
    floor->departSetScenario();
    // The counter starts at 40 and not at 0, which makes the first line due on step 2 instead of a
    // whole line time later.
    EXPECT_EQ(talks().nekoAnimCnt(), 40);
    const int lines = linesOf("DEPART1");
    // With one line there would be no gap between lines to measure, and a talk that is not found
    // gives -1.
    ASSERT_GT(lines, 1);
    const Run run = runPair([&] { return floor->departPlay_Loop(); });
    std::vector<int> shownAt;
    // Three lines would show on steps 2, 43 and 84, and the talk would end on step 125.
    for (int l = 0; l < lines; ++l) shownAt.push_back(2 + 41 * l);
    std::vector<int> changes = run.catLines;
    // Both speakers' changes go into one list. It is sorted first because std::unique drops equal
    // neighbours only, and a step that changes both balloons must count once.
    changes.insert(changes.end(), run.masterLines.begin(), run.masterLines.end());
    std::sort(changes.begin(), changes.end());
    changes.erase(std::unique(changes.begin(), changes.end()), changes.end());
    EXPECT_EQ(changes, shownAt) << "every line changes a balloon's text";
    EXPECT_EQ(run.steps, 2 + 41 * lines) << "the end row ends the talk a line time after the last line";
    EXPECT_FALSE(talks().catBalloon()->visible());
    EXPECT_FALSE(talks().masterBalloon()->visible());
    EXPECT_EQ(talks().talkLoadFlg(), 0);
}

TEST_F(TalkTest, AHomecomingsFirstLineShowsOnTheFrameItsHomeAnimationEnds) {
    floor->homeSetScenario(0);
    EXPECT_EQ(talks().loadTag(Kind::Home), "HOMECOME");
    EXPECT_EQ(cat->currentAnim(), 4);
    int step = 0, firstLine = -1, restedAt = -1;
    for (step = 1; step < 2000; ++step) {
        tick();
        const bool going = floor->homePlay_Loop();
        // The rest is reached when animation 6 has stopped on its rest frame; a stop on another
        // frame does not count. Only the first such step is kept.
        if (restedAt < 0 && cat->currentAnim() == 6 && !cat->anim(6)->isPlaying() &&
            cat->anim(6)->frame() == NekoAnimAll::HOME_REST_FRAME)
            restedAt = step;
        // Checked after the same play call as the rest above, so both can fall on the same step
        // number.
        if (firstLine < 0 && !(talks().catText().empty() && talks().masterText().empty())) firstLine = step;
        // Leaves `step` at the step on which the talk ended, which the length check below relies
        // on.
        if (!going) break;
    }
    ASSERT_GT(firstLine, 1);
    EXPECT_EQ(firstLine, restedAt) << "the first line comes with the rest of the home animation";
    EXPECT_EQ(step, firstLine + 41 * linesOf("HOMECOME"));
    EXPECT_EQ(cat->currentAnim(), 1) << "the cat walks again";
    EXPECT_EQ(talks().animEndFlg(), 0);
}

TEST_F(TalkTest, TheHomecomingsWithNewDishesShareOneCopyLoadedUnderTheirCommonId) {
    draw(3, 4);
    floor->homeSetScenarioShort(2);
    EXPECT_EQ(talks().loadTag(Kind::Home), "HOMECOME_NEW");
    const auto rows = tables().getTalkByTag("HOMECOME_NEW");
    // The index of HOMECOME_NEW3 within the rows loaded under the common id. The talk has to start
    // there and not at row 0, where another of the four homecomings may stand.
    std::size_t third = 0;
    while (third < rows.size() && rows[third][0] != "HOMECOME_NEW3") ++third;
    EXPECT_EQ(talks().currentRow(Kind::Home), third);
    EXPECT_EQ(cat->currentAnim(), 6) << "the short homecoming takes the home pose at once";
    EXPECT_FALSE(talks().catText().empty() && talks().masterText().empty()) << "its first line at once";
}

TEST_F(TalkTest, ATapTalkSpeaksInTheCatsBalloonAloneFromItsSetOn) {
    draw(1, 20);
    // The master speaks first, so that there is a text and an open balloon for the tap talk to
    // leave untouched.
    floor->playerSetScenario();
    const std::string master = talks().masterText();
    ASSERT_FALSE(master.empty());
    draw(2, 20);
    floor->tapSetScenario();
    EXPECT_EQ(talks().loadTag(Kind::Tap), "TAP2");
    EXPECT_FALSE(talks().catText().empty()) << "the first line at the set";
    EXPECT_EQ(talks().masterText(), master) << "a tap talk leaves the master's balloon alone";
    const Run run = runPair([&] { return floor->TapPlay_Loop(); });
    // Two lines would take 83 steps. That is one fewer than a departure of the same length, whose
    // first line waits for step 2.
    EXPECT_EQ(run.steps, 1 + 41 * linesOf("TAP2")) << "the first line stood from the set on";
    EXPECT_FALSE(talks().catBalloon()->visible());
    EXPECT_TRUE(talks().masterBalloon()->visible());
    EXPECT_EQ(cat->currentAnim(), 1);
}

TEST_F(TalkTest, TheMastersTalkRunsOnItsOwnCounterBesideACatTalk) {
    draw(1, 5);
    floor->departSetScenario();
    draw(3, 20);
    floor->playerSetScenario();
    // Despite its name, this flag tells that the master's talk is loaded; the cat's talks use
    // talkLoadFlg().
    EXPECT_EQ(talks().houtitalkLoadFlg(), 1);
    EXPECT_EQ(talks().playerAnimCnt(), 0);
    EXPECT_EQ(talks().nekoAnimCnt(), 40);
    // Both talks advance on each step, but the master's result alone ends the run, so the
    // departure is still loaded when it stops.
    const Run run = runPair([&] {
        floor->departPlay_Loop();
        return floor->S_RandamPlay_Loop();
    });
    EXPECT_EQ(run.steps, 1 + 41 * linesOf("S_RANDOM3"));
    EXPECT_EQ(talks().houtitalkLoadFlg(), 0);
    EXPECT_EQ(talks().talkLoadFlg(), 1) << "the departure goes on";
    EXPECT_FALSE(talks().masterBalloon()->visible());
}

// --- taps, the long talk and the drowsy talk ----------------------------------------------------------

TEST_F(TalkTest, ATapIsTakenInMoveAndASecondOneWhileItsTalkRunsIsDropped) {
    chance->values = {0.0}; // not the long talk
    tapCat();
    EXPECT_EQ(floor->tapAnimFlg, 0) << "nothing before Move";
    floor->Move();
    EXPECT_EQ(floor->tapAnimFlg, 1);
    EXPECT_EQ(floor->nekoTalkFlg, 0);
    // 0.99 would start the long talk if it were drawn. That it is still queued at the end shows
    // that the second tap was dropped before any draw.
    chance->values = {0.99};
    tapCat();
    floor->Move();
    EXPECT_EQ(floor->nekoTalkFlg, 0) << "dropped: no draw for the long talk";
    EXPECT_EQ(chance->values.size(), 1u);
}

TEST_F(TalkTest, OneTapInTenStartsTheLongTalkUntilFiveChaptersHaveStarted) {
    struct Case {
        int chapters;
        double draw;
        int longTalk;
    };
    // 0.99 falls in the top tenth and 0.85 just below it. With five chapters even 0.99 starts a
    // plain tap talk. The cases must stay in rising order of chapters, as chapters() cannot lower
    // the count.
    for (const Case c : {Case{4, 0.99, 1}, Case{4, 0.85, 0}, Case{5, 0.99, 0}}) {
        chapters(c.chapters);
        // No talk is played to its end here, so the flags are cleared by hand; a tapAnimFlg still
        // at 1 would make Move() drop the next tap.
        floor->tapAnimFlg = 0;
        floor->nekoTalkFlg = 0;
        chance->values = {c.draw};
        tapCat();
        floor->Move();
        EXPECT_EQ(floor->nekoTalkFlg, c.longTalk) << c.chapters << " chapters, draw " << c.draw;
        EXPECT_EQ(floor->tapAnimFlg, 1);
    }
}

TEST_F(TalkTest, TheLongTalkShowsOneLinePerTapAndStartsAgainAfterItsLast) {
    const int lines = linesOf("TALK1");
    ASSERT_GT(lines, 1);
    std::vector<std::string> shown;
    // One tap more than there are lines: with three lines the fourth tap must show the first line
    // again.
    for (int tap = 0; tap <= lines; ++tap) {
        floor->talkSetScenario();
        const Run run = runPair([&] { return floor->TalkPlay_Loop(); });
        EXPECT_EQ(run.steps, 42) << "a line stands 41 frames";
        shown.push_back(talks().catText());
        // `tap` counts from 0, so the last line is tap lines - 1. The extra tap loads the talk
        // anew, and the flag is 1 again.
        EXPECT_EQ(talks().talkLoadFlg(), tap == lines - 1 ? 0 : 1) << "unloaded after the last line only, tap " << tap;
    }
    EXPECT_EQ(shown.back(), shown.front()) << "after the last line the first again";
}

TEST_F(TalkTest, TheDrowsyPairAgainstAWaitingLongTalkEndsAtOnceTouchingNothing) {
    floor->talkSetScenario();
    runPair([&] { return floor->TalkPlay_Loop(); });
    ASSERT_EQ(talks().talkLoadFlg(), 1) << "the long talk waits for the next tap";
    // The state of a long talk between two taps: it is still loaded and no tap is being played.
    floor->nekoTalkFlg = 1;
    floor->tapAnimFlg = 0;
    // Everything the drowsy talk could disturb is noted before it is tried, and compared
    // afterwards.
    const std::string text = talks().catText();
    const int counter = talks().nekoAnimCnt();
    const bool balloon = talks().catBalloon()->visible();
    const int balloonFrame = talks().catBalloon()->frame();
    const std::size_t row = talks().currentRow(Kind::Talk);

    floor->houtiSetScenario();
    // The play has to return false on its first call, or whoever waits for the drowsy talk to end
    // would go on stepping the long talk.
    EXPECT_FALSE(floor->houtiPlay_Loop());
    EXPECT_EQ(talks().catLoaded(), Kind::Talk);
    EXPECT_EQ(talks().nekoAnimCnt(), counter);
    EXPECT_EQ(talks().catBalloon()->visible(), balloon);
    EXPECT_EQ(talks().catBalloon()->frame(), balloonFrame);
    EXPECT_EQ(talks().catText(), text);
    EXPECT_EQ(cat->currentAnim(), 1) << "the cat does not doze off";
    EXPECT_EQ(floor->nekoTalkFlg, 1);
    EXPECT_EQ(talks().currentRow(Kind::Talk), row);

    floor->talkSetScenario();
    runPair([&] { return floor->TalkPlay_Loop(); });
    EXPECT_NE(talks().catText(), text) << "the next tap goes on with the long talk";
}

TEST_F(TalkTest, TheDrowsyTalkDozesFirstAndGivesTheCatBackItsTapsAtItsEnd) {
    // Set beforehand so that the check below shows the drowsy talk clearing it, not just finding
    // it at 0.
    floor->tapAnimFlg = 1;
    floor->houtiSetScenario();
    EXPECT_EQ(cat->currentAnim(), 7);
    EXPECT_EQ(floor->tapAnimFlg, 0);
    tapCat();
    floor->Move();
    EXPECT_EQ(floor->tapAnimFlg, 0) << "no taps while it dozes";
    const Run run = runPair([&] { return floor->houtiPlay_Loop(); });
    ASSERT_FALSE(run.catLines.empty());
    // A line on step 1 would mean the talk had not waited for animation 7 to finish.
    EXPECT_GT(run.catLines.front(), 1) << "the first line waits for the sleep animation's end";
    EXPECT_EQ(cat->currentAnim(), 1);
    tapCat();
    floor->Move();
    EXPECT_EQ(floor->tapAnimFlg, 1);
}

TEST_F(TalkTest, EitherResetDuringTheDrowsyTalkLeavesTheCatTappable) {
    for (const bool skip : {true, false}) {
        floor->tapAnimFlg = 0;
        floor->houtiSetScenario();
        tick(3);
        // One step into the talk, so that the reset cuts it off while the cat is still barred from
        // taps.
        floor->houtiPlay_Loop();
        if (skip) floor->talkSkip();
        else floor->FlgReset();
        EXPECT_EQ(talks().talkLoadFlg(), 0);
        // The drowsy talk had put the cat in animation 7; the tap is tried with it walking again.
        cat->Anim(1);
        tapCat();
        floor->Move();
        EXPECT_EQ(floor->tapAnimFlg, 1) << (skip ? "talkSkip" : "FlgReset");
    }
}

TEST_F(TalkTest, TalkSkipEndsEveryTalkAndAPlayCalledOnRunsToItsEndWithTheBalloonsHidden) {
    draw(1, 5);
    floor->departSetScenario();
    // Two steps, because a departure's first line shows on the second: the skip then has an open
    // balloon to hide.
    floor->departPlay_Loop();
    floor->departPlay_Loop();
    floor->playerSetScenario();
    floor->tapAnimFlg = 1;
    floor->nekoTalkFlg = 1;
    floor->talkSkip();
    EXPECT_EQ(talks().talkLoadFlg(), 0);
    EXPECT_EQ(talks().houtitalkLoadFlg(), 0);
    EXPECT_EQ(floor->tapAnimFlg, 0);
    EXPECT_EQ(floor->nekoTalkFlg, 0);
    EXPECT_FALSE(talks().catBalloon()->visible());
    EXPECT_FALSE(talks().masterBalloon()->visible());
    const Run run = runPair([&] { return floor->departPlay_Loop(); });
    // Steps would be -1 if the talk had not ended within the limit.
    EXPECT_GT(run.steps, 0) << "it ends at its end row";
    EXPECT_FALSE(talks().catBalloon()->visible());
}

TEST_F(TalkTest, TheCatsBalloonFollowsItsWalk) {
    for (int i = 0; i < 30; ++i) floor->Move();
    EXPECT_DOUBLE_EQ(talks().catBalloon()->x(), cat->catPos());
    // Fixes the distance walked in 30 moves as well, since a cat and a balloon that both stood
    // still would pass the check above.
    EXPECT_DOUBLE_EQ(cat->catPos(), 45);
}

// --- the table's cells ------------------------------------------------------------------------------

// Talks TAP1 to TAP14, each with one line of the cat that carries the case's tag cell, and a few
// that are broken on purpose.
std::string talkTable() {
    std::string t = "イベントID\t名前\t表示名\tテキスト\t立ち絵\n";
    const auto talk = [&](const std::string& id, const std::string& speaker, const std::string& text,
                          const std::string& tags, bool end = true) {
        t += id + "\t" + speaker + "\t│\t" + text + "\t" + tags + "\n";
        // Closes the talk with its end row and a blank one; without them the next talk's id
        // follows directly.
        if (end) t += "end\t│\t│\t│\t│\n│\t│\t│\t│\t│\n";
    };
    talk("TAP1", "クロネコ", "一行目@二行目", "ANIM_8");
    talk("TAP2", "クロネコ", "a", "ANIM_12,change_smile");
    // This and the next talk hold the same two tags in opposite order: the smile lasts when it
    // comes after ANIM_12 and gives way to the normal face when it comes before.
    talk("TAP3", "クロネコ", "b", "change_smile,ANIM_12");
    talk("TAP4", "クロネコ", "c", "ANIM_x");
    talk("TAP5", "クロネコ", "d", "ANIM_13");
    talk("TAP6", "クロネコ", "e", "unknown,ANIM_8");
    talk("TAP7", "クロネコ", "f", "stop_bgm,ANIM_9");
    talk("TAP8", "クロネコ", "g", "|");
    // A speaker who is neither the cat nor the master: the text is not shown, but the tag still
    // moves the cat to animation 10.
    talk("TAP9", "誰か", "h", "ANIM_10");
    talk("TAP11", "クロネコ", "<b>太字</b> & <i>", "│");
    talk("TAP12", "クロネコ", "i", "│", false); // runs into the next talk
    talk("TAP13", "クロネコ", "j", "│");
    // TAP14 is missing
    t += "S_RANDOM1\t主人公\t│\tk\t│\n│\tクロネコ\t│\tl\t│\n│\tクロネコ\t│\tm\t│\nend\t│\t│\t│\t│\n";
    return t;
}

class TalkCellsTest : public TalkFixture {
protected:
    // Puts the made-up table in place of the shipped one for the tests of this class.
    std::map<std::string, std::string> dataOverrides() const override { return {{"CharacterTalkData.txt", talkTable()}}; }
    // Skips first, so that no talk from the call before is still loaded. 20 is the size of the tap
    // set below five chapters: n = 14 queues 0.675 and picks TAP14.
    void tapTalk(int n) {
        floor->talkSkip();
        draw(n, 20);
        floor->tapSetScenario();
    }
};

TEST_F(TalkCellsTest, TagsActInOrderAndAnUnknownOneSkipsTheRestOfItsCell) {
    struct Case {
        int talk;
        int anim;
        const char* face; // "" when no jump face is asked for
    };
    // ANIM_x counts as animation 0 and ANIM_13 is taken as it is; both lie outside 1 to 12 and
    // hide the cat. TAP6 stays at 1 because its unknown tag comes before ANIM_8, whereas TAP7 goes
    // on past stop_bgm to ANIM_9.
    for (const Case c : {Case{1, 8, ""}, Case{2, 12, "kuroneko_smile"}, Case{3, 12, "kuroneko_normal"}, Case{4, 0, ""},
                         Case{5, 13, ""}, Case{6, 1, ""}, Case{7, 9, ""}, Case{8, 1, ""}, Case{9, 10, ""}}) {
        tapTalk(c.talk);
        EXPECT_EQ(cat->currentAnim(), c.anim) << "TAP" << c.talk;
        if (*c.face) {
            EXPECT_EQ(cat->faceName(), c.face) << "TAP" << c.talk;
        }
        if (c.anim < 1 || c.anim > 12) {
            for (int n = 1; n <= 12; ++n) EXPECT_FALSE(cat->anim(n)->visible()) << "TAP" << c.talk << " hides the cat";
        }
    }
}

TEST_F(TalkCellsTest, LinesArePlainTextWithTheirBreaksAndOnlyTheTwoSpeakersShow) {
    tapTalk(1);
    // The "@" of the cell becomes a carriage return.
    EXPECT_EQ(talks().catText(), "一行目\r二行目");
    EXPECT_TRUE(talks().catBalloon()->visible());
    tapTalk(11);
    EXPECT_EQ(talks().catText(), "<b>太字</b> & <i>") << "never markup";
    const std::string before = talks().catText();
    tapTalk(9);
    EXPECT_EQ(talks().catText(), before) << "another speaker shows nothing";
}

TEST_F(TalkCellsTest, TheFirstCatLineOfATalkSoundsTheCatAndEveryOtherLineThePop) {
    tapTalk(1);
    EXPECT_EQ(played("SE_NEKO"), 1);
    EXPECT_EQ(played("SE_PA"), 0);
    floor->talkSkip();
    draw(1, 20);
    floor->playerSetScenario(); // the master's line, then two of the cat's
    runPair([&] { return floor->S_RandamPlay_Loop(); });
    // The counts add up over the test: one cat sound from TAP1 and one from the first cat line of
    // S_RANDOM1. The master's line and the second cat line make the two pops.
    EXPECT_EQ(played("SE_NEKO"), 2) << "the master's set starts the shared flag again";
    EXPECT_EQ(played("SE_PA"), 2);
}

TEST_F(TalkCellsTest, AMissingTalkOrOneWithoutItsEndIsLoggedOnceAndEndsThePair) {
    // Played twice, so that the single log entry checked below shows that a repeat is not logged
    // again.
    for (int i = 0; i < 2; ++i) {
        tapTalk(14);
        EXPECT_FALSE(floor->TapPlay_Loop()) << "a missing talk ends at once";
    }
    EXPECT_EQ(countLogged("no talk \"TAP14\""), 1);

    tapTalk(12);
    const Run run = runPair([&] { return floor->TapPlay_Loop(); });
    // TAP12 has one line, so it ends on step 1 + 41, just as it would with an end row.
    EXPECT_EQ(run.steps, 42) << "ends where the next talk begins";
    EXPECT_EQ(talks().catText(), "i") << "the next talk's line never shows";
    EXPECT_EQ(countLogged("runs into \"TAP13\""), 1);
}

} // namespace
} // namespace game::test

