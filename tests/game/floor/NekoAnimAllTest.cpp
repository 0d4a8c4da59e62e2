// The floor cat: its walk and turns, where a switched animation starts, the chains that move on by
// themselves, the rests of the home and sleep animations, and the face picture.
#include <array>

#include "game/floor/NekoAnimAll.h"
#include "game/floor/TalkBalloons.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TextStyle.h"
#include "tests/game/floor/FloorFixture.h"

namespace game::test {
namespace {

// The cat is taken from a fully built floor, and the tests call its walk and animation steps
// themselves. Clip frames advance with the ticks, while the position changes with Move and the
// chains move on with Anim_Loop, so each can be tested apart.
class NekoAnimAllTest : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        cat = std::dynamic_pointer_cast<NekoAnimAll>(floor->getChildByName("mc_catAnimALL"));
        ASSERT_TRUE(cat);
    }
    // One step moves the cat by 1.5, so 80 steps from the start put it at 120.
    void walk(int steps) {
        for (int i = 0; i < steps; ++i) cat->Move();
    }
    // The numbers of the shown animations.
    std::vector<int> shown() const {
        // Visibility is read from all the clips, so two animations left showing together would
        // appear as two numbers.
        std::vector<int> out;
        for (int n = 1; n <= NekoAnimAll::ANIM_MAX; ++n) {
            if (cat->anim(n)->visible()) out.push_back(n);
        }
        return out;
    }
    // Ticks with the animation step after each, until the current animation is `num`; the frame
    // animation `from` stood on when the step switched, or -1.
    int stepUntilAnim(int from, int num, int limit = 100) {
        for (int i = 1; i <= limit; ++i) {
            tick();
            // The frame is read between the tick and the animation step, because the step may
            // switch away from this clip and its end frame could then no longer be seen.
            const int frame = cat->anim(from)->frame();
            cat->Anim_Loop();
            if (cat->currentAnim() == num) return frame;
        }
        return -1;
    }
    std::shared_ptr<NekoAnimAll> cat;
};

// The cat turns on the step after it has gone past the right end: step 146 reaches 219 and goes
// on, step 147 reaches 220.5, and step 148 is back at 219 with the figure mirrored. On the way
// back 146 further steps lead to 0 at step 294, and step 295 heads right again at 1.5.
TEST_F(NekoAnimAllTest, TheWalkTurnsAfterPassingEitherEndAndMirrorsTheFigure) {
    // The mirroring is applied to this inner figure, while the position belongs to the clip around
    // it.
    const auto figure = cat->anim(1)->child<rt::Clip>("mc_movePos");
    ASSERT_TRUE(figure);
    struct Step {
        int after; // Move calls from construction
        double pos;
        int heading;
        double scaleX;
    };
    const std::array<Step, 7> steps = {{{1, 1.5, 0, 1},
                                        {146, 219, 0, 1},
                                        {147, 220.5, 0, 1},
                                        {148, 219, 1, -1},
                                        {294, 0, 1, -1},
                                        {295, 1.5, 0, 1},
                                        {441, 220.5, 0, 1}}};
    int done = 0;
    for (const Step& s : steps) {
        // The table counts steps from the start, so only the difference to the previous row is
        // walked.
        walk(s.after - done);
        done = s.after;
        EXPECT_DOUBLE_EQ(cat->catPos(), s.pos) << "after " << s.after;
        EXPECT_EQ(cat->heading(), s.heading) << "after " << s.after;
        EXPECT_EQ(figure->scaleX(), s.scaleX) << "after " << s.after;
        EXPECT_DOUBLE_EQ(cat->anim(1)->x(), s.pos) << "the walk clip follows";
    }
}

// The place of the last walk is kept while other animations are shown. Each of them starts there,
// and the walk goes on from it: 120 before the sleep, 121.5 one step after it.
TEST_F(NekoAnimAllTest, AnimationsStartWhereTheCatWalkedAndTheWalkResumesFromThere) {
    walk(80);
    ASSERT_DOUBLE_EQ(cat->catPos(), 120);
    cat->Anim(7);
    EXPECT_EQ(shown(), std::vector<int>{7});
    EXPECT_DOUBLE_EQ(cat->anim(7)->x(), 120);
    EXPECT_TRUE(cat->anim(7)->isPlaying());
    // These ten steps would add 15 if the walk ran while another animation is shown.
    walk(10);
    EXPECT_DOUBLE_EQ(cat->catPos(), 120) << "no walk while asleep";

    cat->Anim(8);
    EXPECT_EQ(shown(), std::vector<int>{8});
    EXPECT_DOUBLE_EQ(cat->anim(8)->x(), 120) << "7 straight to 8 keeps the last walk's place";

    cat->Anim(1);
    walk(1);
    EXPECT_DOUBLE_EQ(cat->catPos(), 121.5) << "on in the heading it had";
    EXPECT_EQ(shown(), std::vector<int>{1});
}

