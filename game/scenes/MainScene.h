#pragma once
// The home scene: the restaurant with its floors, the header, footer and home buttons, and
// every pop-up of the home, the business day, the stories and the ending. One integer state
// runs the day cycle (home, preparation, business, result, next day), the hunt's departure
// and homecoming, the upgrades and the stories; pop-ups report through flags that the frame
// step reads and clears.
//
// The frame step, in this order: the play-time tick, the input dispatch, the pop-up dispatch
// (a shown modal pop-up ends the step there), the floor scroll, the cat's walk, the idle talks,
// then the state's own work. A state changed through changeSceneStat keeps the one before it
// in oldSceneStat; a state assigned directly leaves oldSceneStat alone, and the fades and the
// ends of scripts choose their follow-ups by it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/scenes/SceneShell.h"
#include "game/story/StoryHost.h"
#include "game/story/StoryPlayer.h"

namespace rt {
class Clip;
class Container;
}

namespace game {

class AdFailurePop;
class ConfirmWorkPop;
class ConversationWindow;
class CookingDetailPop;
class DetailALLPop;
class EndingReviewPop;
class EndingTankPop;
class Footer;
class GroupMCScroll;
class Header;
class HomeButtonAllMC;
class HouchiBonusPop;
class IllustratedBookPop;
class IngredientDetailsPop;
class LogPop;
class MainCutInPop;
class MainPop;
class MainResultPop;
class MainUIPop;
class MenuPop;
class NewFoodPop;
class OpeningPop;
class PersonDetailPop;
class PicturebooklistPop;
class ProfilePop;
class RankingPop;
class ReFacilityPop;
class ReviewPop;
class ScenarioTitleAnimPop;
class ShopUpdateAnimMC;
class TalkStandingCharaPop;
class TestDataPop;
class TutorialPop;
class TyudanPop;
class UpdateCheckPop;
class UpdateResultPop;
class WorkSkipPop;

class MainScene : public SceneShell, private StoryHost {
public:
    static constexpr std::string_view CLASS_NAME = "MainScene";

    // --- states ------------------------------------------------------------------------------
    static constexpr std::int32_t STAT_END = 0;
    static constexpr std::int32_t STAT_MAIN = 1;
    static constexpr std::int32_t STAT_OPEN_SHOP = 2;
    static constexpr std::int32_t STAT_BUSINESS = 3;
    static constexpr std::int32_t STAT_CLOSE_SHOP = 4;
    static constexpr std::int32_t STAT_RESULT = 5;
    static constexpr std::int32_t STAT_DAY_CUT_IN = 6;
    static constexpr std::int32_t STAT_SHOP_UPDATE_LIST = 7;
    static constexpr std::int32_t STAT_SHOP_UPDATE_CHECK = 8;
    static constexpr std::int32_t STAT_SHOP_UPDATE_CUT_IN = 9;
    static constexpr std::int32_t STAT_SHOP_UPDATE_RESULT = 10;
    static constexpr std::int32_t STAT_MAIN_SKIP = 11;
    static constexpr std::int32_t STAT_NEW_FOOD = 12;
    static constexpr std::int32_t STAT_DEPARTURE = 13;
    static constexpr std::int32_t STAT_HOME = 14;
    static constexpr std::int32_t STAT_DAY_SATRT = 15;
    static constexpr std::int32_t STAT_HOME_SHORT = 16;
    static constexpr std::int32_t STAT_SCENARIO = 50;
    static constexpr std::int32_t STAT_SCENARIOTYUDAN = 51;
    static constexpr std::int32_t STAT_INTERSTITIAL_NONE = 60;
    static constexpr std::int32_t STAT_INTERSTITIAL_START = 61;
    static constexpr std::int32_t STAT_INTERSTITIAL_END = 62;
    static constexpr std::int32_t STAT_FADE_IN = 100;
    static constexpr std::int32_t STAT_FADE_DELAY = 101;
    static constexpr std::int32_t STAT_FADE_OUT = 102;
    static constexpr std::int32_t STAT_FADE_AFTER_DELAY = 103;
    static constexpr std::int32_t STAT_TITLE_ANIM = 111; // the story title banner; no name of its own
    static constexpr std::int32_t STAT_OPENING_1 = 201;
    static constexpr std::int32_t STAT_EPISODE_1 = 202;
    static constexpr std::int32_t STAT_BATTLETUTORIAL = 203;
    static constexpr std::int32_t STAT_EPISODE_2 = 204;
    static constexpr std::int32_t STAT_EPISODE_3 = 205;
    static constexpr std::int32_t STAT_OP_FADE_IN = 206;
    static constexpr std::int32_t STAT_OP_FADE_DELAY = 207;
    static constexpr std::int32_t STAT_OP_FADE_OUT = 208;
    static constexpr std::int32_t STAT_OP_FADE_AFTER_DELAY = 209;
    static constexpr std::int32_t STAT_ENDING_THANK = 301;
    static constexpr std::int32_t STAT_ENDING_SCENARIO = 302;
    static constexpr std::int32_t STAT_ENDING_RAVIEW = 303;

