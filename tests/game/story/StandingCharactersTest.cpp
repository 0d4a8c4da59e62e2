// The stage's frames: fades of ten frames, the speaker lit and on top, the highlight delay that
// settles every fade-in at once, stills following each other, opening and closing.
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "tests/game/story/StoryFixture.h"

namespace game::test {
namespace {

class StandingCharacters : public StoryFixture {
protected:
    // openEnd() is called directly, so each test starts with the pop fully open and no opening
    // frames to count.
    StandingCharacters() {
        charaPop->popOpen();
        charaPop->openEnd();
    }
    // The closing empty tag is sent even for an empty list, so tags(speaker, {}) is a row that
    // changes nothing but who speaks.
    void tags(std::string_view speaker, std::initializer_list<const char*> list) {
        for (const char* t : list) charaPop->tagSet(speaker, t);
        charaPop->tagSet(speaker, "");
    }
    // Steps the pop directly and not through the ticker. The fixture's listener does nothing while
    // running is false, so a frame count here is exact.
    void frames(int n) {
        for (int i = 0; i < n; ++i) charaPop->play_loop();
    }
    // The three standing: master right, cat beside, a knight left, all faded in.
    void threeStand() {
        // The ten frames are the full length of a fade, so all three stand at alpha 1 afterwards,
        // with the master as the speaker.
        tags("主人公", {"name_R_主人公", "chara_R_suzinkou", "neko_R", "name_L_騎士団長", "chara_L_kishi"});
        frames(10);
    }
    // Turns the colour multiplier into an offset: 1 gives 0 for a lit figure and 0.5 gives -0.5
    // for a dimmed one.
    static double lightness(const TalkStandingCharaPop::Stand& s) { return s.mc->colorAdjust().redMul - 1; }
    int depth(const TalkStandingCharaPop::Stand& s) const {
        return charaPop->child<rt::Container>("mc_dialog")->getChildIndex(s.mc.get());
    }
    int top() const { return charaPop->child<rt::Container>("mc_dialog")->numChildren() - 1; }
};

TEST_F(StandingCharacters, TheSpeakerIsLitAndOnTopTheOthersDimmed) {
    threeStand();
    for (const auto* s : {&charaPop->right, &charaPop->neko, &charaPop->left}) {
        EXPECT_EQ(s->mc->alpha(), 1);
        ASSERT_TRUE(s->image->picture()) << s->image_Tag_String;
    }
    // The image hangs on its clip's origin, so half its width to the left centres it: a picture
    // 400 wide sits at -200.
    EXPECT_EQ(charaPop->right.image->x(), -charaPop->right.image->picture()->width() / 2.0) << "centred";
    struct Case {
        const char* speaker;
        const TalkStandingCharaPop::Stand* lit;
    };
    // The master is lit from the start, so beginning with the cat makes each step a real change.
    // Ending with him leaves the right side lit and the cat dimmed, which the narrator check below
    // relies on.
    for (const Case& c : {Case{"クロネコ", &charaPop->neko}, Case{"騎士団長", &charaPop->left}, Case{"主人公", &charaPop->right}}) {
        tags(c.speaker, {});
        frames(1);
        for (const auto* s : {&charaPop->right, &charaPop->neko, &charaPop->left})
            EXPECT_DOUBLE_EQ(lightness(*s), s == c.lit ? 0 : -0.5) << c.speaker << " / " << s->charaName;
        EXPECT_EQ(depth(*c.lit), top()) << c.speaker;
    }
    // A narrator stands nowhere: everyone keeps the look they had.
    tags("通行人", {});
    frames(1);
    EXPECT_DOUBLE_EQ(lightness(charaPop->right), 0);
    EXPECT_DOUBLE_EQ(lightness(charaPop->neko), -0.5);
}

TEST_F(StandingCharacters, AFadedOutGuestGoesInTenFramesAndStaysGone) {
    threeStand();
    tags("騎士団長", {"fade_out_L"});
    // Nine frames must leave something visible and the tenth nothing, which fixes the length of
    // the fade exactly.
    frames(9);
    EXPECT_GT(charaPop->left.mc->alpha(), 0);
    frames(1);
    EXPECT_EQ(charaPop->left.mc->alpha(), 0);
    EXPECT_FALSE(charaPop->left.mc->visible());
    EXPECT_EQ(charaPop->left.charaName, "") << "forgotten";
    // A later row by someone else must not fade the guest in again; 12 frames would be enough for
    // a whole fade.
    tags("主人公", {});
    frames(12);
    EXPECT_FALSE(charaPop->left.mc->visible());
    // The cat is taken away in a single frame, without the ten-frame fade of a guest.
    tags("クロネコ", {"neko_R_False"});
    frames(1);
    EXPECT_EQ(charaPop->neko.mc->alpha(), 0);
}

TEST_F(StandingCharacters, AHighlightDelayDimsAtOnceAndSettlesEveryFadeInWhenItRunsOut) {
    tags("主人公", {"name_R_主人公", "chara_R_suzinkou", "neko_R"});
    // Stops the fade-in part way, so the delay has something to hold and later to settle.
    frames(3);
    tags("騎士団長", {"name_L_騎士団長", "chara_L_kishi", "delay_24", "food_KUSHIYAKI", "Dish_name_串焼き"});
    // Checked before any frame has run: the dimming happens with the row itself, not with the next
    // step.
    EXPECT_DOUBLE_EQ(lightness(charaPop->right), -0.5);
    // One frame short of delay_24, so the figures are still held, while the still, which does not
    // wait, has finished its own fade.
    frames(23);
    const double held = charaPop->right.mc->alpha();
    EXPECT_LT(held, 1) << "no fade-in during the delay";
    EXPECT_EQ(charaPop->left.mc->alpha(), 0);
    EXPECT_EQ(charaPop->imageFrame()->alpha(), 1) << "the still goes on meanwhile";
    // The 24th frame ends the delay. All three jump to full alpha at once, the knight straight
    // from 0, instead of fading on.
    frames(1);
    for (const auto* s : {&charaPop->right, &charaPop->neko, &charaPop->left}) EXPECT_EQ(s->mc->alpha(), 1);
    EXPECT_DOUBLE_EQ(lightness(charaPop->left), 0) << "the speaker lights up";
    EXPECT_EQ(charaPop->dishNamePlate()->alpha(), 1);
}

TEST_F(StandingCharacters, ANewStillFollowsTheOldOneOutThenFadesIn) {
    tags("主人公", {"food_KUSHIYAKI"});
    frames(10);
    EXPECT_EQ(charaPop->imageFrame()->alpha(), 1);
    const auto first = charaPop->stillImage()->picture();
    tags("主人公", {"food_ODEN"});
    frames(9);
    EXPECT_GT(charaPop->imageFrame()->alpha(), 0);
    EXPECT_EQ(charaPop->stillImage()->picture(), first) << "the old still fades out";
    // The tenth frame does two things: it finishes the fade-out, and it swaps the picture and
    // takes the first step in. The alpha therefore reads 0.1 and never rests at 0 between frames.
    frames(1);
    EXPECT_DOUBLE_EQ(charaPop->imageFrame()->alpha(), 0.1) << "out, and the new one's first step in";
    EXPECT_NE(charaPop->stillImage()->picture(), first);
    frames(10);
    EXPECT_EQ(charaPop->imageFrame()->alpha(), 1);
    EXPECT_TRUE(charaPop->imageFrame()->visible());
}

TEST_F(StandingCharacters, ClosingAStillHidesItAndADishNameOfFalseTakesOnlyThePlate) {
    // Closing with no still on show must not start a fade that makes the empty frame visible.
    tags("主人公", {"still_close"});
    frames(12);
    EXPECT_FALSE(charaPop->imageFrame()->visible()) << "no still was shown";
    tags("主人公", {"food_KUSHIYAKI", "Dish_name_串焼き", "steam_true", "light_true"});
    frames(10);
    // Only the name plate may go; the frame has to keep its full alpha through these ten frames.
    tags("主人公", {"Dish_name_false"});
    frames(10);
    EXPECT_FALSE(charaPop->dishNamePlate()->visible());
    EXPECT_TRUE(charaPop->imageFrame()->visible());
    EXPECT_EQ(charaPop->imageFrame()->alpha(), 1);
    tags("主人公", {"still_close"});
    frames(10);
    EXPECT_FALSE(charaPop->imageFrame()->visible());
    // Steam and light were switched on together with the still and have to vanish with it, without
    // tags of their own.
    EXPECT_FALSE(charaPop->steam()->visible());
    EXPECT_FALSE(charaPop->light()->visible());
}

TEST_F(StandingCharacters, OpeningWhileShownResetsThePositionsAndClosingKeepsTheGuest) {
    threeStand();
    // Called on a pop that is already open: the frame stays at the end of the opening, but the
    // figures go back to alpha 0.
    charaPop->popOpen();
    EXPECT_EQ(charaPop->frame(), 15) << "the opening is not played again";
    for (const auto* s : {&charaPop->right, &charaPop->neko, &charaPop->left}) EXPECT_EQ(s->mc->alpha(), 0);
    EXPECT_FALSE(charaPop->neko.mc->visible());
    frames(10);
    charaPop->popClose();
    // Closing treats the three differently. The cat loses its name, the master loses his picture
    // tag but keeps his name, and the guest on the left keeps both and stays visible.
    EXPECT_EQ(charaPop->neko.charaName, "");
    EXPECT_EQ(charaPop->right.image_Tag_String, "");
    EXPECT_EQ(charaPop->right.charaName, "主人公");
    EXPECT_EQ(charaPop->left.charaName, "騎士団長") << "kept for the next story";
    EXPECT_EQ(charaPop->left.image_Tag_String, "kishi_1");
    EXPECT_FALSE(charaPop->right.mc->visible());
    EXPECT_TRUE(charaPop->left.mc->visible());
}

TEST_F(StandingCharacters, TheOutsideViewAndItsNightCoverTheShop) {
    tags("主人公", {"shop_in"});
    charaPop->outsidehaikei(true);
    // The shop's fade set by shop_in must give way, or it would lie over the outside view.
    EXPECT_FALSE(charaPop->shopFade()->visible());
    EXPECT_TRUE(charaPop->shopHaikei()->visible());
    EXPECT_TRUE(charaPop->night()->visible());
    // Takes away the night alone; the outside view goes only with the next popOpen().
    charaPop->nightFlg(false);
    EXPECT_FALSE(charaPop->night()->visible());
    charaPop->popOpen();
    EXPECT_FALSE(charaPop->shopHaikei()->visible());
}

// A missing picture shows nothing and is logged once.
TEST_F(StandingCharacters, AMissingPictureIsEmptyAndLoggedOnce) {
    tags("主人公", {"name_R_主人公", "chara_R_nobody"});
    frames(2);
    // Switches to an existing picture in between, so the missing one is really asked for a second
    // time. Without this step a single log entry would prove nothing.
    tags("主人公", {"chara_R_suzinkou"});
    frames(2);
    tags("主人公", {"chara_R_nobody"});
    frames(2);
    EXPECT_FALSE(charaPop->right.image->picture());
    int logs = 0;
    // The tag chara_R_nobody is looked up as nobody_normal_1, so the message is searched for under
    // that full picture name.
    for (const auto& l : logLines) logs += l.find("no picture \"nobody_normal_1\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(logs, 1);
}

} // namespace
} // namespace game::test