// A switch to the animation already shown has no effect, so callers may repeat it without
// resetting the frame or the position.
TEST_F(NekoAnimAllTest, SwitchingToTheShownAnimationNeitherRestartsItNorStopsTheWalk) {
    cat->Anim(12);
    tick(5);
    const int frame = cat->anim(12)->frame();
    ASSERT_GT(frame, 1);
    cat->Anim(12);
    EXPECT_EQ(cat->anim(12)->frame(), frame);

    cat->Anim(1);
    // Three steps reach 4.5, and the fourth, after the repeated switch, must reach 6.
    walk(3);
    cat->Anim(1);
    walk(1);
    EXPECT_DOUBLE_EQ(cat->catPos(), 6) << "no jump back";
}

// Nobody asks for the next animation here: the animation step notices the end label and switches
// by itself. The helper returns -1 when its limit runs out, which would not match a real end
// frame.
TEST_F(NekoAnimAllTest, TheDepartureAndHomecomingChainsMoveOnAtTheirEnds) {
    cat->Anim(2);
    const int flyEnd = cat->anim(2)->frameOfLabel("ANIM_END");
    EXPECT_EQ(stepUntilAnim(2, 3), flyEnd) << "3 on the tick that shows the fly's end";
    EXPECT_EQ(shown(), std::vector<int>{3});

    cat->Anim(4);
    const int returnEnd = cat->anim(4)->frameOfLabel("ANIM_END");
    EXPECT_EQ(stepUntilAnim(4, 6), returnEnd);
    EXPECT_EQ(cat->AnimEndFlg, 0);
}

// After reaching its end the animation goes to a separate rest frame and stops there. Resting on
// the end frame would raise the flag again on each step.
TEST_F(NekoAnimAllTest, HomeAndSleepRestAfterTheirEndAndRaiseTheFlagOnce) {
    struct Case {
        int anim;
        int rest;
    };
    for (const Case c : {Case{6, NekoAnimAll::HOME_REST_FRAME}, Case{7, 1}}) {
        // The switch to the walk comes first so that the switch after it is a real change and
        // starts the animation from its beginning.
        cat->Anim(1);
        cat->Anim(c.anim);
        cat->AnimEndFlg = 0;
        int raisedAt = -1;
        for (int i = 1; i <= 40; ++i) {
            tick();
            cat->Anim_Loop();
            // The first raise is noted and the flag cleared at once. A second raise within the 40
            // ticks would then stay up and fail the check after the loop.
            if (cat->AnimEndFlg != 0 && raisedAt < 0) {
                raisedAt = i;
                cat->AnimEndFlg = 0;
            }
        }
        EXPECT_GT(raisedAt, 0) << c.anim;
        EXPECT_EQ(cat->AnimEndFlg, 0) << c.anim << ": the rest frame is not the end frame";
        EXPECT_EQ(cat->anim(c.anim)->frame(), c.rest) << c.anim;
        EXPECT_FALSE(cat->anim(c.anim)->isPlaying()) << c.anim;
    }
}

// The skip needs no tick: the home pose, its rest frame and the raised flag are all there right
// after the call. The position is still the walked one, 20 x 1.5 = 30.
TEST_F(NekoAnimAllTest, TheHomePoseAtOnceRestsOnItsFrameWithTheFlagUp) {
    walk(20);
    cat->Anim_Skip();
    EXPECT_EQ(shown(), std::vector<int>{6});
    EXPECT_EQ(cat->anim(6)->frame(), NekoAnimAll::HOME_REST_FRAME);
    EXPECT_EQ(cat->AnimEndFlg, 1);
    EXPECT_DOUBLE_EQ(cat->anim(6)->x(), 30);
}

// An invalid number is not ignored: the animation shown before disappears and walking stops, but a
// later valid switch brings the cat back.
TEST_F(NekoAnimAllTest, ANumberOutsideTheTwelveHidesTheCatUntilAnotherSwitch) {
    for (const int bad : {0, 13, -1}) {
        cat->Anim(1);
        cat->Anim(bad);
        EXPECT_TRUE(shown().empty()) << bad;
        const double at = cat->catPos();
        walk(2);
        EXPECT_DOUBLE_EQ(cat->catPos(), at) << bad << ": no walk while hidden";
    }
    cat->Anim(1);
    EXPECT_EQ(shown(), std::vector<int>{1});
}

