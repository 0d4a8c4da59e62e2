// The three tag handlers of a row: the window's, the stage's and the scene's. Each knows a tag
// by the first of its prefixes that the tag contains, anywhere in it.
#include <functional>

#include "game/sound/SoundMaster.h"
#include "runtime/system/TextUtil.h"
#include "tests/game/story/StoryFixture.h"

namespace game::test {
namespace {

class TagRecognisers : public StoryFixture {
protected:
    // A line set up as the player sets it up: reset, the tag, the line, the typing started.
    void line(std::string_view tag, std::string_view text = "あいうえお") {
        window->resetWriteConfig();
        window->tagSet(tag);
        window->writeSet("主人", text);
        window->writeStart();
    }
    // The characters of the line on screen after `frames` steps of the window.
    std::size_t typedAfter(int frames) {
        for (int i = 0; i < frames; ++i) window->play_loop();
        return rt::decodeUtf8(body()).size();
    }
    bool played(const std::string& sound) const { return playCount(sound) > 0; }
};

// --- the window ------------------------------------------------------------------------------

struct WindowCase {
    const char* tag;
    int size;          // the line's font size
    int charsAfter6;   // characters typed six frames after the start (the first ends the delay)
    int delay;         // the start delay it sets
    bool sound;        // "SE_PA" heard
    bool highlighted;  // "いう" in the highlight colour
};

class WindowTags : public TagRecognisers, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowTags, ATagSetsTheSizeTheSpeedTheHighlightTheSoundOrTheDelayOfItsLine) {
    const auto c = GetParam();
    audio->clearCalls();
    line(c.tag);
    EXPECT_NE(window->textWriter().getTagStart().find("SIZE=\"" + std::to_string(c.size) + "\""), std::string::npos)
        << window->textWriter().getTagStart();
    EXPECT_EQ(window->textStartDelayMax, c.delay);
    EXPECT_EQ(played("SE_PA"), c.sound);
    if (c.delay > 1) return;
    EXPECT_EQ(typedAfter(6), static_cast<std::size_t>(c.charsAfter6));
    typedAfter(20);
    const std::string markup = window->child<rt::TextField>("txt_body")->markup();
    EXPECT_EQ(markup.find("E72924") != std::string::npos || markup.find("e72924") != std::string::npos, c.highlighted)
        << markup;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowTags,
    ::testing::Values(
        // The default line: size 28, one character a frame, a one-frame delay from the new window.
        WindowCase{"│", 28, 5, 1, false, false},
        WindowCase{"font_size_50", 50, 5, 1, false, false},
        // Mend: a size below 1 would make the line invisible; the line keeps its size.
        WindowCase{"font_size_0", 28, 5, 1, false, false},
        WindowCase{"font_size_abc", 28, 5, 1, false, false},
        WindowCase{"write_speed_2", 28, 3, 1, false, false},
        WindowCase{"write_speed_0", 28, 5, 1, false, false}, // 0 counts as 1
        WindowCase{"impWord_いう", 28, 5, 1, false, true},
        WindowCase{"impWord_かき", 28, 5, 1, false, false}, // a word not in the line
        // Mend: an empty word would be looked for forever; the tag is skipped.
        WindowCase{"impWord_", 28, 5, 1, false, false},
        WindowCase{"SE_PA", 28, 5, 1, true, false},
        WindowCase{"op_delay_24", 28, 0, 24, false, false},
        WindowCase{"delay_24", 28, 0, 24, false, false},
        // Mend: a delay below one frame would hide the window for good; none starts.
        WindowCase{"delay_0", 28, 5, 1, false, false},
        WindowCase{"op_delay_-3", 28, 5, 1, false, false},
        WindowCase{"delay_x", 28, 5, 1, false, false},
        // By containment, in the order of the window's prefixes.
        WindowCase{"xfont_size_40", 40, 5, 1, false, false},
        WindowCase{"font_size_40,SE_PA", 28, 5, 1, false, false}, // one tag: "40,SE_PA" is no number
        WindowCase{"write_speed_2font_size_40", 40, 5, 1, false, false},
        // Not the window's.
        WindowCase{"name_R_主人公", 28, 5, 1, false, false}, WindowCase{"client_exit", 28, 5, 1, false, false}));

TEST_F(TagRecognisers, TheFastestSettingShowsEveryLineWholeWhateverSpeedItAsksFor) {
    save().changeWriteSpeedStat(SaveDataManager::WRITE_SPEED_FASTEST);
    window->changeWriteSpeed();
    line("write_speed_3", "あいうえおかきくけこ");
    EXPECT_EQ(typedAfter(2), 10u);
    save().changeWriteSpeedStat(SaveDataManager::WRITE_SPEED_SLOW);
    window->changeWriteSpeed();
    line("│", "あいうえおかきくけこ");
    EXPECT_EQ(typedAfter(7), 4u) << "a character every second frame, the first at once";
}

TEST_F(TagRecognisers, AnEnabledTagOutsideTheMainSceneChangesNothing) {
    line("enabled_false");
    EXPECT_TRUE(window->enabledFlg());
}

TEST_F(TagRecognisers, TheFontSizeOfOneLineGoesBackToTheDefaultForTheNext) {
    line("font_size_50");
    line("│");
    EXPECT_NE(window->textWriter().getTagStart().find("SIZE=\"28\""), std::string::npos);
}

// --- the stage -------------------------------------------------------------------------------

struct StageCase {
    const char* name;
    const char* speaker;
    std::vector<const char*> tags;
    std::function<void(const TalkStandingCharaPop&)> check;
};

class StageTags : public TagRecognisers, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageTags, TheStageTakesItsTags) {
    const auto& c = GetParam();
    for (const char* tag : c.tags) charaPop->tagSet(c.speaker, tag);
    EXPECT_EQ(charaPop->activeNow, c.speaker);
    c.check(*charaPop);
}

