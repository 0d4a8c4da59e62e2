/*
 * Plays one requested story on a home stage, then goes back to the waiting scene, or to the main
 * scene when none waits. _start copies the request's type and number, and prepareStory loads the
 * script and picks the first state. From then on play_loop runs input, pop-ups and the current
 * state's work on each tick, while the story player drives the script and reports its end through
 * storyEnded, which starts a fade. The fades read oldSceneStat_ to learn which state they
 * interrupted and so choose between going on and leave(). The ticks of the banner, opening, menu,
 * log and fade clips are MainScene's static functions, so a change there reaches this scene too.
 */
#include "game/scenes/ReplayScene.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "game/ads/AdManager.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/floor/MainPop.h"
#include "game/hud/Footer.h"
#include "game/hud/Header.h"
#include "game/menu/MenuPop.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/shell/SceneController.h"
#include "game/sound/SoundMaster.h"
#include "game/opening/OpeningPop.h"
#include "game/opening/ScenarioTitleAnimPop.h"
#include "game/story/ConversationWindow.h"
#include "game/story/EndingReviewPop.h"
#include "game/story/EndingTankPop.h"
#include "game/story/LogPop.h"
#include "game/story/ReplayTyudanPop.h"
#include "game/story/TalkStandingCharaPop.h"
#include "game/util/Tutility.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"

