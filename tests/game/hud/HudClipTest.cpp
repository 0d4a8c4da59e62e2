// The clips of the header, the footer, the home buttons, the business cut-ins and the timeline
// clips as the library holds them: every part the code uses, of its kind, and where their labels
// lie and what they rest on when played as their owners play them.
#include <cmath>
#include <string>
#include <vector>

#include "game/hud/Footer.h"
#include "game/hud/Header.h"
#include "game/hud/HomeButtonAllMC.h"
#include "game/story/MainCutInPop.h"
#include "game/story/カットイン営業開始_298.h"
#include "runtime/display/Picture.h"
#include "tests/game/hud/HudFixture.h"

namespace game::test {
namespace {

// What a clip did from a goto until it came to rest.
struct PlayRun {
    std::vector<int> frames; // the frame of every tick, the start included
    bool rested = false;
    // Counts samples, one per tick, so a frame held for two ticks counts twice. A result of 1
    // means the clip stood there for exactly one tick.
    int timesOn(int frame) const {
        int n = 0;
        for (const int f : frames) n += f == frame ? 1 : 0;
        return n;
    }
    int last() const { return frames.empty() ? 0 : frames.back(); }
};

// Drives single clips straight from the library or from a hand-built owner, without the owner's
// own stepping. make() puts a clip on the stage so that tick() advances it, play() records each
// frame it stands on, and bells() counts what it sounded.
class HudClipTest : public HudFixture {
protected:
    // A symbol that is missing or is not a clip fails the expectation here and comes back as null,
    // without being put on the stage.
    std::shared_ptr<rt::Clip> make(const std::string& symbol) {
        auto clip = std::dynamic_pointer_cast<rt::Clip>(library->createInstance(symbol));
        EXPECT_TRUE(clip) << symbol;
        if (clip) stage().addChild(clip);
        return clip;
    }
    // Plays from `from` (a frame, or a label when given) until the clip stops.
    PlayRun play(rt::Clip& clip, int from, std::string_view label = {}) {
        PlayRun run;
        label.empty() ? clip.playFrom(from) : clip.playFrom(label);
        run.frames.push_back(clip.frame());
        // The limit ends the recording of a clip that loops for good, which then comes back with
        // rested false. The sample follows the tick, so the frame the clip stops on is recorded
        // once, as the last one.
        for (int i = 0; i < 400 && clip.isPlaying(); ++i) {
            tick();
            run.frames.push_back(clip.frame());
        }
        run.rested = !clip.isPlaying();
        return run;
    }
    // Takes any sound name in spite of its own name, as the confetti test shows. The count is a
    // running total that this call does not reset.
    int bells(const char* sound) const { return plays(sound); }
};

TEST_F(HudClipTest, EveryPartTheCodeUsesIsThereOfItsKind) {
    struct Owner {
        std::shared_ptr<rt::Node> node;
        // Each entry is a path of instance names from the owner downwards; the last name is the
        // part that must exist and be of the kind.
        std::vector<std::vector<const char*>> clips, fields;
    };
    // The order matters in one place: the text check below reads the map lock as owners[3].
    const std::vector<Owner> owners = {
        {rt::make<Header>(),
         {{"button_menu"}, {"mc_money"}, {"mc_weatherAndClock"}, {"mc_weatherAndClock", "mc_weather"},
          {"mc_shopStatus"}, {"mc_rankingUIALL"}, {"mc_rankingUIALL", "mc_rankingButton"},
          {"mc_rankingUIALL", "mc_nowStar"}, {"mc_rankingUIALL", "mc_mokuhyou"}, {"mc_rankingUIALL", "mc_nextStar"},
          {"mc_kansyaUI"}, {"mc_bar"}, {"mc_tutorial"}, {"mc_tutorial", "tutorialAnim"}},
         {{"mc_money", "text_gold"}, {"mc_money", "text_silver"}, {"mc_money", "text_bronze"}, {"text_days"},
          {"mc_weatherAndClock", "text_clock"}, {"mc_rankingUIALL", "text_rankNo"},
          {"mc_rankingUIALL", "text_nextRankNo"}}},
        {rt::make<HomeButtonAllMC>(),
         {{"mc_workStartButton"}, {"mc_syokuzaiButton"}, {"mc_shopFiyButton"}, {"mc_ingredientsButton"},
          {"mc_picturebooklistButton"}, {"mc_testLog"}, {"mc_profileButton"}, {"mc_upgradeSkip"}, {"mc_AnimSkip"},
          {"battleButton_icon"}, {"shopFiyButton_icon"}, {"mc_tutorial"}, {"mc_tutorial", "mc_mainTutorial"},
          {"mc_tutorial", "mc_tapUI"}, {"mc_tutorial", "mc_tapUI2"}, {"mc_tutorial", "mc_tapUI3"}, {"mc_foodtest"},
          {"mc_moneytest"}, {"houtiSkipButton"}},
         {}},
        {rt::make<MainCutInPop>(),
         {{"mc_haikei"}, {"mc_dialog"}, {"mc_dialog", "mc_cutIn_Open"}, {"mc_dialog", "mc_cutIn_Open", "mc_kansyaDay"},
          {"mc_dialog", "mc_cutIn_Close"}, {"mc_dialog", "mc_cutIn_Day"}, {"mc_dialog", "mc_cutIn_Day", "mc_oldDay"},
          {"mc_dialog", "mc_cutIn_Day", "mc_nextDay"}, {"mc_dialog", "mc_cutIn_Day", "mc_kansyaDay"},
          {"mc_dialog", "mc_cutIn_Day", "mc_saveIcon"}},
         {{"mc_dialog", "mc_cutIn_Day", "mc_oldDay", "day_num"},
          {"mc_dialog", "mc_cutIn_Day", "mc_oldDay", "text_day_Count"},
          {"mc_dialog", "mc_cutIn_Day", "mc_nextDay", "day_num"},
          {"mc_dialog", "mc_cutIn_Day", "mc_nextDay", "text_day_Count"}}},
        {make("マップ開放アニメーション_150"), {{"mc_kaihouButton"}, {"mc_Icon"}}, {{"text_mapName"}}},
        {make("クロネコ_待機_301"), {{"mc_movePos"}}, {}},
    };
    // Walks down one name at a time, using its own copy of the pointer as the cursor. A missing
    // child or a node that holds no children turns it to null, and a cast of null gives null
    // again, so the rest of a broken path falls through to a null result.
    const auto find = [](std::shared_ptr<rt::Node> node, const std::vector<const char*>& path) {
        for (const char* name : path) {
            const auto c = std::dynamic_pointer_cast<rt::Container>(node);
            node = c ? c->getChildByName(name) : nullptr;
        }
        return node;
    };
    for (const Owner& owner : owners) {
        for (const auto& path : owner.clips)
            EXPECT_TRUE(std::dynamic_pointer_cast<rt::Clip>(find(owner.node, path))) << path.front() << ".." << path.back();
        for (const auto& path : owner.fields)
            EXPECT_TRUE(std::dynamic_pointer_cast<rt::TextField>(find(owner.node, path))) << path.front() << ".." << path.back();
    }
    EXPECT_EQ(textOf(owners[3].node, {"text_mapName"}), "？？？");
    EXPECT_TRUE(rt::make<Footer>());
    EXPECT_FALSE(logged("<ERROR>")) << "no part was missing";
}

TEST_F(HudClipTest, TheSkyPassesItsEndLabelsAndRestsAfterThem) {
    const auto header = rt::make<Header>();
    stage().addChild(header);
    const auto weather = part(header, {"mc_weatherAndClock", "mc_weather"});
    EXPECT_FALSE(weather->isPlaying()) << "at rest until asked";
    for (const auto& [start, end] : {std::pair{"STAT_NIGHT", "STAT_END_2"}, std::pair{"STAT_NOON", "STAT_END_1"}}) {
        SCOPED_TRACE(start);
        const PlayRun run = play(*weather, 0, start);
        ASSERT_TRUE(run.rested);
        // An owner that looks at the clip once per tick has this single tick in which to see the
        // end label.
        EXPECT_EQ(run.timesOn(weather->frameOfLabel(end)), 1) << "passed, seen on one tick";
        EXPECT_GT(run.last(), weather->frameOfLabel(end));
        // frameLabel() gives the label of the very frame the clip stands on, not the last one
        // passed, so the end can't be read from the resting clip.
        EXPECT_EQ(weather->frameLabel(), "");
    }
}

TEST_F(HudClipTest, TheTipAnimationHasTheThreeTipsAndRestsOnFrame26) {
    const auto header = rt::make<Header>();
    const auto anim = part(header, {"mc_tutorial", "tutorialAnim"});
    EXPECT_GE(anim->frameCount(), Header::TIP_REST_FRAME);
    EXPECT_EQ(anim->frame(), Header::TIP_REST_FRAME);
    for (const char* tip : {"BATTLE_TUTORIAL", "BATTLE_TUTORIAL_HIT", "BATTLE_TUTORIAL_BAD"}) {
        EXPECT_GT(anim->frameOfLabel(tip), 0) << tip;
        EXPECT_NE(anim->frameOfLabel(tip), Header::TIP_REST_FRAME);
    }
    const auto tip = part(header, {"mc_tutorial"});
    const PlayRun run = play(*tip, 2);
    EXPECT_TRUE(run.rested) << "the tip's own run from frame 2 comes to rest";
}

TEST_F(HudClipTest, TheCutInsPassTheirSkyLabelAndEndOnlyAfterThePopHasOpened) {
    const auto pop = rt::make<MainCutInPop>();
    // The pop and its cut-in start together; the pop has opened this many ticks later.
    const int opened = MainCutInPop::OPEN_END_FRAME - pop->frameOfLabel("POP_OPEN");
    EXPECT_EQ(pop->frameCount(), MainCutInPop::CLOSE_END_FRAME);
    EXPECT_GT(pop->frameOfLabel("POP_CLOSE"), MainCutInPop::OPEN_END_FRAME);
    struct Case {
        const char* clip;
        // False means the label is not looked for here, not that it must be absent.
        bool sky;
        int rest; // 0: any frame after "ANIM_END"
    };
    stage().addChild(pop);
    for (const Case& c :
         {Case{"mc_cutIn_Open", true, 137}, Case{"mc_cutIn_Close", false, 137}, Case{"mc_cutIn_Day", true, 0}}) {
        SCOPED_TRACE(c.clip);
        // The cut-in is played directly and the pop stays unopened, so its rest and its labels are
        // tested on their own.
        const auto cutIn = part(pop, {"mc_dialog", c.clip});
        EXPECT_EQ(cutIn->frame(), 1);
        const PlayRun run = play(*cutIn, 2);
        ASSERT_TRUE(run.rested);
        const int end = cutIn->frameOfLabel("ANIM_END");
        ASSERT_GT(end, 0);
        // The run starts on frame 2, so ANIM_END is reached after end - 2 ticks: a label on frame
        // 50, say, would come 48 ticks after the start.
        EXPECT_GT(end - 2, opened) << "the scene's close would be refused while the pop still opens";
        EXPECT_EQ(run.timesOn(end), 1) << "passed";
        if (c.rest > 0) {
            EXPECT_EQ(run.last(), c.rest);
        }
        EXPECT_GT(run.last(), end);
        const int sky = cutIn->frameOfLabel("HEADER_ANIM");
        if (c.sky) {
            ASSERT_GT(sky, 0);
            EXPECT_LT(sky, end);
            EXPECT_EQ(run.timesOn(sky), 1) << "passed, never rested on: the sky would restart every tick";
        }
    }
}

TEST_F(HudClipTest, TheOpeningBellRingsOnFrame64OncePerPlay) {
    const auto cutIn = make("カットイン営業開始_298");
    EXPECT_EQ(cutIn->frameCount(), 137);
    tick(3);
    EXPECT_EQ(cutIn->frame(), 1);
    EXPECT_EQ(bells("SE_BELL"), 0);
    cutIn->playFrom(2);
    // 61 ticks from frame 2 lead to frame 63, the last one before the bell; the next tick enters
    // 64 and rings.
    for (int i = 0; i < 61; ++i) tick();
    EXPECT_EQ(cutIn->frame(), 63);
    EXPECT_EQ(bells("SE_BELL"), 0);
    tick();
    EXPECT_EQ(cutIn->frame(), カットイン営業開始_298::BELL_FRAME);
    EXPECT_EQ(bells("SE_BELL"), 1);
    // The clip already stands on 64, so neither goto enters the frame anew and its sound is not
    // repeated.
    cutIn->stopAt(64);
    cutIn->playFrom(64);
    EXPECT_EQ(bells("SE_BELL"), 1) << "a goto onto the frame it stands on rings nothing";
    const PlayRun run = play(*cutIn, 65);
    EXPECT_EQ(run.last(), 137);
    EXPECT_EQ(bells("SE_BELL"), 1);
    play(*cutIn, 2);
    EXPECT_EQ(bells("SE_BELL"), 2) << "once per play";
}

TEST_F(HudClipTest, TheConfettiSoundsOnFrame23AndRestsFrom29) {
    const auto confetti = make("猫紙吹雪アニメーション_560");
    tick(2);
    EXPECT_EQ(confetti->frame(), 1);
    confetti->playFrom(2);
    int ticks = 0;
    // The limit keeps a silent clip from holding the test for ever. From frame 2 the 21st tick
    // enters frame 23.
    while (bells("SE_CELEBRATE") == 0 && ticks < 100) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 21);
    EXPECT_EQ(confetti->frame(), 23);
    // Six of these ticks lead from 23 to 29; the other fourteen show that the clip stays there and
    // sounds nothing more.
    tick(20);
    EXPECT_EQ(confetti->frame(), 29);
    EXPECT_FALSE(confetti->isPlaying());
    EXPECT_EQ(bells("SE_CELEBRATE"), 1);
}

TEST_F(HudClipTest, TheMapLockRestsOnItsEndFrame12AndTheSkipHintHidesOn120) {
    const auto lock = make("マップ開放アニメーション_150");
    tick(2);
    EXPECT_EQ(lock->frame(), 1);
    const PlayRun unlock = play(*lock, 2);
    EXPECT_TRUE(unlock.rested);
    EXPECT_EQ(unlock.last(), 12);
    // Unlike the sky, this clip stops on its end label, so the label can still be read on later
    // ticks.
    EXPECT_EQ(lock->frameLabel(), "ANIM_END");

    const auto hint = make("画面タップスキップ_アニメーション_41");
    tick(2);
    EXPECT_EQ(hint->frame(), 1);
    hint->playFrom(2);
    // Here f is the frame each tick leads to: 117 ticks from frame 2 reach 119, the last visible
    // one.
    for (int f = 3; f <= 119; ++f) {
        tick();
        ASSERT_TRUE(hint->visible()) << f;
    }
    tick();
    EXPECT_EQ(hint->frame(), 120);
    EXPECT_EQ(hint->frameLabel(), "ANIM_END");
    EXPECT_FALSE(hint->visible());
    EXPECT_FALSE(hint->isPlaying());

    // Shown again by hand so that a second hiding can be seen. Ten ticks later the clip is on
    // frame 12, far from its end, and the goto alone must hide it.
    hint->setVisible(true);
    hint->playFrom(2);
    tick(10);
    hint->stopAt("ANIM_END");
    EXPECT_FALSE(hint->visible()) << "sent to its end, it hides at once";
}

TEST_F(HudClipTest, TheLayoutMarksNeverShowAndTheWalkingCatLoops) {
    const auto rect = make("レクタン_600x50_8");
    EXPECT_FALSE(rect->visible());
    const auto holder = rt::make<rt::Clip>();
    stage().addChild(holder);
    const auto dummy = std::dynamic_pointer_cast<rt::Clip>(library->createInstance("位置合わせ用ダミー完成_1"));
    ASSERT_TRUE(dummy);
    holder->addChild(dummy);
    EXPECT_FALSE(dummy->visible());
    EXPECT_EQ(dummy->parent(), nullptr) << "it leaves its parent";

    const auto cat = make("クロネコ_待機_301");
    cat->playFrom(1);
    const int frames = cat->frameCount();
    // A clip of one frame would stand on frame 1 whatever it did, and the loop check would prove
    // nothing.
    ASSERT_GT(frames, 1);
    // As many ticks as frames make exactly one round: with 40 frames, 39 ticks would reach the
    // last and the 40th return to 1.
    tick(frames);
    EXPECT_TRUE(cat->isPlaying());
    EXPECT_EQ(cat->frame(), 1) << "round again";
}

TEST_F(HudClipTest, TheTenStarsAreDrawn) {
    for (int star = 1; star <= Pro::MAX_RANK; ++star) {
        const auto picture = library->createPicture("star_" + std::to_string(star));
        ASSERT_TRUE(picture) << star;
        // The top eight bits of the pixel are its alpha: 0xFF203040 >> 24 is 255, while a fully
        // transparent pixel gives 0. So something must be drawn in the middle of each star.
        EXPECT_GT(picture->getPixel32(picture->width() / 2, picture->height() / 2) >> 24, 0u) << star;
    }
}

} // namespace
} // namespace game::test