    // --- script columns ----------------------------------------------------------------------
    static constexpr std::int32_t SCENARIO_TAG = StoryPlayer::SCENARIO_TAG;
    static constexpr std::int32_t SCENARIO_CHARACTOR_TYPE = StoryPlayer::SCENARIO_CHARACTOR_TYPE;
    static constexpr std::int32_t SCENARIO_CHARACTOR_NAME = StoryPlayer::SCENARIO_CHARACTOR_NAME;
    static constexpr std::int32_t SCENARIO_TEXT = StoryPlayer::SCENARIO_TEXT;
    static constexpr std::int32_t SCENARIO_TEXTTAG = StoryPlayer::SCENARIO_TEXTTAG;
    static constexpr std::int32_t SCENARIO_SETAG = StoryPlayer::SCENARIO_SETAG;
    static constexpr std::int32_t SCENARIO_BGMTAG = StoryPlayer::SCENARIO_BGMTAG;
    static constexpr std::int32_t SCENARIO_EVENTTAG = StoryPlayer::SCENARIO_EVENTTAG;
    static constexpr std::int32_t SCENARIO_CHARATAG = StoryPlayer::SCENARIO_CHARATAG;
    static constexpr std::int32_t SCENARIO_STILLTAG = StoryPlayer::SCENARIO_STILLTAG;

    // The idle talks: the master speaks after fps × 10 idle ticks, the cat dozes after fps × 30.
    static constexpr std::int32_t MASTER_IDLE_SECONDS = 10;
    static constexpr std::int32_t CAT_IDLE_SECONDS = 30;
    // One tick of the master's and the cat's idle talks and their two idle counters; taps and
    // counting only at home (`atHome`), the master's business look while `business`.
    static void stepIdleTalks(MainPop& pop, std::int32_t fps, bool atHome, bool business, std::int32_t& sRandam,
                              std::int32_t& nekoHouti);
    // A full-screen fade on its clip (null: none): shown clear at the start; a tick in, true once
    // full; a tick out, true once clear, with the clip hidden and at alpha 1 for the next fade.
    static void startFadeClip(rt::Clip* clip, double& alpha);
    static bool stepFadeIn(rt::Clip* clip, double& alpha);
    static bool stepFadeOut(rt::Clip* clip, double& alpha);
    // The story steps the replay shares. A tick of the banner, which starts the story once it
    // has ended (true then); a tick of a story over the opening pop-up, which waits while the
    // pop-up animates; a tick of the ending's thanks, true once closed.
    static bool stepTitleAnim(ScenarioTitleAnimPop* pop, StoryPlayer& player);
    static void stepOpeningStory(OpeningPop& opening, StoryPlayer& player);
    static bool stepEndingThank(EndingTankPop* pop);
    // The menu's tick while shown (the header's button takes input when the menu does) and its
    // change of the window's writing speed; the log's tick and its close once asked; the
    // window's request for the log, which opens it on the asked content and stops skipping.
    static void stepMenu(MenuPop* menu, Header* header, ConversationWindow* window);
    static void stepLog(LogPop* log);
    static void logRequest(ConversationWindow& window, LogPop* log);
    static constexpr double KANSYA_BONUS = 1.2;

    // The editor children, bound in the constructor and again in _start.
    struct Parts {
        std::shared_ptr<Header> headerMC;
        std::shared_ptr<Footer> footerMC;
        std::shared_ptr<HomeButtonAllMC> homeButtonAll;
        std::shared_ptr<ConversationWindow> conversationWindowMC;
        std::shared_ptr<rt::Clip> adDummy;
        std::shared_ptr<rt::Clip> statFadeMC;
        std::shared_ptr<rt::Clip> beginFadeMC;
        std::shared_ptr<rt::Clip> kansyaEffectMC;
        std::shared_ptr<rt::Clip> mainMaskMC;
        std::shared_ptr<rt::Clip> moneyTutorialMC;
        std::shared_ptr<rt::Clip> saveIconMC;
        std::shared_ptr<MainPop> mainPop;
        std::shared_ptr<MainUIPop> mainUIPop;
        std::shared_ptr<MainCutInPop> cutInPop;
        std::shared_ptr<TalkStandingCharaPop> talkcharaPop;
        std::shared_ptr<LogPop> logPop;
        std::shared_ptr<ConfirmWorkPop> confirmWorkPop;
        std::shared_ptr<MainResultPop> mainResultPop;
        std::shared_ptr<ReFacilityPop> facilityUpdateListPop;
        std::shared_ptr<UpdateCheckPop> updateCheckPop;
        std::shared_ptr<ShopUpdateAnimMC> shopUpdateAnimMC;
        std::shared_ptr<UpdateResultPop> updateResultPop;
        std::shared_ptr<WorkSkipPop> workSkipPop;
        std::shared_ptr<NewFoodPop> newFoodPop;
        std::shared_ptr<MenuPop> menuPop;
        std::shared_ptr<IllustratedBookPop> illustratedBook;
        std::shared_ptr<IngredientDetailsPop> ingredientDetailsPop;
        std::shared_ptr<DetailALLPop> detailAllPop;
        std::shared_ptr<ReviewPop> reviewPop;
    };