// The face hangs in the holder by its top left corner, so it is moved back by half of its scaled
// size to be centred. A picture 100 wide would stand at x = -26.1.
TEST_F(NekoAnimAllTest, TheJumpStartsWithTheNormalFaceScaledAndCentredAndATagReplacesIt) {
    const auto& face = cat->facePicture();
    const auto holder = cat->anim(12)->child<rt::Clip>("mc_nekoimage");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->numChildren(), 1) << "the holder's own drawing is replaced";
    cat->Anim(12);
    EXPECT_EQ(cat->faceName(), "kuroneko_normal");
    ASSERT_TRUE(face->picture());
    const double w = face->picture()->width(), h = face->picture()->height();
    EXPECT_DOUBLE_EQ(face->scaleX(), 0.522);
    EXPECT_DOUBLE_EQ(face->scaleY(), 0.522);
    EXPECT_DOUBLE_EQ(face->x(), -w * 0.522 / 2);
    EXPECT_DOUBLE_EQ(face->y(), -h * 0.522 / 2);
    EXPECT_TRUE(face->smoothing());

    cat->Image("smile");
    EXPECT_EQ(cat->faceName(), "kuroneko_smile");
    EXPECT_TRUE(face->picture());
    cat->Image("no_such_face");
    EXPECT_FALSE(face->picture()) << "an unknown face leaves the holder empty";

    // The cat has to leave the jump first, since repeating the shown animation would change
    // nothing and the unknown face would remain.
    cat->Anim(1);
    cat->Anim(12);
    EXPECT_EQ(cat->faceName(), "kuroneko_normal") << "every jump starts with the normal face";
    EXPECT_TRUE(face->picture());
}

// These checks tie the constants in the code to the clips in the library. If a clip is edited so
// that a label or a rest frame moves, this test fails even when the code is unchanged.
TEST_F(NekoAnimAllTest, TheLibrarysEndsLieOffTheRestsAndBothBalloonsOpenToTheirRest) {
    EXPECT_GT(cat->anim(6)->frameOfLabel("ANIM_END"), 0);
    EXPECT_NE(cat->anim(6)->frameOfLabel("ANIM_END"), NekoAnimAll::HOME_REST_FRAME) << "else the flag rises every tick";
    EXPECT_LE(NekoAnimAll::HOME_REST_FRAME, cat->anim(6)->frameCount());
    // The sleep rests on frame 1, so its end label must lie later.
    EXPECT_GT(cat->anim(7)->frameOfLabel("ANIM_END"), 1);
    for (const int n : {2, 4}) EXPECT_GT(cat->anim(n)->frameOfLabel("ANIM_END"), 1) << n;

    struct Balloon {
        std::shared_ptr<rt::Clip> clip;
        const char* holder;
        const char* field;
    };
    for (const Balloon& b : {Balloon{floor->talks().catBalloon(), "mc_nekoTalkUI", "text_neko"},
                             Balloon{floor->talks().masterBalloon(), "mc_playerTalkUI", "text_player"}}) {
        ASSERT_TRUE(b.clip) << b.holder;
        EXPECT_FALSE(b.clip->visible()) << b.holder << ": hidden when the floor is built";
        const auto holder = b.clip->child<rt::Clip>(b.holder);
        ASSERT_TRUE(holder) << b.holder;
        const auto text = holder->child<rt::TextField>(b.field);
        ASSERT_TRUE(text) << b.field;
        EXPECT_EQ(text->resolvedDefaultStyle().letterSpacing, -2) << b.field;
        b.clip->setVisible(true);
        b.clip->playFrom("open_UI");
        // Opening is played by ticks and has to stop by itself on the rest frame, well within the
        // 30 ticks given.
        tick(30);
        EXPECT_EQ(b.clip->frame(), TalkBalloons::REST_FRAME) << b.holder << " rests after opening";
        EXPECT_FALSE(b.clip->isPlaying()) << b.holder;
        // Going to frame 1 first takes the balloon off its rest, so the jump has to set the full
        // scale and opacity itself without the frames in between having been played.
        b.clip->stopAt(1);
        b.clip->stopAt(TalkBalloons::REST_FRAME);
        EXPECT_EQ(holder->scaleX(), 1) << b.holder << ": a jump to the rest shows it whole";
        EXPECT_EQ(holder->alpha(), 1) << b.holder;
    }
    EXPECT_EQ(floor->talks().catBalloon()->parent(), cat.get()) << "the cat's balloon rides on the cat";
}

} // namespace
} // namespace game::test