namespace game {
namespace {

constexpr std::string_view kName = "ReplayScene";
// The main list's rows a replay may ask for, the first with a banner, and the side stories.
constexpr std::int32_t kFirstMainRow = 4;
constexpr std::int32_t kFirstBannerRow = 6;
constexpr std::int32_t kOutsideStoryRow = 13;
constexpr std::int32_t kSideStoryMax = 21;

// Throws instead of returning null, so callers can use the reference unchecked. _remove and
// play_loop ask Main::getInstance() themselves because they must also cope with no root.
Main& root() {
    Main* m = Main::getInstance();
    if (!m) throw std::logic_error("ReplayScene: no root object");
    return *m;
}

// A missing child, or one of another class, is logged and comes back as null, not as an exception.
// This is why nearly every use of parts_ tests the pointer first.
template <class T>
std::shared_ptr<T> bindChild(rt::Container& scene, std::string_view name) {
    auto child = scene.child<T>(name);
    if (!child) Log::logError(kName, "bind() @ no child \"" + std::string(name) + "\" of its class");
    return child;
}

void show(const std::shared_ptr<rt::Node>& node, bool on) {
    if (node) node->setVisible(on);
}

} // namespace

// The parts are bound here and once more in _start, so parts_ and the player's pointers are filled
// before the scene starts and refreshed when it does.
ReplayScene::ReplayScene() : SceneShell(CLASS_NAME) { bindParts(); }

ReplayScene::~ReplayScene() = default;

void ReplayScene::bindParts() {
    parts_.headerMC = bindChild<Header>(*this, "mc_header");
    parts_.footerMC = bindChild<Footer>(*this, "mc_footer");
    parts_.adDummy = bindChild<rt::Clip>(*this, "mc_adDummy");
    parts_.conversationWindowMC = bindChild<ConversationWindow>(*this, "mc_window");
    parts_.talkcharaPop = bindChild<TalkStandingCharaPop>(*this, "pop_charaPop");
    parts_.logPop = bindChild<LogPop>(*this, "pop_log");
    parts_.menuPop = bindChild<MenuPop>(*this, "pop_menuPop");
    parts_.replayTyudanPop = bindChild<ReplayTyudanPop>(*this, "pop_replayTyudan");
    parts_.statFadeMC = bindChild<rt::Clip>(*this, "mc_statFade");
    parts_.beginFadeMC = bindChild<rt::Clip>(*this, "mc_beginFade");
    parts_.mainPop = bindChild<MainPop>(*this, "pop_main");
    parts_.obiL = bindChild<rt::Clip>(*this, "mc_obiL");
    parts_.obiR = bindChild<rt::Clip>(*this, "mc_obiR");
    // The player works on the same window, character pop-up and log as the scene, so it has to be
    // handed the new pointers whenever the parts are bound again.
    player_.bind({parts_.conversationWindowMC, parts_.talkcharaPop, parts_.logPop});
}

// --- entry ---------------------------------------------------------------------------------

void ReplayScene::_start() {
    Main& m = root();
    hookLoop();
    bindParts();
    // Re-arms leave(), which does nothing while this is true; play_loop also stops at once while
    // it is set.
    left_ = false;
    rt::Runtime::current().stage().setFrameRate(24);
    if (parts_.conversationWindowMC) parts_.conversationWindowMC->closeWindow();
    sceneStat_ = STAT_MAIN;
    // Both shifts are relative to the present position and go opposite ways: with adjY at 20, a
    // dummy at y 900 moves to 920 and a header at y 0 moves to -20.
    if (parts_.adDummy) parts_.adDummy->setY(parts_.adDummy->y() + m.adjY);
    if (parts_.headerMC) parts_.headerMC->setY(parts_.headerMC->y() - m.adjY);
    // The ad manager may be absent. The save data manager, pro and, for types 1 and 2, the data
    // table are used without a test, so they must exist before this scene starts.
    if (m.adManager) {
        m.adManager->showFooter();
        m.adManager->setHouchiOn(true);
        m.adManager->setChudanFukkiOn(true);
    }
    show(parts_.headerMC, true);
    // The fade clips start hidden because startFade brings them up when needed; prepareStory shows
    // the footer again for the stories it accepts.
    for (const auto& hidden : std::initializer_list<std::shared_ptr<rt::Node>>{
             parts_.statFadeMC, parts_.beginFadeMC, parts_.footerMC, parts_.logPop}) {
        show(hidden, false);
    }
    m.saveDataManager->addToPlayData();
    if (parts_.mainPop) parts_.mainPop->upgradeShopImage();
    // The request is copied into the scene because leave() clears it in pro, while the fades still
    // choose their follow-ups by the copy.
    testScenarioType = m.pro->testScenarioType;
    testScenarioNo = m.pro->testScenarioNo;
    // Zero or a negative number means no request. prepareStory relies on this test: its side-story
    // case checks just the upper limit.
    if (testScenarioNo > 0) {
        prepareStory();
    } else {
        Log::logWarning(kName, "_start() @ no story asked for: the scene rests at home");
    }
    if (parts_.headerMC) {
        parts_.headerMC->RankingVisible(false);
        parts_.headerMC->ReplaySceneType();
    }
    m.saveDataManager->addToPlayData();
    if (parts_.mainPop) parts_.mainPop->upgradeShopImage();
}

// Turns the request into a loaded script, its pop-ups and a first state. Types 1 and 2 begin with
// the banner, apart from the early main rows; types 3 to 5 play over the opening pop-up and assign
// sceneStat_ directly, which leaves STAT_MAIN in place of the banner state as their starting point
// only until the next changeSceneStat.
void ReplayScene::prepareStory() {
    Main& m = root();
    changeSceneStat(STAT_TITLE_ANIM);
    if (parts_.mainPop) parts_.mainPop->characterAnimChange(false);
    const std::int32_t no = testScenarioNo;
    switch (testScenarioType) {
    case 1:
        // A row outside the range leaves the switch before any script is loaded; the check after
        // the switch then sends the scene back.
        if (no < kFirstMainRow || no > LAST_MAIN_ROW) break;
        player_.changescenarioData(m.dataTable->getScenarioTag(no));
        // Rows 4 and 5 have no banner: the story starts here and the state moves on at once. From
        // row 6 the state stays STAT_TITLE_ANIM, and titleAnimStep starts the story when the
        // banner has ended.
        if (no >= kFirstBannerRow) {
            createTitleAnimPop();
            later_.titleAnimPop->setMainTitle(no);
            // Row 13 has its character pop-up opened and its outside backdrop set already during
            // the banner, before the story itself starts.
            if (no == kOutsideStoryRow && parts_.talkcharaPop) {
                parts_.talkcharaPop->popOpen();
                parts_.talkcharaPop->openEnd();
                parts_.talkcharaPop->outsidehaikei(true);
            }
        } else {
            player_.storyStart();
            changeSceneStat(STAT_SCENARIO);
        }
        // Must follow createTitleAnimPop, which adds a child; the fades have to end up above the
        // banner to cover it.
        raiseFadesAndBands();
        break;
    case 2:
        if (no > kSideStoryMax) break;
        player_.changescenarioDataSub(m.dataTable->getSubScenarioTag(no));
        createTitleAnimPop();
        later_.titleAnimPop->setSubTitle(no);
        raiseFadesAndBands();
        break;
    case 3:
    case 4:
        createOpeningPop();
        // Type 3 leaves the opening pop-up closed, and openingStep opens it on the first tick.
        // Type 4 opens it here and moves it on to the second opening's stage, so that step finds
        // it started.
        player_.changescenarioData(testScenarioType == 3 ? "OP01" : "OP02");
        if (testScenarioType == 4) {
            later_.openingPop->popOpen();
            later_.openingPop->advanceOpeningStat(OpeningPop::STAT_OP02_0);
        }
        show(parts_.footerMC, true);
        show(parts_.headerMC, false);
        show(parts_.mainPop, false);
        player_.storyStart();
        sceneStat_ = STAT_OPENING_1;
        break;
    case 5:
        createOpeningPop();
        player_.changescenarioData("TUTORIAL_01");
        later_.openingPop->popOpen();
        later_.openingPop->advanceOpeningStat(OpeningPop::STAT_OP03);
        show(parts_.mainPop, true);
        show(parts_.footerMC, true);
        show(parts_.headerMC, false);
        player_.storyStart();
        sceneStat_ = STAT_EPISODE_1;
        break;
    default:
        // Only the menu's title entry leads out.
        Log::logWarning(kName, "_start() @ no story of type " + std::to_string(testScenarioType) +
                                 ": the scene rests without a banner");
        return;
    }
    // Repeats the two range tests that broke out of the switch, so the limits have to be changed
    // in both places. For example, type 1 with row 3 or type 2 with row 22 arrives here with no
    // script loaded.
    if ((testScenarioType == 1 && (no < kFirstMainRow || no > LAST_MAIN_ROW)) ||
        (testScenarioType == 2 && no > kSideStoryMax)) {
        // Our choice for a row that no writer of the request produces: straight back.
        Log::logError(kName, "_start() @ no story " + std::to_string(no) + " of type " +
                                 std::to_string(testScenarioType) + ": back at once");
        // The departure waits for play_loop, so no scene change is requested while _start is still
        // running.
        leaveAtFirstTick_ = true;
        return;
    }
    show(parts_.footerMC, true);
}

// Moves each clip to the top in turn, so the order of the list is the final stacking: black fade
// lowest, then the white one, then the two bands. A clip that is missing or not a direct child is
// passed over.
void ReplayScene::raiseFadesAndBands() {
    for (const auto& node : {std::static_pointer_cast<rt::Node>(parts_.statFadeMC),
                             std::static_pointer_cast<rt::Node>(parts_.beginFadeMC),
                             std::static_pointer_cast<rt::Node>(parts_.obiL),
                             std::static_pointer_cast<rt::Node>(parts_.obiR)}) {
        if (node && getChildIndex(node.get()) >= 0) setChildIndex(node.get(), numChildren() - 1);
    }
}

// Puts pop directly below anchor, and does nothing if either is null or not a child of this scene.
// With pop at 9 and anchor at 4, pop goes to 4 and pushes anchor to 5. With pop at 2 and anchor at
// 6, taking pop out drops anchor to 5, so pop goes to 5 and anchor returns to 6.
void ReplayScene::placeUnder(const std::shared_ptr<rt::Node>& pop, const std::shared_ptr<rt::Node>& anchor) {
    if (!pop || !anchor) return;
    const int index = getChildIndex(anchor.get());
    const int from = getChildIndex(pop.get());
    if (index < 0 || from < 0) return;
    // Taken out first, the pop lands right below the anchor whichever side it came from.
    setChildIndex(pop.get(), from < index ? index - 1 : index);
}

// Run after each addChild of these pop-ups, since a new child lands on top. The order counts: the
// review is placed under the character pop-up after the opening, so it lies between the two.
// Pop-ups not made yet are skipped.
void ReplayScene::layerLaterPops() {
    placeUnder(later_.openingPop, parts_.talkcharaPop);
    placeUnder(later_.endingTankPop, parts_.adDummy);
    placeUnder(later_.endingReviewPop, parts_.talkcharaPop);
}

// Made once and kept; a second call returns without touching the banner. The other create
// functions work the same way, so callers may use the pop-up straight afterwards.
void ReplayScene::createTitleAnimPop() {
    if (later_.titleAnimPop) return;
    later_.titleAnimPop = rt::make<ScenarioTitleAnimPop>();
    addChild(later_.titleAnimPop);
    placeUnder(later_.titleAnimPop, parts_.adDummy);
}

void ReplayScene::createOpeningPop() {
    if (later_.openingPop) return;
    later_.openingPop = rt::make<OpeningPop>();
    addChild(later_.openingPop);
    layerLaterPops();
}

void ReplayScene::createEndingTankPop() {
    if (later_.endingTankPop) return;
    later_.endingTankPop = rt::make<EndingTankPop>();
    addChild(later_.endingTankPop);
    layerLaterPops();
}

void ReplayScene::createEndingReviewPop() {
    if (later_.endingReviewPop) return;
    later_.endingReviewPop = rt::make<EndingReviewPop>();
    addChild(later_.endingReviewPop);
    layerLaterPops();
}

// --- life cycle ----------------------------------------------------------------------------

void ReplayScene::_remove() {
    Main* m = Main::getInstance();
    if (m && m->adManager) m->adManager->closeFooter();
    unhookLoop();
    dropClicks();
    if (m && m->soundMaster) m->soundMaster->stopSEAll();
}

void ReplayScene::_delete() {
    parts_.headerMC.reset();
    if (parts_.logPop) parts_.logPop->remove();
    stopAll();
}

void ReplayScene::_taiki() { waitUnderPushedScene(); }

// Coming back from waiting puts the scene in the home state, whatever ran before. A story or fade
// that was under way is not taken up again, since stateWork does nothing in STAT_MAIN.
void ReplayScene::_fukki() {
    changeSceneStat(STAT_MAIN);
    returnFromWaiting();
}

void ReplayScene::_chudan() { SceneShell::_chudan(); }

// The single way out, and it works once per start: the quit pop-up, the fades and the refused
// request may all call it, but left_ lets just the first through.
void ReplayScene::leave() {
    if (left_) return;
    left_ = true;
    Main& m = root();
    // Cleared first: the picture book below pushes the replay again while a number stands.
    m.pro->testScenarioType = 0;
    m.pro->testScenarioNo = 0;
    if (!m.sceneController) return;
    // A waiting scene means the replay was pushed on top of it, so that scene is resumed with its
    // state instead of being built anew.
    if (m.sceneController->getTaikiScene()) {
        m.sceneController->toTaikiFukki();
    } else {
        // The debug entry replaced the main scene: there is nothing to go back to.
        m.sceneController->toScene<MainScene>();
    }
}

// --- the frame step ------------------------------------------------------------------------

void ReplayScene::play_loop() {
    SceneShell::play_loop();
    Main* m = Main::getInstance();
    if (!m || !m->saveDataManager || !m->pro || left_) return;
    m->saveDataManager->timeUpdate();
    if (leaveAtFirstTick_) {
        leaveAtFirstTick_ = false;
        leave();
        return;
    }
    uiLoop();
    if (popLoop() || left_) return;
    if (parts_.mainPop) parts_.mainPop->Move();
    if (sceneStat_ == STAT_MAIN) idleTalks();
    stateWork();
}

void ReplayScene::uiLoop() {
    Header* header = parts_.headerMC.get();
    ConversationWindow* window = parts_.conversationWindowMC.get();
    if (header) header->play_loop();
    if (parts_.footerMC) parts_.footerMC->play_loop();
    if (header && header->notifyParentMenu > 0) {
        header->notifyParentMenu = 0;
        // Read before the toggle, because the button and the ad dummy below depend on what the
        // menu was. If it was closed, it opens, the button changes to its open look and the dummy
        // is hidden; if it was open, the reverse.
        const bool open = parts_.menuPop && parts_.menuPop->isDisp();
        if (parts_.menuPop) {
            if (open) parts_.menuPop->popClose();
            else parts_.menuPop->popOpen();
        }
        header->changeMenuButton(!open);
        show(parts_.adDummy, open);
        // Pressing the menu button also ends skipping, so the story does not race on once the menu
        // closes.
        if (window && window->isSkip()) window->changeSkipFlg();
    }
    if (!window) return;
    MainScene::logRequest(*window, parts_.logPop.get());
    // The window's request to end is a flag that is read and cleared here. It merely opens the
    // quit pop-up; the scene leaves when popLoop sees that pop-up confirmed.
    if (window->notifyParentEnd > 0) {
        if (parts_.replayTyudanPop) parts_.replayTyudanPop->popOpen();
        window->notifyParentEnd = 0;
    }
}

// Steps the pop-ups and returns true if the rest of the tick must be dropped. Visibility is read
// after the steps, so a pop-up that closed during this tick no longer holds the story back. The
// character pop-up is stepped even under a modal one.
bool ReplayScene::popLoop() {
    MainScene::stepMenu(parts_.menuPop.get(), parts_.headerMC.get(), parts_.conversationWindowMC.get());
    ReplayTyudanPop* quit = parts_.replayTyudanPop.get();
    if (quit && quit->isDisp()) {
        quit->play_loop();
        if (quit->notifyParentOK > 0) {
            quit->notifyParentOK = 0;
            leave();
            return true;
        }
    }
    MainScene::stepLog(parts_.logPop.get());
    if (parts_.talkcharaPop) parts_.talkcharaPop->play_loop();
    const auto shown = [](const auto& pop) { return pop && pop->isDisp(); };
    return shown(parts_.logPop) || shown(parts_.menuPop) || shown(parts_.replayTyudanPop);
}

void ReplayScene::idleTalks() {
    // State 1's stage is a home that never opens the shop.
    if (parts_.mainPop)
        MainScene::stepIdleTalks(*parts_.mainPop, root().fps, true, false, s_randam_, nekoHouti_);
}

// One handler per state and tick. The four steps of each fade share one function, and STAT_MAIN or
// an unlisted state has no work here.
void ReplayScene::stateWork() {
    switch (sceneStat_) {
    case STAT_TITLE_ANIM: titleAnimStep(); break;
    case STAT_SCENARIO:
    case STAT_ENDING_SCENARIO: player_.storyStep(); break;
    case STAT_OPENING_1: openingStep(); break;
    case STAT_EPISODE_1: episode1Step(); break;
    case STAT_FADE_IN:
    case STAT_FADE_DELAY:
    case STAT_FADE_OUT:
    case STAT_FADE_AFTER_DELAY: fadeStep(); break;
    case STAT_OP_FADE_IN:
    case STAT_OP_FADE_DELAY:
    case STAT_OP_FADE_OUT:
    case STAT_OP_FADE_AFTER_DELAY: opFadeStep(); break;
    case STAT_ENDING_THANK: endingThankStep(); break;
    default: break; // home
    }
}

// Remembers the state being left, which the fades use as their origin. Inside a fade the steps
// therefore assign sceneStat_ directly: going through here from STAT_FADE_IN to STAT_FADE_DELAY
// would replace the origin with STAT_FADE_IN.
void ReplayScene::changeSceneStat(std::int32_t next) {
    oldSceneStat_ = sceneStat_;
    sceneStat_ = next;
}

// --- stories -------------------------------------------------------------------------------

void ReplayScene::titleAnimStep() {
    if (MainScene::stepTitleAnim(later_.titleAnimPop.get(), player_)) changeSceneStat(STAT_SCENARIO);
}

void ReplayScene::openingStep() {
    OpeningPop* opening = later_.openingPop.get();
    if (!opening) return;
    // The tick that opens the pop-up does nothing more; the story is stepped from a later tick,
    // once startFlg is set.
    if (opening->startFlg == 0) {
        opening->popOpen();
        return;
    }
    // Unlike the main scene's opening, skip and auto work here, and the master keeps his look.
    MainScene::stepOpeningStory(*opening, player_);
}

void ReplayScene::episode1Step() {
    OpeningPop* opening = later_.openingPop.get();
    if (opening && opening->stat() > 0) MainScene::stepOpeningStory(*opening, player_);
}

void ReplayScene::endingThankStep() {
    if (!MainScene::stepEndingThank(later_.endingTankPop.get())) return;
    // Asks the coming black fade to put up the outside backdrop at full black, where the change
    // can't be seen; fadeStep clears the flag again.
    player_.talkshophaikeiFlg = 1;
    startStatBlackFade();
}

// Called by the player when the script has run out. Each state picks its fade, and that fade, not
// this function, decides whether the replay goes on or leaves. In other states the report is
// ignored.
void ReplayScene::storyEnded() {
    switch (sceneStat_) {
    case STAT_OPENING_1:
        player_.conversationDelayFlg = 1;
        startOpStatWhiteFade();
        break;
    case STAT_EPISODE_1:
        player_.conversationDelayFlg = 1;
        startOpStatBlackFade();
        break;
    case STAT_SCENARIO:
        // Nothing is saved: no end flag, no dishes, no seen flag.
        startStatBlackFade();
        // Marks the fade as the story's end. With the flag unset, a fade out of STAT_SCENARIO
        // clears again and returns to the story.
        player_.scenarioEndFlg = 1;
        break;
    case STAT_ENDING_SCENARIO:
        player_.conversationDelayFlg = 1;
        startStatBlackFade();
        break;
    default: break;
    }
}

// --- fades ---------------------------------------------------------------------------------

void ReplayScene::startFade(bool black, std::int32_t state) {
    fadeBlack_ = black;
    changeSceneStat(state);
    MainScene::startFadeClip(fadeClip(), fadeAlpha_);
    (black ? blackFadeFlg_ : whiteFadeFlg_) = 1;
}

void ReplayScene::startStatBlackFade() { startFade(true, STAT_FADE_IN); }
void ReplayScene::startStatWhiteFade() { startFade(false, STAT_FADE_IN); }
void ReplayScene::startOpStatBlackFade() { startFade(true, STAT_OP_FADE_IN); }
void ReplayScene::startOpStatWhiteFade() { startFade(false, STAT_OP_FADE_IN); }

rt::Clip* ReplayScene::fadeClip() const {
    return (fadeBlack_ ? parts_.statFadeMC : parts_.beginFadeMC).get();
}

bool ReplayScene::fadeInTick() { return MainScene::stepFadeIn(fadeClip(), fadeAlpha_); }
bool ReplayScene::fadeOutTick() { return MainScene::stepFadeOut(fadeClip(), fadeAlpha_); }

// Runs in, hold, out and wait. The last main story takes the long way: black, thanks, black again,
// the script LAST, and a final black that leaves. Another finished main or side story leaves at
// its first full black, and a fade in mid-story returns to its origin.
void ReplayScene::fadeStep() {
    const std::int32_t fps = root().fps;
    const std::int32_t from = oldSceneStat_;
    const bool storyEnd = from == STAT_SCENARIO && player_.scenarioEndFlg == 1;
    switch (sceneStat_) {
    case STAT_FADE_IN:
        if (!fadeInTick()) return;
        if (fadeBlack_) {
            if (from == STAT_EPISODE_1) show(parts_.headerMC, true);
            if (player_.talkshophaikeiFlg == 1) {
                if (parts_.talkcharaPop) parts_.talkcharaPop->outsidehaikei(true);
                player_.talkshophaikeiFlg = 0;
            }
        }
        sceneDelayCnt_ = 0;
        sceneStat_ = STAT_FADE_DELAY;
        return;
    case STAT_FADE_DELAY:
        ++sceneDelayCnt_;
        if (!fadeBlack_) {
            // The white fade holds for five seconds' worth of ticks, the black one for half a
            // second: with fps at 24 that is 120 and 12 ticks. The division is whole, so an odd
            // fps rounds down.
            if (sceneDelayCnt_ < fps * 5) return;
            sceneStat_ = STAT_FADE_OUT;
            show(parts_.mainPop, true);
            return;
        }
        if (sceneDelayCnt_ < fps / 2) return;
        // The state stays at the hold with the black clip full, and left_ stops further ticks, so
        // the fade never begins to clear after leave().
        if ((storyEnd && !lastMainStory()) || from == STAT_ENDING_SCENARIO) {
            // The fade keeps the screen covered until the curtain has.
            show(parts_.footerMC, false);
            leave();
            return;
        }
        sceneStat_ = STAT_FADE_OUT;
        // Reached by the last main story alone, as the others have left above. The thanks are
        // opened and the banner closed while the screen is still black.
        if (storyEnd) {
            createEndingTankPop();
            later_.endingTankPop->popOpen();
            if (later_.titleAnimPop) later_.titleAnimPop->popClose();
            show(parts_.footerMC, false);
        } else if (from == STAT_EPISODE_1) {
            show(parts_.headerMC, true);
            show(later_.openingPop, false);
        } else if (from == STAT_ENDING_THANK) {
            if (later_.endingTankPop) later_.endingTankPop->popClose();
            // The closing script is loaded and started under black, but its steps begin when the
            // wait has passed and the state becomes STAT_ENDING_SCENARIO.
            player_.changescenarioData("LAST");
            if (parts_.mainPop) parts_.mainPop->characterAnimChange(false);
            player_.storyStart();
            show(parts_.footerMC, true);
            show(parts_.adDummy, true);
            if (parts_.talkcharaPop) {
                parts_.talkcharaPop->outsidehaikei(true);
                parts_.talkcharaPop->nightFlg(false);
            }
        }
        return;
    case STAT_FADE_OUT:
        if (!fadeOutTick()) return;
        sceneDelayCnt_ = 0;
        // After the last main story the thanks start as soon as the screen is clear, without the
        // wait. The fade that follows the thanks has STAT_ENDING_THANK as its origin, so storyEnd
        // is false there.
        if (fadeBlack_ && storyEnd) {
            changeSceneStat(STAT_ENDING_THANK);
            return;
        }
        sceneStat_ = STAT_FADE_AFTER_DELAY;
        return;
    case STAT_FADE_AFTER_DELAY:
        ++sceneDelayCnt_;
        if (sceneDelayCnt_ < fps / 2) return;
        if (!fadeBlack_) {
            whiteFadeFlg_ = 0;
            changeSceneStat(from);
            return;
        }
        blackFadeFlg_ = 0;
        // Returning to the origin would run the closed thanks again, so this fade goes on to the
        // closing script instead.
        if (from == STAT_ENDING_THANK) {
            changeSceneStat(STAT_ENDING_SCENARIO);
            createEndingReviewPop();
        } else {
            changeSceneStat(from);
        }
        return;
    default: return;
    }
}

// The opening's fades. A white one ends the replay from its hold, after two seconds' worth of
// ticks (48 at 24 fps), so the fade-out and the wait are reached by a black fade alone.
void ReplayScene::opFadeStep() {
    const std::int32_t fps = root().fps;
    const std::int32_t from = oldSceneStat_;
    switch (sceneStat_) {
    case STAT_OP_FADE_IN:
        if (!fadeInTick()) return;
        // The second opening's stage is changed at full black, so the picture is ready before the
        // screen clears.
        if (fadeBlack_ && from == STAT_OPENING_1 && later_.openingPop)
            later_.openingPop->advanceOpeningStat(OpeningPop::STAT_OP02_0);
        if (fadeBlack_ && from == STAT_EPISODE_1) show(parts_.footerMC, false);
        sceneDelayCnt_ = 0;
        sceneStat_ = STAT_OP_FADE_DELAY;
        return;
    case STAT_OP_FADE_DELAY:
        ++sceneDelayCnt_;
        if (!fadeBlack_) {
            if (sceneDelayCnt_ >= fps * 2) leave();
            return;
        }
        if (sceneDelayCnt_ < fps / 2) return;
        // Only the second opening's own black fade clears again; every other opening fade ends
        // the replay.
        if (from == STAT_OPENING_1 && testScenarioNo == 2) sceneStat_ = STAT_OP_FADE_OUT;
        else leave();
        return;
    case STAT_OP_FADE_OUT:
        if (!fadeOutTick()) return;
        sceneDelayCnt_ = 0;
        sceneStat_ = STAT_OP_FADE_AFTER_DELAY;
        return;
    case STAT_OP_FADE_AFTER_DELAY:
        ++sceneDelayCnt_;
        if (sceneDelayCnt_ < fps / 2) return;
        // Clearing the black flag is enough, since a white fade never gets this far. The state
        // then returns to STAT_OPENING_1 and the story goes on.
        blackFadeFlg_ = 0;
        changeSceneStat(from);
        return;
    default: return;
    }
}

} // namespace game