    // The pop-ups made on first need; none until then.
    struct LaterPops {
        std::shared_ptr<OpeningPop> openingPop;
        std::shared_ptr<TutorialPop> tutorialPop;
        std::shared_ptr<PicturebooklistPop> zukanPop;
        std::shared_ptr<CookingDetailPop> cookingDetailPop;
        std::shared_ptr<PersonDetailPop> personDetailPop;
        std::shared_ptr<RankingPop> rankingPop;
        std::shared_ptr<ProfilePop> profilePop;
        std::shared_ptr<TyudanPop> tyudanPop;
        std::shared_ptr<HouchiBonusPop> houchiBonusPop;
        std::shared_ptr<EndingTankPop> endingTankPop;
        std::shared_ptr<EndingReviewPop> endingReviewPop;
        std::shared_ptr<ScenarioTitleAnimPop> titleAnimPop;
        std::shared_ptr<TestDataPop> testDataPop;
        std::shared_ptr<AdFailurePop> adFailurePop;
    };

    MainScene();
    ~MainScene() override;

    void _start() override;
    void play_loop() override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;
    void _chudan() override;
    void _active() override {}

    // The floor page shown, 1 to 4.
    std::int32_t floor = 1;

    // --- the balance debugger's hooks (debug build) ---------------------------------------------
    void DebugInit();
    void DebugMain(double debugRevenueRate = 1);
    void DebugUpGrade();

    // --- the full-screen fades: black or white, plain or of the opening ----------------------------
    void startStatBlackFade() override;
    void startStatWhiteFade() override;
    void startOpStatBlackFade() override;
    void startOpStatWhiteFade() override;
    std::int32_t blackFadeFlg() const { return blackFadeFlg_; }
    std::int32_t whiteFadeFlg() const { return whiteFadeFlg_; }

    // --- what tests and tools read ----------------------------------------------------------------
    std::int32_t sceneStat() const { return sceneStat_; }
    // Tests: the scene in a state as if its steps had led there (the state before it unchanged).
    void setSceneStatForTest(std::int32_t state) { sceneStat_ = state; }
    std::int32_t oldSceneStat() const { return oldSceneStat_; }
    std::int32_t talkSkipFlg() const { return talkSkipFlg_; }
    std::int32_t tutorialPopDispFlg() const { return tutorialPopDispFlg_; }
    std::int32_t s_randam() const { return s_randam_; }
    std::int32_t nekoHouti() const { return nekoHouti_; }
    const Parts& parts() const { return parts_; }
    const LaterPops& laterPops() const { return later_; }
    const std::shared_ptr<GroupMCScroll>& mainPopScroll() const { return mainPopScroll_; }
    const std::string& stageScenarioTag() const { return player_.stageScenarioTag(); }
    std::int32_t scenarioIdx() const { return player_.scenarioIdx(); }
    std::int32_t sceneDelayCnt() const { return sceneDelayCnt_; }
    const StoryPlayer& player() const { return player_; }

private:
    // --- structure and entry ------------------------------------------------------------------
    void bindParts();
    void adjustUI();
    void enterFromTitle();
    void enterFromBattle();
    void interruptedStoryCheck();
    void KansyaEffect();
    void showAdFailurePop();
    void onAdFailureClosed();
    // Adds a first-need pop at the top and restacks every existing one.
    void addLaterPop(const std::shared_ptr<rt::Node>& pop);
    void laterPopAllLayerRaise();
    void placeUnder(const std::shared_ptr<rt::Node>& pop, const std::shared_ptr<rt::Node>& anchor);
    void placeOver(const std::shared_ptr<rt::Node>& pop, const std::shared_ptr<rt::Node>& anchor);
    void createOpeningPop();
    void createTutorialPop();
    void createZukanPop();
    void createCookingDetailPop();
    void createPersonDetailPop();
    void createRankPop();
    void createProfilePop();
    void createTyudanPop();
    void createhouchiBonusPop();
    void createEndingTankPop();
    void createEndingReviewPop();
    void createTitleAnimPop();
    void createTestDataPop();