const char* kMasterRight[] = {"name_R_主人公", "chara_R_suzinkou"};

INSTANTIATE_TEST_SUITE_P(
    Table, StageTags,
    ::testing::Values(
        StageCase{"NameRight", "主人公", {"name_R_主人公"},
                  [](const auto& p) {
                      EXPECT_EQ(p.right.charaName, "主人公");
                      EXPECT_TRUE(p.right.mc->visible());
                      EXPECT_EQ(p.right.mc->alpha(), 0);
                  }},
        StageCase{"MasterRightTakesTheGender", "主人公", {kMasterRight[0], kMasterRight[1]},
                  [](const auto& p) { EXPECT_EQ(p.right.image_Tag_String, "suzinkou_normal_1"); }},
        StageCase{"AnotherRightHasNone", "ギルド長", {"name_R_ギルド長", "chara_R_shounin", "change_smile"},
                  [](const auto& p) { EXPECT_EQ(p.right.image_Tag_String, "shounin_smile") << "our choice"; }},
        StageCase{"MasterExpression", "主人公", {kMasterRight[0], kMasterRight[1], "change_sad"},
                  [](const auto& p) { EXPECT_EQ(p.right.image_Tag_String, "suzinkou_sad_1"); }},
        StageCase{"AnExpressionOfSomeoneElseLeavesTheMaster", "クロネコ", {kMasterRight[0], kMasterRight[1], "change_sad"},
                  [](const auto& p) { EXPECT_EQ(p.right.image_Tag_String, "suzinkou_normal_1"); }},
        StageCase{"Cat", "クロネコ", {"neko_R", "change_angry"},
                  [](const auto& p) {
                      EXPECT_EQ(p.neko.charaName, "クロネコ");
                      EXPECT_EQ(p.neko.charaType, "kuroneko");
                      EXPECT_EQ(p.neko.image_Tag_String, "kuroneko_angry");
                      EXPECT_TRUE(p.neko.mc->visible());
                  }},
        StageCase{"CatLeaves", "クロネコ", {"neko_R", "neko_R_False"},
                  [](const auto& p) {
                      EXPECT_EQ(p.neko.charaName, "");
                      EXPECT_EQ(p.neko.image_Tag_String, "");
                  }},
        StageCase{"LeftGuest", "騎士団長", {"name_L_騎士団長", "chara_L_kishi", "change_smile"},
                  [](const auto& p) {
                      EXPECT_EQ(p.left.charaType, "kishi");
                      EXPECT_EQ(p.left.image_Tag_String, "kishi_smile");
                      EXPECT_EQ(p.hosei_y, 0);
                  }},
        StageCase{"LeftGuestFirstPicture", "騎士団長", {"chara_L_kishi"},
                  [](const auto& p) { EXPECT_EQ(p.left.image_Tag_String, "kishi_1"); }},
        StageCase{"LeftNumberedPicture", "旅人", {"chara_L_elf_2"},
                  [](const auto& p) {
                      EXPECT_EQ(p.left.image_Tag_String, "elf_2");
                      EXPECT_EQ(p.left.charaType, "elf");
                  }},
        StageCase{"CatAtTheLeft", "クロネコ", {"chara_L_kuroneko"},
                  [](const auto& p) {
                      EXPECT_EQ(p.left.image_Tag_String, "kuroneko_normal");
                      EXPECT_EQ(p.hosei_y, -20);
                  }},
        StageCase{"OpeningPictureTagsPassAsAnExpression", "主人公", {kMasterRight[0], kMasterRight[1], "change_image_op1"},
                  [](const auto& p) { EXPECT_EQ(p.right.image_Tag_String, "suzinkou_image_op1_1"); }},
        StageCase{"FadeOuts", "主人公", {"fade_out_R", "fade_out_L", "fade_out_NEKO"},
                  [](const auto& p) {
                      EXPECT_EQ(p.right.charafadeflag, 1);
                      EXPECT_EQ(p.left.charafadeflag, 1);
                      EXPECT_EQ(p.neko.charafadeflag, 1);
                  }},
        StageCase{"Veil", "主人公", {"shop_in"},
                  [](const auto& p) {
                      EXPECT_TRUE(p.shopFade()->visible());
                      EXPECT_DOUBLE_EQ(p.shopFade()->alpha(), 0.7);
                  }},
        StageCase{"VeilOff", "主人公", {"shop_in", "shop_out"}, [](const auto& p) { EXPECT_FALSE(p.shopFade()->visible()); }},
        StageCase{"DishStill", "主人公", {"food_KUSHIYAKI"},
                  [](const auto& p) {
                      EXPECT_EQ(p.still_tag, "food_KUSHIYAKI");
                      EXPECT_TRUE(p.imageFrame()->visible());
                  }},
        StageCase{"EventStill", "主人公", {"still_ev_01"}, [](const auto& p) { EXPECT_EQ(p.still_tag, "ev_01"); }},
        // "still_close" passes the still row first ("close"), then closes.
        StageCase{"StillClose", "主人公", {"still_close"},
                  [](const auto& p) {
                      EXPECT_EQ(p.still_tag, "");
                      EXPECT_EQ(p.fadeflag, 1);
                  }},
        StageCase{"DishName", "主人公", {"Dish_name_ツノウサギの串焼き"},
                  [](const auto& p) {
                      EXPECT_TRUE(p.dishNamePlate()->visible());
                      EXPECT_EQ(p.dishNamePlate()->template child<rt::TextField>("text_name")->text(), "ツノウサギの串焼き");
                  }},
        StageCase{"DishNameOff", "主人公", {"Dish_name_x", "Dish_name_false"}, [](const auto& p) { EXPECT_EQ(p.namefadeflag, 1); }},
        StageCase{"SteamAndLight", "主人公", {"steam_true", "light_true", "light_no"},
                  [](const auto& p) {
                      EXPECT_TRUE(p.steam()->visible());
                      EXPECT_FALSE(p.light()->visible());
                  }},
        StageCase{"Delay", "主人公", {"op_delay_12"}, [](const auto& p) { EXPECT_EQ(p.imageStartDelayMax, 12); }},
        // Mend: a delay below one frame never runs out, and nobody would light up again.
        StageCase{"ZeroDelay", "主人公", {"delay_0", "delay_abc"}, [](const auto& p) { EXPECT_EQ(p.imageStartDelayMax, 0); }},
        // An empty tag records the speaker only.
        StageCase{"SpeakerOnly", "老婆", {""}, [](const auto& p) { EXPECT_EQ(p.right.charaName, ""); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TagRecognisers, TheMastersPicturesFollowTheSavedGender) {
    save().charaDataSave(2, "僕", "ハル");
    for (const char* tag : {"name_R_主人公", "chara_R_suzinkou"}) charaPop->tagSet("主人公", tag);
    EXPECT_EQ(charaPop->right.image_Tag_String, "suzinkou_normal_2");
    charaPop->tagSet("主人公", "change_smile");
    EXPECT_EQ(charaPop->right.image_Tag_String, "suzinkou_smile_2");
}

// --- the scene -------------------------------------------------------------------------------

struct SceneCase {
    const char* name;
    const char* tag;
    bool skip;
    std::vector<std::string> hostCalls;
    int delayFlg;
    const char* bgm;       // the music playing afterwards, or "" for no change
    const char* se;        // a sound effect heard, or ""
    int money;             // change of the displayed money
    bool separator;        // a separator line in the log
    int haikei;            // talkshophaikeiFlg
    std::int32_t stage;    // the opening's state afterwards (it starts at 1)
    std::int32_t picture;  // the opening's picture afterwards (it starts at 0)
};

class SceneTags : public TagRecognisers, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneTags, TheSceneActsOnTheFirstOfItsPrefixesThatATagContains) {
    const auto& c = GetParam();
    host.opening = rt::make<OpeningPop>();
    if (c.skip) window->changeSkipFlg();
    audio->clearCalls();
    const std::int32_t money = tables().getNowMoney();
    player.checkScenarioTag(c.tag);
    tick();
    EXPECT_EQ(host.calls, c.hostCalls);
    EXPECT_EQ(player.conversationDelayFlg, c.delayFlg);
    if (*c.bgm) {
        EXPECT_EQ(root->soundMaster->sm.getCurrentBGM(), c.bgm);
    }
    if (*c.se) {
        EXPECT_EQ(playCount(c.se), 1);
    }
    EXPECT_EQ(playCount("SE_PA"), std::string(c.se) == "SE_PA" ? 1 : 0);
    EXPECT_EQ(tables().getNowMoney() - money, c.money);
    EXPECT_EQ(log->logStr().ends_with(std::string(LogPop::SEPARATOR) + "<br><br>"), c.separator);
    EXPECT_EQ(player.talkshophaikeiFlg, c.haikei);
    EXPECT_EQ(host.opening->OpeningStat, c.stage);
    EXPECT_EQ(host.opening->changeImageNo, c.picture);
}

using V = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Table, SceneTags,
    ::testing::Values(
        SceneCase{"Music", "BGM_FANCY_POP", false, {}, 0, "BGM_FANCY_POP", "", 0, false, 0, 1, 0},
        // "SE_" comes before "GET_Money_": the tag is taken for a sound (of no such name).
        SceneCase{"SoundBeforeMoney", "GET_Money_SE_PA", false, {}, 0, "", "", 0, false, 0, 1, 0},
        SceneCase{"Sound", "SE_PA", false, {}, 0, "", "SE_PA", 0, false, 0, 1, 0},
        SceneCase{"NoSoundWhileSkipping", "SE_PA", true, {}, 0, "", "", 0, false, 0, 1, 0},
        SceneCase{"Separator", "log_separator_1", false, {}, 0, "", "", 0, true, 0, 1, 0},
        SceneCase{"MoneyIsAlwaysOneHundred", "GET_Money_500", false, {}, 0, "", "", 100, false, 0, 1, 0},
        SceneCase{"MoneyOfNoNumber", "GET_Money_", false, {}, 0, "", "", 100, false, 0, 1, 0},
        SceneCase{"MoneyTutorialDoesNothing", "moneyTutorial", false, {}, 0, "", "", 0, false, 0, 1, 0},
        SceneCase{"OutsideAtTheNextBlack", "changehaikei_outside", false, {}, 0, "", "", 0, false, 1, 1, 0},
        SceneCase{"OpeningPicture", "change_image_op3", false, {}, 0, "", "", 0, false, 0, 1, 3},
        SceneCase{"OpeningDialog", "op_pop_4", false, {}, 0, "", "", 0, false, 0, 6, 0},
        SceneCase{"OpeningDialogOfNoNumber", "op_pop_x", false, {}, 0, "", "", 0, false, 0, 2, 0},
        SceneCase{"OpeningAnimation", "op_anim_2", false, {}, 0, "", "", 0, false, 0, 12, 0},
        SceneCase{"BlackFade", "black_fade", false, V{"black"}, 1, "", "", 0, false, 0, 1, 0},
        SceneCase{"OpeningBlackFade", "op_blackfade", false, V{"opBlack"}, 1, "", "", 0, false, 0, 1, 0},
        SceneCase{"WhiteFade", "white_fade", false, V{"white"}, 1, "", "", 0, false, 0, 1, 0},
        SceneCase{"OpeningWhiteFade", "op_whitefade", false, V{"opWhite"}, 1, "", "", 0, false, 0, 1, 0},
        SceneCase{"Unknown", "client_exit", false, {}, 0, "", "", 0, false, 0, 1, 0},
        SceneCase{"TheFillerIsNoTag", "│", false, {}, 0, "", "", 0, false, 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TagRecognisers, StopTagsStopTheMusicAndTheSounds) {
    player.checkScenarioTag("BGM_FANCY_POP");
    player.checkScenarioTag("SE_PA");
    audio->clearCalls();
    player.checkScenarioTag("stop_se");
    player.checkScenarioTag("stop_bgm");
    tick(30);
    bool stoppedSound = false;
    for (const auto& c : audio->callsOf(rt::AudioCall::Kind::Stop)) stoppedSound = stoppedSound || c.sound == "SE_PA";
    EXPECT_TRUE(stoppedSound);
    EXPECT_TRUE(tickUntil([this] { return root->soundMaster->sm.getCurrentBGM().empty(); }, 40)) << "faded out";
}

// The replay plays a row the same way but writes nothing: no separator, no money, and no
// opening black fade while it came from its home state.
TEST_F(TagRecognisers, TheReplaysRulesLeaveOutTheSeparatorTheMoneyAndTheOpeningFadeFromHome) {
    FakeStoryHost replay;
    StoryPlayer replaying(replay, StoryPlayer::Rules{false, false, false});
    replaying.bind({window, charaPop, log});
    const std::int32_t money = tables().getNowMoney();
    replaying.checkScenarioTag("log_separator");
    replaying.checkScenarioTag("GET_Money_100");
    replay.oldState = 1;
    replaying.checkScenarioTag("op_blackfade");
    EXPECT_EQ(log->entryCount(), 0u);
    EXPECT_EQ(tables().getNowMoney(), money);
    EXPECT_TRUE(replay.calls.empty());
    EXPECT_EQ(replaying.conversationDelayFlg, 0);
    replay.oldState = 103;
    replaying.checkScenarioTag("op_blackfade");
    EXPECT_EQ(replay.calls, V{"opBlack"});
}

// A script that reaches the opening's tags where no opening pop-up is up: logged and dropped,
// and the story is not held.
TEST_F(TagRecognisers, OpeningTagsWithoutTheOpeningPopUpAreLoggedAndIgnored) {
    for (const char* tag : {"change_image_op2", "op_pop_3", "op_anim_1"}) {
        player.checkScenarioTag(tag);
        tick();
        EXPECT_EQ(player.conversationDelayFlg, 0) << tag;
    }
    EXPECT_TRUE(logged("\"change_image_op2\" with no opening pop-up"));
    EXPECT_TRUE(logged("\"op_anim_1\" with no opening pop-up"));
}

} // namespace
} // namespace game::test