    // --- the frame step -----------------------------------------------------------------------------
    void uiLoop();
    bool popLoop();
    bool ActivePopALL() const;
    bool shouldReShowRectanAd() const;
    void confirmWorkReports();
    void zukanReports();
    void houchiBonusReports();
    void floorScroll();
    void idleTalks();
    void stateWork();
    void endFloorTalk();
    void resetIdleCounters();

    // --- the day cycle ------------------------------------------------------------------------------
    void homeStep();
    void openShopStep();
    void businessStep();
    void closeShopStep();
    void resultStep();
    void interstitialEndStep();
    void dayCutInStep();
    void nextDay();
    void dayStartStep();
    void departureStep();
    void homeStep14();
    void homeShortStep();
    void newFoodStep();
    void shopUpdateListStep();
    void shopUpdateCheckStep();
    void shopUpdateCutInStep();
    void shopUpdateResultStep();
    void closeCutInStart();
    // True while the cut-in is up: its tick, and its close once its animation has ended.
    bool cutInPlaying();
    void jumpToFloor(std::int32_t page);
    void setMainPopInput(bool on);
    std::int32_t openFloorCount() const;

    // --- stories, fades and the ending -----------------------------------------------------------
    void changeSceneStat(std::int32_t next);
    // What the story player asks of its scene.
    std::int32_t storySceneStat() const override { return sceneStat_; }
    std::int32_t storyOldSceneStat() const override { return oldSceneStat_; }
    std::int32_t& storyDelayCnt() override { return sceneDelayCnt_; }
    OpeningPop* storyOpeningPop() override { return later_.openingPop.get(); }
    void storyEnded() override;
    void startFade(bool black, std::int32_t state);
    void fadeStep();
    void opFadeStep();
    // The running fade's clip; a step of its alpha, true once full (in) or clear (out, clip hidden).
    rt::Clip* fadeClip() const;
    bool fadeInTick();
    bool fadeOutTick();
    bool fadeEndsStory() const;
    // The black fade's follow-ups at full black, after the hold, when clear and after the wait.
    void fadeFullBlack();
    void fadeAfterHold();
    void fadeWhenClear();
    void fadeAfterWait();
    // The next day's cut-in over the black screen, the day's music stopped.
    void dayCutInOverFade();
    void titleAnimStep();
    void tyudanStep();
    void openingStep();
    void episode1Step();
    void battleTutorialStep();
    void endingThankStep();
    void endingReviewStep();
    bool changescenarioData(std::string_view id) { return player_.changescenarioData(id); }
    bool changescenarioDataSub(std::string_view id) { return player_.changescenarioDataSub(id); }
    void opening1Preparation();
    void scenario2Preparation();
    void ep02Preparation();
    void ep03Preparation();
    void newfoodPreparation();
    void EndingNextPreparation();
    bool MainPreparation();
    bool tyudanMainPreparation();
    bool SubPreparation();
    // Loads main story `story` (0: none) as the one playing; false, and none playing, without a script.
    bool loadMainStory(std::int32_t story);
    void conversationNext() { player_.conversationNext(); }
    void storyStart() { player_.storyStart(); }

    Parts parts_;
    LaterPops later_;
    std::shared_ptr<GroupMCScroll> mainPopScroll_;

    std::int32_t sceneStat_ = STAT_END;
    std::int32_t oldSceneStat_ = STAT_END;
    std::int32_t sceneDelayCnt_ = 0;
    std::int32_t blackFadeFlg_ = 0;
    std::int32_t whiteFadeFlg_ = 0;
    bool fadeBlack_ = true;  // which clip the running fade moves
    double fadeAlpha_ = 1;
    std::int32_t moneyTutorialFlg_ = 0;
    std::int32_t tutorialPopDispFlg_ = 0;
    std::int32_t s_randam_ = 0;
    std::int32_t nekoHouti_ = 0;
    std::int32_t talkSkipFlg_ = 0;

    // The loaded script and the story's own flags (conversationDelayFlg, scenarioEndFlg,
    // talkshophaikeiFlg) live in the player.
    StoryPlayer player_{*this};

    // The stand-alone pop-ups of the balance debugger's days.
    std::shared_ptr<ConfirmWorkPop> debugConfirmWork_;
    std::shared_ptr<MainResultPop> debugResult_;
    std::shared_ptr<NewFoodPop> debugNewFood_;
};

} // namespace game
