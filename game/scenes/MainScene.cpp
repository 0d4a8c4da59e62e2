/*
 * Runs the shop screen as a state machine: sceneStat_ names the step and stateWork runs it, taking
 * a day from home through opening, business, closing and result to the next-day cut-in. Each frame
 * steps the header and buttons, then the pop-ups, and moves floors and state only if no pop-up
 * holds the frame. Children report through notifyParent fields, which the scene reads and sets
 * back to 0. Stories load into player_ and are framed by fades that keep their starting state in
 * oldSceneStat_. _start picks the first state from saved flags and builds the floor scroll.
 */
#include "game/scenes/MainScene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/ads/AdFailurePop.h"
#include "game/ads/AdManager.h"
#include "game/data/BaseSharedObject.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/data/Value.h"
#include "game/debug/Debug.h"
#include "game/floor/MainPop.h"
#include "game/hud/Footer.h"
#include "game/hud/Header.h"
#include "game/hud/HomeButtonAllMC.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/ReplayScene.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/shell/Loading.h"
#include "game/shell/MyClickManager.h"
#include "game/shell/SceneController.h"
#include "game/sound/SoundMaster.h"
#include "game/business/ConfirmWorkPop.h"
#include "game/book/CookingDetailPop.h"
#include "game/book/DetailALLPop.h"
#include "game/book/IllustratedBookPop.h"
#include "game/book/IngredientDetailsPop.h"
#include "game/facility/HouchiBonusPop.h"
#include "game/story/EndingReviewPop.h"
#include "game/story/EndingTankPop.h"
#include "game/story/LogPop.h"
#include "game/business/MainResultPop.h"
#include "game/hud/MainUIPop.h"
#include "game/menu/MenuPop.h"
#include "game/book/NewFoodPop.h"
#include "game/opening/OpeningPop.h"
#include "game/profile/PersonDetailPop.h"
#include "game/book/PicturebooklistPop.h"
#include "game/facility/ReFacilityPop.h"
#include "game/profile/ProfilePop.h"
#include "game/ranking/RankingPop.h"
#include "game/opening/ScenarioTitleAnimPop.h"
#include "game/services/ReviewPop.h"
#include "game/debug/TestDataPop.h"
#include "game/opening/TutorialPop.h"
#include "game/opening/TyudanPop.h"
#include "game/facility/ShopUpdateAnimMC.h"
#include "game/facility/UpdateCheckPop.h"
#include "game/facility/UpdateResultPop.h"
#include "game/facility/WorkSkipPop.h"
#include "game/services/SysUtil.h"
#include "game/story/ConversationWindow.h"
#include "game/story/MainCutInPop.h"
#include "game/story/StorySelection.h"
#include "game/story/TalkStandingCharaPop.h"
#include "game/util/GroupMCScroll.h"
#include "game/util/Random.h"
#include "game/util/Str.h"
#include "game/util/Tutility.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Numbers.h"

namespace game {
namespace {

constexpr std::string_view kName = "MainScene";

// Throws when there is no root object, so its callers can use the reference untested. Functions
// that must also cope without a root, such as play_loop and _remove, ask getInstance themselves.
Main& root() {
    Main* m = Main::getInstance();
    if (!m) throw std::logic_error("MainScene: no root object");
    return *m;
}

// A missing child, or one of another class, is logged and comes back null instead of stopping the
// scene. That is why the rest of the code tests nearly every member of parts_ before using it.
template <class T>
std::shared_ptr<T> bindChild(rt::Container& scene, std::string_view name) {
    auto child = scene.child<T>(name);
    if (!child) Log::logError(kName, "bind() @ no child \"" + std::string(name) + "\" of its class");
    return child;
}

} // namespace

MainScene::MainScene() : SceneShell(CLASS_NAME) {
    // Bound here already, so that the floor mask can be set before _start runs; _start binds a
    // second time.
    bindParts();
    if (parts_.mainPop && parts_.mainMaskMC) parts_.mainPop->setMask(parts_.mainMaskMC);
}

MainScene::~MainScene() = default;

// Running it twice does no harm, because it just overwrites the pointers. The player gets its
// window, standing characters and log last, once those three have been looked up.
void MainScene::bindParts() {
    parts_.headerMC = bindChild<Header>(*this, "mc_header");
    parts_.footerMC = bindChild<Footer>(*this, "mc_footer");
    parts_.homeButtonAll = bindChild<HomeButtonAllMC>(*this, "mc_homeButtonAll");
    parts_.conversationWindowMC = bindChild<ConversationWindow>(*this, "mc_window");
    parts_.adDummy = bindChild<rt::Clip>(*this, "mc_adDummy");
    parts_.statFadeMC = bindChild<rt::Clip>(*this, "mc_statFade");
    parts_.beginFadeMC = bindChild<rt::Clip>(*this, "mc_beginFade");
    parts_.kansyaEffectMC = bindChild<rt::Clip>(*this, "mc_kansyaEffect");
    parts_.mainMaskMC = bindChild<rt::Clip>(*this, "mc_mainMask");
    parts_.moneyTutorialMC = bindChild<rt::Clip>(*this, "mc_moneyTutorial");
    parts_.saveIconMC = bindChild<rt::Clip>(*this, "mc_saveIcon");
    parts_.mainPop = bindChild<MainPop>(*this, "pop_main");
    parts_.mainUIPop = bindChild<MainUIPop>(*this, "pop_mainUI");
    parts_.cutInPop = bindChild<MainCutInPop>(*this, "pop_Cut_In");
    parts_.talkcharaPop = bindChild<TalkStandingCharaPop>(*this, "pop_charaPop");
    parts_.logPop = bindChild<LogPop>(*this, "pop_log");
    parts_.confirmWorkPop = bindChild<ConfirmWorkPop>(*this, "pop_confirmWork");
    parts_.mainResultPop = bindChild<MainResultPop>(*this, "pop_mainResult");
    parts_.facilityUpdateListPop = bindChild<ReFacilityPop>(*this, "pop_facilityUpdateList");
    parts_.updateCheckPop = bindChild<UpdateCheckPop>(*this, "pop_updateCheck");
    parts_.shopUpdateAnimMC = bindChild<ShopUpdateAnimMC>(*this, "pop_Update_Cut_In");
    parts_.updateResultPop = bindChild<UpdateResultPop>(*this, "pop_updateResult");
    parts_.workSkipPop = bindChild<WorkSkipPop>(*this, "pop_workSkip");
    parts_.newFoodPop = bindChild<NewFoodPop>(*this, "pop_newFood");
    parts_.menuPop = bindChild<MenuPop>(*this, "pop_menuPop");
    parts_.illustratedBook = bindChild<IllustratedBookPop>(*this, "pop_illustratedBook");
    parts_.ingredientDetailsPop = bindChild<IngredientDetailsPop>(*this, "pop_IngredientDetails");
    parts_.detailAllPop = bindChild<DetailALLPop>(*this, "pop_detailALL");
    parts_.reviewPop = bindChild<ReviewPop>(*this, "pop_review");
    player_.bind({parts_.conversationWindowMC, parts_.talkcharaPop, parts_.logPop});
}

// --- entry ---------------------------------------------------------------------------------

void MainScene::_start() {
    Main& m = root();
    // 1-2. The loop, the children again, the two clips the scene never shows itself.
    hookLoop();
    bindParts();
    if (parts_.kansyaEffectMC) {
        parts_.kansyaEffectMC->setVisible(false);
        // Hiding the clip and switching off its input are separate steps; KansyaEffect later
        // changes its visibility alone.
        Tutility::toEnabled(parts_.kansyaEffectMC, false);
    }
    if (parts_.moneyTutorialMC) {
        parts_.moneyTutorialMC->setVisible(false);
        auto close = parts_.moneyTutorialMC->child<rt::Container>("mc_closeButton");
        if (close && m.buttonManager) {
            // The handler captures a raw this, so it first asks the weak pointer whether the scene
            // still exists.
            std::weak_ptr<rt::Node> weak = weak_from_this();
            m.buttonManager->addEventListenerDownUp(close, [this, weak](rt::Event&) {
                if (!weak.expired()) moneyTutorialFlg_ = 0;
            }, 0.9);
        }
    }
    // 3-4. The scene's rate (the root's fps is the life-cycle's business), the window, home.
    rt::Runtime::current().stage().setFrameRate(24);
    if (parts_.conversationWindowMC) parts_.conversationWindowMC->closeWindow();
    sceneStat_ = STAT_MAIN;
    // 5-8.
    Pro& pro = *m.pro;
    // These shared fields act as requests: a value above 0 left over from an earlier visit would
    // make popLoop open a detail pop-up or push the replay, and a leftover updateObjectNumber
    // would open the upgrade check as soon as the list is shown.
    pro.testScenarioType = 0;
    pro.testScenarioNo = 0;
    pro.ZukanPerson = 0;
    pro.selectEnemyNo = 0;
    pro.ZukanCookingNo = 0;
    pro.updateObjectNumber = 0;
    adjustUI();
    if (m.adManager) {
        m.adManager->showFooter();
        m.adManager->setHouchiOn(true);
        m.adManager->setChudanFukkiOn(true);
    }
    if (parts_.headerMC) parts_.headerMC->setVisible(true);
    for (const auto& hidden : std::initializer_list<std::shared_ptr<rt::Node>>{
             parts_.statFadeMC, parts_.beginFadeMC, parts_.footerMC, parts_.logPop, parts_.mainResultPop}) {
        if (hidden) hidden->setVisible(false);
    }
    // 9. The saved tables, looks, new dishes, master, money, header.
    SaveDataManager& save = *m.saveDataManager;
    save.addToPlayData();
    if (parts_.mainPop) parts_.mainPop->upgradeShopImage();
    // Done before the entry branches below, which read this pop-up's newFoodNumMax to choose
    // between a new-dish homecoming and a plain one.
    if (parts_.newFoodPop) parts_.newFoodPop->newCookingSort();
    if (parts_.mainPop) parts_.mainPop->playerAnimChange("NORMAL_");
    if (m.dataTable) m.dataTable->loadSaveData();
    if (parts_.headerMC) {
        parts_.headerMC->dayCountUpdate();
        parts_.headerMC->rankingUpdate();
    }
    // 10-11. The first entry branch that applies.
    const std::int32_t mode = pro.getTitleSceneToMainScene();
    // The saved tutorial flags are tested in story order, and the first one set decides where play
    // resumes. With both the battle flag and a later flag set, the battle tutorial wins. The title
    // and battle entries are reached only when no tutorial flag is set.
    if (save.openingFlg() != 0) {
        createOpeningPop();
        // The script has to be loaded before the window starts writing and conversationNext
        // fetches the first line; the episode 2 branch keeps the same order.
        opening1Preparation();
        if (parts_.conversationWindowMC) parts_.conversationWindowMC->writeStart();
        conversationNext();
        if (parts_.footerMC) parts_.footerMC->setVisible(true);
        if (parts_.headerMC) {
            parts_.headerMC->setVisible(false);
            parts_.headerMC->RankingVisible(false);
        }
        if (parts_.mainPop) parts_.mainPop->setVisible(false);
        if (m.adManager) m.adManager->closeFooter();
        if (parts_.homeButtonAll) parts_.homeButtonAll->mcClose();
        sceneStat_ = STAT_OPENING_1;
    } else if (save.battleTutorialFlg() != 0) {
        save.battleTutorialData();
        if (parts_.homeButtonAll) parts_.homeButtonAll->mcOpen();
        if (parts_.headerMC) parts_.headerMC->RankingVisible(false);
        if (m.soundMaster) m.soundMaster->playBGM("BGM_DAY_LOOP");
        sceneStat_ = STAT_BATTLETUTORIAL;
    } else if (save.Ep02Flg() != 0) {
        save.Ep02Data();
        ep02Preparation();
        if (parts_.conversationWindowMC) parts_.conversationWindowMC->writeStart();
        conversationNext();
        if (parts_.footerMC) parts_.footerMC->setVisible(true);
        if (parts_.headerMC) parts_.headerMC->RankingVisible(false);
        sceneStat_ = STAT_EPISODE_2;
    } else if (save.ReFacilityTutorialFlg() != 0) {
        save.ReFacilityTutorialData();
        // The tables were loaded above, but the tutorial data has just been put into the save, so
        // they are loaded again, and the header is stepped once right after.
        if (m.dataTable) m.dataTable->loadSaveData();
        if (parts_.headerMC) {
            parts_.headerMC->play_loop();
            parts_.headerMC->RankingVisible(false);
        }
        if (m.soundMaster) m.soundMaster->playBGM("BGM_DAY_LOOP");
        sceneStat_ = STAT_MAIN;
    } else if (save.MainTutorialFlg() != 0) {
        save.MainTutorialData();
        if (parts_.headerMC) parts_.headerMC->RankingVisible(false);
        if (m.soundMaster) m.soundMaster->playBGM("BGM_DAY_LOOP");
        sceneStat_ = STAT_MAIN;
    } else if (mode > 0) {
        enterFromTitle();
    } else {
        enterFromBattle();
    }
    // 12-16.
    pro.setTitleSceneToMainScene(0);
    if (parts_.mainPop) parts_.mainPop->playerAnim_Loop(false);
    KansyaEffect();
    if (parts_.mainPop) {
        parts_.mainPop->upgradeShopImage();
        parts_.mainPop->layerManager();
        // The scroll asks this function for the state of a floor. The root is looked up at each
        // call, and without a save the answer is that floor 1 alone is open.
        mainPopScroll_ = GroupMCScroll::create(parts_.mainPop, [](std::int32_t f) {
            const Main* r = Main::getInstance();
            return r && r->saveDataManager ? r->saveDataManager->getFloorStat(f) : (f == 1 ? 1 : 0);
        });
        if (m.myClickManager) m.myClickManager->setDownMeido(parts_.mainPop, 0);
        mainPopScroll_->_start();
    }
    // The save icon rests on its first frame until shopUpdateResultStep plays it after an upgrade.
    if (parts_.saveIconMC) parts_.saveIconMC->stopAt(1);
}

// The shifts are relative to the present positions, so a second call on the same clips would move
// them again. With adjY 20 the ad area goes down by 20 and the header up by 20.
void MainScene::adjustUI() {
    const std::int32_t adjY = root().adjY;
    if (parts_.adDummy) parts_.adDummy->setY(parts_.adDummy->y() + adjY);
    if (parts_.headerMC) parts_.headerMC->setY(parts_.headerMC->y() - adjY);
}

// The bonus for time away comes first. If there are new dishes as well, they wait until
// houchiBonusReports sees the bonus pop-up closed; only without a bonus does the homecoming talk
// start here.
void MainScene::enterFromTitle() {
    Main& m = root();
    SaveDataManager& save = *m.saveDataManager;
    const std::int32_t newFoods = parts_.newFoodPop ? parts_.newFoodPop->newFoodNumMax : 0;
    // In this branch the state stays at the STAT_MAIN set by _start. The menu button is switched
    // off while the bonus is up, and houchiBonusReports switches it on again.
    if (save.houchiBonusMoney()) {
        createhouchiBonusPop();
        later_.houchiBonusPop->popOpen();
        if (parts_.headerMC) parts_.headerMC->changeMenuButtonActive(false);
    } else if (newFoods > 0) {
        setMainPopInput(false);
        if (parts_.homeButtonAll) parts_.homeButtonAll->setAnimSkipFlg(true);
        // Set before the homecoming talk begins, so homeStep14 does not wait for the talk to
        // finish and goes to the new-dish fade at its first step.
        talkSkipFlg_ = 1;
        if (parts_.mainPop) parts_.mainPop->homeSetScenario(newFoods);
        sceneStat_ = STAT_HOME;
        m.pro->battleFlg = 0;
        if (m.soundMaster) m.soundMaster->playBGM("BGM_DAY_LOOP");
    }
    // Comes last because an interrupted story overrides the state chosen above, STAT_HOME
    // included.
    interruptedStoryCheck();
    if (parts_.headerMC) parts_.headerMC->RankingVisible(true);
}

// Also serves an entry with no title mode and no battle. battleFlg tells the two apart: set, it
// gives the full homecoming talk of STAT_HOME; at 0, the short one of STAT_HOME_SHORT. The flag is
// cleared afterwards so it counts for one entry.
void MainScene::enterFromBattle() {
    Main& m = root();
    Pro& pro = *m.pro;
    const std::int32_t newFoods = parts_.newFoodPop ? parts_.newFoodPop->newFoodNumMax : 0;
    if (parts_.mainPop) parts_.mainPop->FlgReset();
    if (pro.battleFlg != 0) {
        if (newFoods > 0) {
            setMainPopInput(false);
            if (parts_.homeButtonAll) parts_.homeButtonAll->setAnimSkipFlg(true);
            talkSkipFlg_ = 1;
        } else if (parts_.homeButtonAll) {
            parts_.homeButtonAll->mcOpen();
        }
        if (parts_.mainPop) parts_.mainPop->homeSetScenario(newFoods);
        sceneStat_ = STAT_HOME;
    } else {
        if (parts_.homeButtonAll) parts_.homeButtonAll->mcOpen();
        if (parts_.mainPop) parts_.mainPop->homeSetScenarioShort(0);
        sceneStat_ = STAT_HOME_SHORT;
    }
    pro.battleFlg = 0;
    if (m.soundMaster) m.soundMaster->playBGM("BGM_DAY_LOOP");
    interruptedStoryCheck();
    if (parts_.headerMC) parts_.headerMC->RankingVisible(true);
}

// Offers to resume a main story that was started but not finished. tyudanMainPreparation has
// already loaded its script when the prompt opens, so accepting needs no more than a fade and the
// title banner.
void MainScene::interruptedStoryCheck() {
    if (!tyudanMainPreparation()) return;
    createTyudanPop();
    later_.tyudanPop->popOpen();
    if (parts_.homeButtonAll) parts_.homeButtonAll->mcOpen();
    sceneStat_ = STAT_SCENARIOTYUDAN;
}

// The bonus depends on the last digit of the day number: days 6, 9, 16, 19 and 26 have it, day 60
// does not. _start and nextDay both call this, so the effect, the header and the price factor
// change together with the day.
void MainScene::KansyaEffect() {
    Main& m = root();
    const std::string day = std::to_string(m.saveDataManager->dayCount());
    const bool kansya = !day.empty() && (day.back() == '6' || day.back() == '9');
    if (parts_.kansyaEffectMC) parts_.kansyaEffectMC->setVisible(kansya);
    if (parts_.headerMC) parts_.headerMC->KansyaUI(kansya);
    // The literal factor: floors multiply prices by it, and 1.2 must stay exactly 1.2.
    m.pro->kansyaBonus = kansya ? KANSYA_BONUS : 1;
}

// --- first-need pop-ups --------------------------------------------------------------------

void MainScene::addLaterPop(const std::shared_ptr<rt::Node>& pop) {
    // The pop-up must be a child before the ordering pass, since placeUnder and placeOver skip a
    // node that has no index in the scene.
    addChild(pop);
    // Adding one child can shift the indices of others, so the places of all the late pop-ups are
    // worked out again. Those not yet created are null and are passed over.
    laterPopAllLayerRaise();
}

// Asks for the index one below the anchor and not less than 0: an anchor at 5 gives 4, an anchor
// at 0 gives 0. Nothing moves if either node is null or not a child of the scene.
void MainScene::placeUnder(const std::shared_ptr<rt::Node>& pop, const std::shared_ptr<rt::Node>& anchor) {
    if (!pop || !anchor) return;
    const int index = getChildIndex(anchor.get());
    if (index < 0 || getChildIndex(pop.get()) < 0) return;
    setChildIndex(pop.get(), std::max(index - 1, 0));
}

// Asks for the index one above the anchor, held to the last valid index. With 10 children and the
// anchor at 9, the pop-up stays at 9 instead of being given 10.
void MainScene::placeOver(const std::shared_ptr<rt::Node>& pop, const std::shared_ptr<rt::Node>& anchor) {
    if (!pop || !anchor) return;
    const int index = getChildIndex(anchor.get());
    if (index < 0 || getChildIndex(pop.get()) < 0) return;
    setChildIndex(pop.get(), std::min(index + 1, numChildren() - 1));
}

// The order of these calls matters where several pop-ups share an anchor such as the ad area,
// because each move is based on the indices left by the one before.
void MainScene::laterPopAllLayerRaise() {
    placeUnder(later_.openingPop, parts_.talkcharaPop);
    placeUnder(later_.tutorialPop, parts_.adDummy);
    placeUnder(later_.zukanPop, parts_.illustratedBook);
    placeOver(later_.cookingDetailPop, parts_.illustratedBook);
    placeOver(later_.personDetailPop, parts_.illustratedBook);
    placeUnder(later_.testDataPop, parts_.adDummy);
    placeUnder(later_.tyudanPop, parts_.adDummy);
    placeUnder(later_.rankingPop, parts_.headerMC);
    placeUnder(later_.profilePop, parts_.adDummy);
    placeUnder(later_.houchiBonusPop, parts_.adDummy);
    placeUnder(later_.endingTankPop, parts_.adDummy);
    placeUnder(later_.endingReviewPop, parts_.talkcharaPop);
    placeUnder(later_.titleAnimPop, parts_.adDummy);
}

// Each creator builds its pop-up at first need and does nothing after that, so a caller can run it
// right before using the field without a test. A field that has been reset, like the
// interrupted-story prompt, is built anew.
#define MAIN_SCENE_CREATOR(Creator, Field, Type) \
    void MainScene::Creator() {                  \
        if (later_.Field) return;                \
        later_.Field = rt::make<Type>();         \
        addLaterPop(later_.Field);               \
    }
MAIN_SCENE_CREATOR(createOpeningPop, openingPop, OpeningPop)
MAIN_SCENE_CREATOR(createTutorialPop, tutorialPop, TutorialPop)
MAIN_SCENE_CREATOR(createZukanPop, zukanPop, PicturebooklistPop)
MAIN_SCENE_CREATOR(createCookingDetailPop, cookingDetailPop, CookingDetailPop)
MAIN_SCENE_CREATOR(createPersonDetailPop, personDetailPop, PersonDetailPop)
MAIN_SCENE_CREATOR(createRankPop, rankingPop, RankingPop)
MAIN_SCENE_CREATOR(createProfilePop, profilePop, ProfilePop)
MAIN_SCENE_CREATOR(createTyudanPop, tyudanPop, TyudanPop)
MAIN_SCENE_CREATOR(createhouchiBonusPop, houchiBonusPop, HouchiBonusPop)
MAIN_SCENE_CREATOR(createEndingTankPop, endingTankPop, EndingTankPop)
MAIN_SCENE_CREATOR(createEndingReviewPop, endingReviewPop, EndingReviewPop)
MAIN_SCENE_CREATOR(createTitleAnimPop, titleAnimPop, ScenarioTitleAnimPop)
MAIN_SCENE_CREATOR(createTestDataPop, testDataPop, TestDataPop)
#undef MAIN_SCENE_CREATOR

void MainScene::showAdFailurePop() {
    // Built apart from the creators above: it is added on top of the current children and gets no
    // place in the ordering pass.
    if (!later_.adFailurePop) {
        later_.adFailurePop = rt::make<AdFailurePop>();
        addChild(later_.adFailurePop);
    }
    // The callback holds a raw this, so the weak pointer is checked before the scene is touched.
    std::weak_ptr<rt::Node> weak = weak_from_this();
    later_.adFailurePop->popOpen([this, weak] {
        if (!weak.expired()) onAdFailureClosed();
    });
}

void MainScene::onAdFailureClosed() {
    // Runs inside the pop's own last frame: keep it alive until the frame is over.
    auto pop = std::exchange(later_.adFailurePop, nullptr);
    // The field was emptied by the exchange, so a second call finds null and ends here, and the
    // next ad failure builds a new pop-up.
    if (!pop) return;
    pop->removeFromParent();
    pop->remove();
}

// --- life cycle ----------------------------------------------------------------------------

void MainScene::_remove() {
    // The root may be gone by the time the scene is taken down, so it is tested here instead of
    // going through root(), which throws.
    if (Main* m = Main::getInstance(); m && m->adManager) m->adManager->closeFooter();
    unhookLoop();
    dropClicks();
}

void MainScene::_delete() {
    if (parts_.reviewPop) parts_.reviewPop->remove();
    if (parts_.logPop) parts_.logPop->remove();
    parts_.headerMC.reset();
    if (mainPopScroll_) mainPopScroll_->_remove();
    stopAll();
}

void MainScene::_taiki() { waitUnderPushedScene(); }

void MainScene::_fukki() {
    // Runs when a scene pushed on top, such as the replay, has gone. The frame loop is hooked
    // again and the scene goes on in STAT_MAIN, whatever state it had left.
    hookLoop();
    changeSceneStat(STAT_MAIN);
    Main* m = Main::getInstance();
    if (m && m->adManager) m->adManager->showFooter();
    if (m && m->soundMaster) m->soundMaster->playFadeBGM("BGM_DAY_LOOP", 1000);
}

void MainScene::_chudan() {
    if (Main* m = Main::getInstance(); m && m->saveDataManager) m->saveDataManager->chudanTime();
}

// --- debug hooks ---------------------------------------------------------------------------

void MainScene::DebugInit() {
    // These three pop-ups are not added to the display list. DebugMain uses them for their
    // calculations alone, apart from the ones bound in parts_.
    debugConfirmWork_ = rt::make<ConfirmWorkPop>();
    debugResult_ = rt::make<MainResultPop>();
    debugNewFood_ = rt::make<NewFoodPop>();
}

// Plays one business day without frames or display: it sorts the dishes, books the work, takes the
// ingredients from the stock, pays out the scaled revenue, saves the result and then marks any
// story that has come due.
void MainScene::DebugMain(double debugRevenueRate) {
    Main& m = root();
    if (!debugConfirmWork_) DebugInit();
    Pro& pro = *m.pro;
    SaveDataManager& save = *m.saveDataManager;
    if (m.dataTable) m.dataTable->loadSaveData();
    debugNewFood_->newCookingSort();
    KansyaEffect();
    debugConfirmWork_->DebugConfirmWork();
    std::int64_t guests = 0;
    for (const auto& [slot, entry] : pro.cookingNum) {
        if (m.dataTable) {
            // The ingredients come as one separated text. Cells that are not a number, or are
            // below 1, name no item and are skipped.
            for (const auto& cell : Str::splitAndTrim(m.dataTable->getcookingItems(entry.ListNum))) {
                const double item = Value(cell).toNumber();
                // Each listed ingredient drops by the number of dishes cooked: an entry with Num
                // 30 takes 30 from each of its items.
                if (!std::isnan(item) && item >= 1) save.changedInventoryItem(rt::toInt32(item), -entry.Num);
            }
        }
        if (auto* store = m.so.get()) {
            for (const char* key : {"newFoodFlgDatas", "newFoodPopFlgDatas"}) {
                // Both saved lists are indexed by the dish's save number. Its entry is set to 0,
                // and the changed list has to be stored again under its key. An index outside the
                // list is ignored.
                Value list = store->get(key);
                const std::int32_t no = m.dataTable ? m.dataTable->getcookingSaveKanriNo(entry.ListNum) : entry.ListNum;
                if (list.isList() && no >= 0 && static_cast<std::size_t>(no) < list.size()) {
                    list.set(static_cast<std::size_t>(no), Value(0));
                    store->set(key, std::move(list));
                }
            }
        }
        save.SetcookingCnt(entry.ListNum, entry.Num);
        guests += entry.Num;
    }
    const double revenue = pro.expectedRevenue.value() * debugRevenueRate;
    // The wallet takes whole money: a revenue of 1234.9 is passed on as 1234, while pro.revenue
    // below keeps the fraction.
    if (m.dataTable) m.dataTable->setMoney(rt::toInt32(std::trunc(revenue)));
    pro.revenue = revenue;
    // The share of tapping guests is rounded up and then held to the 32-bit range. If the
    // percentage were 10, then 25 guests would give 2.5 and so 3.
    pro.tapGuestCnt = rt::clampToInt32(static_cast<std::int64_t>(std::ceil(guests * Pro::bonusPercentage / 100.0)));
    pro.tapGuestRevenue = save.upgradeBonus() * pro.tapGuestCnt;
    // Saved after the revenue and guest numbers have been put into pro, and before the story
    // checks below.
    debugResult_->DebugResultDataSave();
    SubPreparation();
    MainPreparation();
    // SubPreparation and MainPreparation both start by clearing scenarioNo, so the main one runs
    // last and a number above 0 here is its story. It is recorded as finished without being
    // played.
    if (pro.scenarioNo > 0) save.setMainScenarioEndFlg(pro.scenarioNo);
}

// Skips the purchase steps: the upgrade is applied to pro, written to the save, and the floor
// pictures are then redrawn from it.
void MainScene::DebugUpGrade() {
    Main& m = root();
    m.pro->shopUpdateSkip();
    m.saveDataManager->upgradeDataSave();
    if (parts_.mainPop) parts_.mainPop->upgradeShopImage();
}

} // namespace game

// --- the frame step ------------------------------------------------------------------------

namespace game {

void MainScene::play_loop() {
    SceneShell::play_loop();
    Main* m = Main::getInstance();
    // A frame can arrive without a root, a save or shared values. It is dropped here because the
    // steps below go through root() and use those objects untested.
    if (!m || !m->saveDataManager || !m->pro) return;
    m->saveDataManager->timeUpdate();
    uiLoop();
    // The header and buttons have been stepped already, so they still answer under a pop-up.
    // Scrolling, floor movement, idle talks and the state machine stand still for the frame.
    if (popLoop()) return;
    floorScroll();
    if (parts_.mainPop) parts_.mainPop->Move();
    // Idle talks are off during the tutorial, so the cat and the master do not speak between its
    // steps.
    if (m->saveDataManager->tutorialFlg() == 0) idleTalks();
    stateWork();
}

std::int32_t MainScene::openFloorCount() const {
    const SaveDataManager& save = *root().saveDataManager;
    std::int32_t open = 0;
    for (std::int32_t f = 1; f <= Pro::FLOOR_MAX; ++f) open += save.getFloorStat(f) != 0 ? 1 : 0;
    return open;
}

void MainScene::setMainPopInput(bool on) { Tutility::toEnabled(parts_.mainPop, on); }

// Before _start there is no scroll, and the request is dropped.
void MainScene::jumpToFloor(std::int32_t page) {
    if (mainPopScroll_) mainPopScroll_->jump(page);
}

void MainScene::floorScroll() {
    if (!mainPopScroll_) return;
    // With a single open floor there is nothing to scroll to. The upgrade list is the exception,
    // since it also shows floors that are still locked.
    if (openFloorCount() > 1 || sceneStat_ == STAT_SHOP_UPDATE_LIST) mainPopScroll_->scrollStart();
    else mainPopScroll_->scrollStop();
    if (sceneStat_ == STAT_MAIN || sceneStat_ == STAT_BUSINESS || sceneStat_ == STAT_SHOP_UPDATE_LIST) {
        mainPopScroll_->play_loop();
        floor = mainPopScroll_->getMapNo();
        // Taps on the floors are off while the page is moving vertically, so a swipe does not also
        // count as a tap.
        setMainPopInput(!mainPopScroll_->mapMoveY);
    } else {
        // Outside the three scrolling states the floors take no taps, and floor keeps its last
        // value unless a jump is under way.
        setMainPopInput(false);
    }
    // A jump gets one step more, so in the three scrolling states it glides twice as fast.
    if (mainPopScroll_->isJumping()) {
        mainPopScroll_->play_loop();
        floor = mainPopScroll_->getMapNo();
    }
    if (parts_.mainPop) parts_.mainPop->showFloorsOnStage();
}

void MainScene::idleTalks() {
    if (!parts_.mainPop) return;
    stepIdleTalks(*parts_.mainPop, root().fps, sceneStat_ == STAT_MAIN, sceneStat_ == STAT_BUSINESS, s_randam_,
                  nekoHouti_);
}

// Works on its arguments alone and changes the two counters through references. They count frames,
// so the limits are fps times the seconds: a limit of 10 seconds at 24 frames would be 240.
void MainScene::stepIdleTalks(MainPop& pop, std::int32_t fps, bool atHome, bool business, std::int32_t& sRandam,
                              std::int32_t& nekoHouti) {
    const std::int32_t masterIdle = fps * MASTER_IDLE_SECONDS;
    const std::int32_t catIdle = fps * CAT_IDLE_SECONDS;
    pop.playerAnim_Loop(business);
    // A tap or a cat talk goes first. While going is true the talk needs more frames; when it
    // ends, the flag is cleared and the cat's wait starts again from 0.
    if (atHome && pop.tapAnimFlg != 0) {
        bool going = true;
        if (pop.nekoTalkFlg != 0) {
            pop.talkSetScenario();
            going = pop.TalkPlay_Loop();
        } else {
            pop.tapSetScenario();
            going = pop.TapPlay_Loop();
        }
        if (!going) {
            pop.tapAnimFlg = 0;
            nekoHouti = 0;
        }
    }
    // Past the limit the counter stops rising, so the cat's idle talk is stepped in each frame
    // until it reports its end and the count goes back to 0.
    if (nekoHouti > catIdle) {
        pop.houtiSetScenario();
        if (!pop.houtiPlay_Loop()) nekoHouti = 0;
    } else if (atHome && (sRandam < masterIdle || pop.tapAnimFlg != 0)) {
        ++nekoHouti;
    }
    if (sRandam > masterIdle) {
        pop.playerSetScenario();
        // Each counter rises only while the other is below its limit, so the master's wait is held
        // while the cat talks and the other way round. A running tap talk lifts that hold.
        if (!pop.S_RandamPlay_Loop()) sRandam = 0;
    } else if (atHome && (nekoHouti < catIdle || pop.tapAnimFlg != 0)) {
        ++sRandam;
    }
}

void MainScene::endFloorTalk() {
    if (parts_.mainPop) parts_.mainPop->talkSkip();
}

// Used by the talk states and the home buttons, so that time spent there does not set off an idle
// talk straight after the return to STAT_MAIN.
void MainScene::resetIdleCounters() {
    s_randam_ = 0;
    nekoHouti_ = 0;
}

void MainScene::stateWork() {
    switch (sceneStat_) {
    case STAT_MAIN: homeStep(); break;
    case STAT_OPEN_SHOP: openShopStep(); break;
    case STAT_BUSINESS: businessStep(); break;
    case STAT_CLOSE_SHOP: closeShopStep(); break;
    case STAT_RESULT: resultStep(); break;
    case STAT_INTERSTITIAL_START:
        // The ad is asked for once and the state moves on in the same frame; the waiting is done
        // in interstitialEndStep.
        if (root().sceneController) root().sceneController->showInterNow("NextDay");
        changeSceneStat(STAT_INTERSTITIAL_END);
        break;
    case STAT_INTERSTITIAL_END: interstitialEndStep(); break;
    case STAT_DAY_CUT_IN: dayCutInStep(); break;
    case STAT_DAY_SATRT: dayStartStep(); break;
    case STAT_DEPARTURE: departureStep(); break;
    case STAT_HOME: homeStep14(); break;
    case STAT_HOME_SHORT: homeShortStep(); break;
    case STAT_NEW_FOOD: newFoodStep(); break;
    case STAT_SHOP_UPDATE_LIST: shopUpdateListStep(); break;
    case STAT_SHOP_UPDATE_CHECK: shopUpdateCheckStep(); break;
    case STAT_SHOP_UPDATE_CUT_IN: shopUpdateCutInStep(); break;
    case STAT_SHOP_UPDATE_RESULT: shopUpdateResultStep(); break;
    case STAT_FADE_IN:
    case STAT_FADE_DELAY:
    case STAT_FADE_OUT:
    case STAT_FADE_AFTER_DELAY: fadeStep(); break;
    case STAT_TITLE_ANIM: titleAnimStep(); break;
    case STAT_SCENARIOTYUDAN: tyudanStep(); break;
    case STAT_OPENING_1: openingStep(); break;
    case STAT_EPISODE_1: episode1Step(); break;
    case STAT_SCENARIO:
    case STAT_EPISODE_2:
    case STAT_EPISODE_3:
    case STAT_ENDING_SCENARIO: player_.storyStep(); break;
    case STAT_BATTLETUTORIAL: battleTutorialStep(); break;
    case STAT_OP_FADE_IN:
    case STAT_OP_FADE_DELAY:
    case STAT_OP_FADE_OUT:
    case STAT_OP_FADE_AFTER_DELAY: opFadeStep(); break;
    case STAT_ENDING_THANK: endingThankStep(); break;
    case STAT_ENDING_RAVIEW: endingReviewStep(); break;
    default: break; // 0, 11, 60
    }
}

// --- input and pop-up dispatch ---------------------------------------------------------------

namespace {

// Puts `pop` right above `anchor` in `scene`'s display order.
void moveJustAbove(rt::Container& scene, const std::shared_ptr<rt::Node>& pop, const std::shared_ptr<rt::Node>& anchor) {
    if (!pop || !anchor) return;
    const int at = scene.getChildIndex(anchor.get());
    const int from = scene.getChildIndex(pop.get());
    if (at < 0 || from < 0) return;
    // When the pop-up lies below the anchor, taking it out moves the anchor down by one, so the
    // anchor's old index is already the place above it. With the anchor at 7, a pop-up from 3 goes
    // to 7 and one from 10 goes to 8.
    scene.setChildIndex(pop.get(), from > at ? at + 1 : at);
}

} // namespace

// Reads the presses reported by the header, the window and the home buttons. It runs before the
// pop-ups are stepped, so one opened here gets its first step in the same frame.
void MainScene::uiLoop() {
    Main& m = root();
    Header* header = parts_.headerMC.get();
    ConversationWindow* window = parts_.conversationWindowMC.get();
    HomeButtonAllMC* home = parts_.homeButtonAll.get();
    if (header) header->play_loop();
    if (parts_.footerMC) parts_.footerMC->play_loop();
    // The same button opens and closes the menu, depending on whether the menu is shown. The ad
    // area and the rectangle ad are hidden while it is open.
    if (header && header->notifyParentMenu > 0) {
        if (parts_.menuPop && parts_.menuPop->isDisp()) {
            parts_.menuPop->popClose();
            header->notifyParentMenu = 0;
            header->changeMenuButton(false);
            if (parts_.adDummy) parts_.adDummy->setVisible(true);
            if (shouldReShowRectanAd() && m.adManager) m.adManager->showRectan();
        } else {
            if (parts_.menuPop) parts_.menuPop->popOpen();
            header->notifyParentMenu = 0;
            header->changeMenuButton(true);
            if (parts_.adDummy) parts_.adDummy->setVisible(false);
            if (m.adManager) m.adManager->closeRectan();
        }
        // Ends the text skip whether the menu opened or closed, so the story does not run on
        // unread.
        if (window && window->isSkip()) window->changeSkipFlg();
    }
    if (header && header->notifyParentRank > 0) {
        header->notifyParentRank = 0;
        // Still closing: a press now would dim the buttons for an opening that never comes.
        if (!later_.rankingPop || later_.rankingPop->stat() == 0) {
            if (m.soundMaster) m.soundMaster->playSE("SE_BUTTON");
            header->changeRankingButton(false);
            createRankPop();
            later_.rankingPop->popOpen();
            if (m.adManager) m.adManager->closeRectan();
        }
    }
    if (window) logRequest(*window, parts_.logPop.get());
    // The window and header work without the home buttons, so they come first; everything below
    // needs them.
    if (!home) return;
    // The buttons are off during the departure talk, which ends by itself in the change to the
    // battle scene.
    home->ButtonStart(sceneStat_ != STAT_DEPARTURE);
    // Shared by all the button actions: it cuts off a running floor talk and restarts both idle
    // waits, and hides the skip button where the action leaves the talk for good.
    const auto homeAction = [&](bool hideSkip) {
        endFloorTalk();
        resetIdleCounters();
        if (hideSkip) home->setAnimSkipFlg(false);
    };
    if (home->notifyParentWork > 0) {
        home->notifyParentWork = 0;
        home->mcClose();
        if (parts_.confirmWorkPop) parts_.confirmWorkPop->popOpen();
        homeAction(true);
    }
    if (home->notifyParentBattle > 0) {
        home->notifyParentBattle = 0;
        homeAction(false);
        if (m.saveDataManager->battleTutorialFlg() != 0) {
            // In the battle tutorial the scene changes at once. Otherwise STAT_DEPARTURE plays the
            // leaving talk first, and departureStep makes the change.
            if (m.sceneController) m.sceneController->toScene<BattleScene>();
            m.pro->battleNextIconFlg = 0;
        } else {
            sceneStat_ = STAT_DEPARTURE;
            if (parts_.mainPop) parts_.mainPop->FlgReset();
        }
    }
    if (home->notifyParentShop > 0) {
        home->notifyParentShop = 0;
        home->mcClose();
        if (parts_.facilityUpdateListPop) parts_.facilityUpdateListPop->popOpen(floor);
        changeSceneStat(STAT_SHOP_UPDATE_LIST);
        homeAction(true);
    }
    if (home->notifyParentIngred > 0) {
        home->notifyParentIngred = 0;
        if (parts_.illustratedBook) parts_.illustratedBook->popOpen();
        homeAction(true);
    }
    if (home->notifyParentZukan > 0) {
        home->notifyParentZukan = 0;
        createZukanPop();
        later_.zukanPop->popOpen();
        homeAction(true);
    }
    if (home->notifyParentProfile > 0) {
        home->notifyParentProfile = 0;
        createProfilePop();
        later_.profilePop->popOpen();
        homeAction(true);
    }
    if (home->notifyParentAnimSkip > 0) {
        home->notifyParentAnimSkip = 0;
        // Only marks the talk as skipped; the talk state now running sees the flag in its next
        // step, finishes and clears it.
        talkSkipFlg_ = 1;
        homeAction(true);
    }
    if (home->notifyParentTest > 0) {
        home->notifyParentTest = 0;
        createTestDataPop();
        later_.testDataPop->startPop();
        homeAction(false);
    }
    if (home->notifyParentSkip > 0) {
        home->notifyParentSkip = 0;
        DebugUpGrade();
        homeAction(false);
    }
}

// Works on its arguments and not on the scene's fields. The header's menu button is active only
// while the menu has no pop-up of its own in front, so the menu cannot be closed from under it.
void MainScene::stepMenu(MenuPop* menu, Header* header, ConversationWindow* window) {
    if (!menu) return;
    if (menu->isDisp()) {
        menu->play_loop();
        if (header) header->changeMenuButtonActive(!menu->popActiveFlg);
    }
    if (menu->notifyParentChangeWriteSpeed > 0) {
        if (window) window->changeWriteSpeed();
        menu->notifyParentChangeWriteSpeed = 0;
    }
}

void MainScene::stepLog(LogPop* log) {
    if (!log) return;
    log->play_loop();
    if (log->notifyParentClose > 0) {
        log->popClose();
        log->notifyParentClose = 0;
    }
}

// The log pop-up is opened before it gets its content number. The skip is ended and the request
// cleared even when there is no log to show.
void MainScene::logRequest(ConversationWindow& window, LogPop* log) {
    if (window.notifyParentLog <= 0) return;
    if (log) {
        log->popOpen();
        log->changeContent(window.notifyParentLog);
    }
    if (window.isSkip()) window.changeSkipFlg();
    window.notifyParentLog = 0;
}

// Steps the pop-ups that are shown and handles their reports. True means that one of them holds
// the frame, and play_loop then leaves the floors and the state alone.
bool MainScene::popLoop() {
    Main& m = root();
    Pro& pro = *m.pro;
    // The ad failure notice comes before everything else: while it is shown no other pop-up is
    // stepped, so it must be closed first.
    if (later_.adFailurePop && later_.adFailurePop->isDisp()) {
        later_.adFailurePop->play_loop();
        return true;
    }
    if (later_.tutorialPop) later_.tutorialPop->play_loop();
    stepMenu(parts_.menuPop.get(), parts_.headerMC.get(), parts_.conversationWindowMC.get());
    if (later_.profilePop && later_.profilePop->isDisp()) later_.profilePop->play_loop();
    if (later_.rankingPop && later_.rankingPop->isDisp()) {
        later_.rankingPop->play_loop();
        // The ranking button was dimmed when the list opened and comes back here, once the list
        // reports its closing.
        if (later_.rankingPop->closeFlg != 0) {
            later_.rankingPop->closeFlg = 0;
            if (parts_.headerMC) parts_.headerMC->changeRankingButton(true);
            if (shouldReShowRectanAd() && m.adManager) m.adManager->showRectan();
        }
    }
    stepLog(parts_.logPop.get());
    if (parts_.reviewPop) parts_.reviewPop->play_loop();
    if (parts_.confirmWorkPop && parts_.confirmWorkPop->isDisp()) {
        parts_.confirmWorkPop->play_loop();
        confirmWorkReports();
    }
    if (parts_.talkcharaPop) {
        parts_.talkcharaPop->play_loop();
        // While a character stands on the stage the home buttons are kept closed, in each frame,
        // since other steps may have opened them.
        if (parts_.talkcharaPop->isDisp() && parts_.homeButtonAll) parts_.homeButtonAll->mcClose();
    }
    if (parts_.illustratedBook && parts_.illustratedBook->isDisp()) {
        parts_.illustratedBook->play_loop();
        // The detail pop-ups form a chain: a chosen item opens the ingredient details, an enemy or
        // dish chosen there opens the wide detail view, and a dish chosen in that opens the
        // cooking detail, each raised above the one before when needed.
        if (pro.selectItemNo > 0 && parts_.ingredientDetailsPop) parts_.ingredientDetailsPop->popOpen();
    }
    if (parts_.ingredientDetailsPop && parts_.ingredientDetailsPop->isDisp()) {
        parts_.ingredientDetailsPop->play_loop();
        if ((pro.selectEnemyNo > 0 || pro.selectCooking > 0) && parts_.detailAllPop) {
            moveJustAbove(*this, parts_.detailAllPop, parts_.ingredientDetailsPop);
            parts_.detailAllPop->popOpen();
        }
    }
    if (parts_.detailAllPop && parts_.detailAllPop->isDisp()) {
        parts_.detailAllPop->play_loop();
        if (parts_.detailAllPop->itemNo != 0) {
            createCookingDetailPop();
            later_.cookingDetailPop->SetCookingNo(parts_.detailAllPop->itemNo);
            moveJustAbove(*this, later_.cookingDetailPop, parts_.detailAllPop);
            later_.cookingDetailPop->popOpen();
            parts_.detailAllPop->itemNo = 0;
        }
    }
    if (later_.zukanPop && later_.zukanPop->isDisp()) {
        later_.zukanPop->play_loop();
        zukanReports();
    }
    if (later_.cookingDetailPop) {
        if (later_.cookingDetailPop->isDisp()) later_.cookingDetailPop->play_loop();
        // Raised in each frame while the new-dish announcement is up, so that the dish details
        // stay readable above it.
        if (parts_.newFoodPop && parts_.newFoodPop->isDisp())
            moveJustAbove(*this, later_.cookingDetailPop, parts_.newFoodPop);
    }
    if (later_.personDetailPop && later_.personDetailPop->isDisp()) later_.personDetailPop->play_loop();
    if (later_.houchiBonusPop && later_.houchiBonusPop->isDisp()) {
        later_.houchiBonusPop->play_loop();
        houchiBonusReports();
        // Returns early, so the pop-ups below this point, the test data one among them, are not
        // stepped while the bonus is shown.
        return true;
    }
    if (later_.testDataPop) {
        if (later_.testDataPop->isDisp()) {
            later_.testDataPop->play_loop();
            if ((later_.testDataPop->buttonFlg & TestDataPop::BIT_CLOSE) != 0) later_.testDataPop->closePop();
            else if ((later_.testDataPop->buttonFlg & TestDataPop::BIT_COPY) != 0) later_.testDataPop->copyTestDataText();
            later_.testDataPop->buttonFlg = 0;
        } else {
            // Once closed, the test pop-up is taken down for good. Emptying the field first means
            // that the next press of the test button builds a new one.
            auto pop = std::exchange(later_.testDataPop, nullptr);
            Tutility::_stopAllMovieClips(*pop);
            pop->setVisible(false);
            pop->_delete();
            pop->removeFromParent();
        }
    }
    const auto shown = [](const auto& pop) { return pop && pop->isDisp(); };
    // The tutorial, the picture book, the ranking and the other late pop-ups are asked for in
    // ActivePopALL. The ingredient and wide detail views are not tested themselves.
    if (shown(parts_.logPop) || shown(parts_.reviewPop) || shown(parts_.menuPop) || shown(parts_.illustratedBook) ||
        shown(parts_.confirmWorkPop))
        return true;
    if (shown(later_.testDataPop)) return true;
    return ActivePopALL();
}

// Handles the reports of the work screen. Start leads to STAT_OPEN_SHOP, where openShopStep waits
// for the cut-in opened here before business begins.
void MainScene::confirmWorkReports() {
    Main& m = root();
    ConfirmWorkPop& work = *parts_.confirmWorkPop;
    if (work.notifyParentClose > 0) {
        work.popClose();
        if (parts_.homeButtonAll) parts_.homeButtonAll->mcOpen();
        work.notifyParentClose = 0;
    }
    if (work.notifyParentStart > 0) {
        changeSceneStat(STAT_OPEN_SHOP);
        work.popClose();
        if (parts_.homeButtonAll) parts_.homeButtonAll->mcClose();
        work.notifyParentStart = 0;
        if (parts_.cutInPop) parts_.cutInPop->popOpen("OPEN_CUT_IN");
        if (m.soundMaster) m.soundMaster->playFadeBGM("BGM_EIGYO");
        if (parts_.mainPop) parts_.mainPop->nekoAnimChange();
    }
    if (work.notifyParentCookingNo != 0) {
        createCookingDetailPop();
        later_.cookingDetailPop->SetCookingNo(work.notifyParentCookingNo);
        later_.cookingDetailPop->popOpen();
        work.notifyParentCookingNo = 0;
    }
    // The dish details are opened from this screen, so they are kept directly above it for as long
    // as they are shown.
    if (later_.cookingDetailPop && later_.cookingDetailPop->isDisp())
        moveJustAbove(*this, later_.cookingDetailPop, parts_.confirmWorkPop);
    if (work.notifyParentAdFailure != 0) {
        work.notifyParentAdFailure = 0;
        showAdFailurePop();
    }
}

void MainScene::zukanReports() {
    Main& m = root();
    PicturebooklistPop& zukan = *later_.zukanPop;
    if (zukan.isOpenCookingDetail()) {
        // Each request is cleared before its pop-up opens, so that one choice opens it once and
        // not in each frame.
        zukan.resetCookingDetail();
        createCookingDetailPop();
        later_.cookingDetailPop->SetCookingNo(m.pro->ZukanCookingNo);
        later_.cookingDetailPop->popOpen();
    }
    if (zukan.isOpenEnemyDetail()) {
        zukan.resetEnamyDetail();
        moveJustAbove(*this, parts_.detailAllPop, later_.zukanPop);
        if (parts_.detailAllPop) parts_.detailAllPop->popOpen();
    }
    // The replay is pushed on top and does not replace this scene, which waits below in _taiki and
    // comes back through _fukki.
    if (m.pro->testScenarioNo > 0 && m.sceneController) m.sceneController->addScene<ReplayScene>();
    if (zukan.isOpenPersonDetail()) {
        zukan.resetOpenPersonDetail();
        createPersonDetailPop();
        later_.personDetailPop->popOpen();
    }
}

void MainScene::houchiBonusReports() {
    Main& m = root();
    HouchiBonusPop& bonus = *later_.houchiBonusPop;
    if (bonus.notifyParentClose > 0) {
        bonus.popClose();
        bonus.notifyParentClose = 0;
        if (parts_.headerMC) parts_.headerMC->changeMenuButtonActive(true);
        // New dishes that enterFromTitle held back for the bonus are announced now. The homecoming
        // talk and its fade are left out, and the state goes straight to STAT_NEW_FOOD.
        if (parts_.newFoodPop && parts_.newFoodPop->newFoodNumMax > 0) {
            parts_.newFoodPop->popOpen();
            if (parts_.homeButtonAll) parts_.homeButtonAll->mcOpen();
            sceneStat_ = STAT_NEW_FOOD;
            if (m.soundMaster) m.soundMaster->playBGM("BGM_DAY_LOOP");
        }
        m.saveDataManager->chudanTime();
    }
    if (bonus.notifyParentAdFailure != 0) {
        bonus.notifyParentAdFailure = 0;
        showAdFailurePop();
    }
}

bool MainScene::ActivePopALL() const {
    const auto shown = [](const auto& pop) { return pop && pop->isDisp(); };
    return shown(later_.tutorialPop) || shown(later_.zukanPop) || shown(later_.cookingDetailPop) ||
           shown(later_.personDetailPop) || shown(later_.testDataPop) || shown(later_.rankingPop) ||
           shown(later_.profilePop) || shown(later_.houchiBonusPop);
}

// The rectangle ad belongs to the new-dish announcement. It comes back only if that is shown and
// the dish details have been opened at least once and are closed now.
bool MainScene::shouldReShowRectanAd() const {
    return parts_.newFoodPop && parts_.newFoodPop->isDisp() && later_.cookingDetailPop &&
           !later_.cookingDetailPop->isDisp();
}

} // namespace game

// --- the day cycle -------------------------------------------------------------------------

namespace game {

void MainScene::homeStep() {
    Main& m = root();
    SaveDataManager& save = *m.saveDataManager;
    // The saved flag is set together with the opening, so the later frames of the same day do not
    // ask for a review again.
    if (save.dayCount() == Pro::reviewDayNum && save.getReviewFlg() == 0) {
        if (parts_.reviewPop) parts_.reviewPop->popOpen();
        save.setReviewFlg(1);
    }
    if (save.ReFacilityTutorialFlg() != 0 || save.MainTutorialFlg() != 0) {
        if (parts_.homeButtonAll) parts_.homeButtonAll->tutorialVisible(true);
    } else if (tutorialPopDispFlg_ == 1) {
        // tutorialPopDispFlg_ is set by resultStep at the end of the first day. It is cleared
        // here, so the explanation opens once, at the first quiet home frame after the tutorial.
        createTutorialPop();
        later_.tutorialPop->popOpen();
        tutorialPopDispFlg_ = 0;
    }
    // The first bonus day gets its own explanation page. The condition is the visible effect, so
    // KansyaEffect must already have run for the day.
    if (parts_.kansyaEffectMC && parts_.kansyaEffectMC->visible() && save.tutokansyaFlg() != 0) {
        createTutorialPop();
        later_.tutorialPop->popOpen(1);
        save.setTutokansyaFlg(0);
    }
    if (parts_.homeButtonAll) {
        if (parts_.confirmWorkPop && parts_.confirmWorkPop->isDisp()) parts_.homeButtonAll->mcClose();
        else parts_.homeButtonAll->mcOpen();
        parts_.homeButtonAll->play_loop();
    }
}

// Steps an open cut-in. It still returns true in the frame that closes it, so the caller goes on
// one frame later, when isDisp is false.
bool MainScene::cutInPlaying() {
    MainCutInPop* cutIn = parts_.cutInPop.get();
    if (!cutIn || !cutIn->isDisp()) return false;
    cutIn->play_loop();
    if (cutIn->notifyParentAnimEnd() > 0) {
        cutIn->popClose();
        cutIn->setNotifyParentAnimEnd(0);
    }
    return true;
}

void MainScene::openShopStep() {
    if (cutInPlaying()) return;
    if (parts_.mainUIPop) parts_.mainUIPop->popOpen();
    if (parts_.mainPop) parts_.mainPop->startInit();
    if (parts_.headerMC) parts_.headerMC->setStattypeChange("START_OPEN");
    changeSceneStat(STAT_BUSINESS);
}

// One frame of business: the floor's numbers go to the overlay, both are stepped, and then their
// reports are passed across, since the two do not call each other.
void MainScene::businessStep() {
    MainPop* pop = parts_.mainPop.get();
    MainUIPop* ui = parts_.mainUIPop.get();
    if (!pop || !ui) return;
    pop->nekoAnim_Loop();
    // Filled in before the overlay's step, which therefore draws the values of the floor pop-up's
    // last frame.
    ui->ActiveFloor = floor;
    ui->bonusTutorialFlg = pop->notifyParentTutorial();
    ui->closeShopTutorialFlg = pop->notifyParentTutorial2();
    ui->setNum(pop->time, pop->magnification);
    ui->mainPop_X = pop->x();
    ui->mainPop_Y = pop->y();
    ui->play_loop();
    // While the floor explanation is visible the floors are not stepped, so the business clock and
    // the guests wait for the player.
    if (ui->floorTutorial && ui->floorTutorial->visible()) return;
    pop->ActiveFloor = floor;
    pop->play_loop();
    if (ui->notifyParentSpeed > 0) {
        pop->gameSpeedChange();
        ui->notifyParentSpeed = 0;
    }
    if (ui->notifyParentBours > 0) {
        jumpToFloor(ui->notifyParentBours);
        ui->notifyParentBours = 0;
    }
    if (ui->notifyParentFloorClose > 0) {
        jumpToFloor(1);
        ui->notifyParentFloorClose = 0;
    }
    if (pop->notifyParentSkipButton() > 0) {
        ui->jumpButtonActive();
        pop->setNotifyParentSkipButton(0);
    }
    if (pop->notifyParentTimeUp() > 0) {
        // SubPreparation looks for a side story that has come due and loads its script. Here the
        // answer goes to the time-up animation; the step to the story is taken below, when the
        // pop-up reports the end.
        const bool story = SubPreparation();
        ui->timeUpAnimPlay(story, pop->timeUpflg);
    } else {
        ui->timeUpAnimStop();
    }
    if (pop->notifyParentBours() > 0) {
        if (SubPreparation()) {
            floor = 1;
            jumpToFloor(1);
            // With a story due, the result has to wait: the fade leads through the title banner to
            // the story, and fadeWhenClear starts the closing cut-in after it.
            startStatBlackFade();
            pop->setNotifyParentTimeUp(0);
        } else {
            closeCutInStart();
            pop->setNotifyParentTimeUp(0);
        }
        pop->setNotifyParentBours(0);
    }
}

// Reached directly when no side story is due, or from fadeWhenClear after one. Either way
// closeShopStep follows when the cut-in has ended.
void MainScene::closeCutInStart() {
    Main& m = root();
    if (parts_.cutInPop) parts_.cutInPop->popOpen("CLOSE_CUT_IN");
    changeSceneStat(STAT_CLOSE_SHOP);
    if (m.soundMaster) {
        m.soundMaster->stopFadeBGM();
        m.soundMaster->playSE("SE_NIGHT_JINGLE");
    }
    if (parts_.headerMC) parts_.headerMC->setStattypeChange("START_CLOSE");
}

void MainScene::closeShopStep() {
    Main& m = root();
    if (cutInPlaying()) return;
    if (parts_.mainResultPop) parts_.mainResultPop->popOpen();
    if (parts_.adDummy) parts_.adDummy->setVisible(false);
    if (m.adManager) m.adManager->closeFooter();
    if (parts_.mainPop) parts_.mainPop->popClose();
    if (parts_.mainUIPop) parts_.mainUIPop->popClose();
    if (m.soundMaster) m.soundMaster->playFadeBGM("BGM_RESULT");
    changeSceneStat(STAT_RESULT);
}

// The next button can lead three ways: the first day of the tutorial goes to episode 3, a due main
// story to its fade, and a normal day to the ad or the next-day cut-in.
void MainScene::resultStep() {
    Main& m = root();
    SaveDataManager& save = *m.saveDataManager;
    MainResultPop* result = parts_.mainResultPop.get();
    if (!result) return;
    result->play_loop();
    if (result->notifyParentTutorial > 0) {
        result->notifyParentTutorial = 0;
        if (m.dataTable) m.dataTable->loadSaveData();
        if (parts_.headerMC) {
            parts_.headerMC->rankingUpdate();
            parts_.headerMC->RankingVisible(true);
        }
    }
    if (result->headerFlg > 0) {
        if (parts_.headerMC) parts_.headerMC->rankingUpdate();
        result->headerFlg = 0;
    }
    if (result->notifyParentNext > 0) {
        createProfilePop();
        later_.profilePop->ProfileUpdateData();
        if (save.MainTutorialFlg() != 0) {
            SysUtil::sendStageClearEvent(0);
            SysUtil::sendStageStartEvent(1);
            if (parts_.statFadeMC) {
                // Any fade still on the screen is cleared first, so that the tutorial fade below
                // starts from a clean clip.
                parts_.statFadeMC->setVisible(false);
                parts_.statFadeMC->setAlpha(1);
            }
            blackFadeFlg_ = 0;
            // Ends the whole tutorial in the save: the entry branches of _start for the main and
            // facility tutorials no longer apply, and the idle talks begin.
            save.setMainTutorialFlg(0);
            save.setTutorialFlg(0);
            save.setReFacilityTutorialFlg(0);
            if (parts_.homeButtonAll) parts_.homeButtonAll->tutorialVisible(false);
            tutorialPopDispFlg_ = 1;
            placeUnder(parts_.statFadeMC, parts_.beginFadeMC);
            startOpStatBlackFade();
            // The flag setters above reload the saved lists, so the grant is written at once.
            save.SetcookingCnt(NewFoodPop::UNLISTED_DISH, 1);
            save.saveCookingCnt(NewFoodPop::UNLISTED_DISH);
            Debug::loggingPlayData();
            // notifyParentNext stays set. The state has already left STAT_RESULT, and opFadeStep
            // clears it when it closes the result behind the black screen.
            return;
        }
        Debug::loggingPlayData();
        if (MainPreparation()) {
            // The result stays open while the screen darkens, and fadeFullBlack closes it and
            // clears its report once nothing can be seen.
            startStatBlackFade();
        } else {
            if (m.adManager && m.adManager->isReadyInterstitial()) {
                changeSceneStat(STAT_INTERSTITIAL_START);
            } else {
                if (parts_.cutInPop) parts_.cutInPop->popOpen("DAY_CUT_IN");
                changeSceneStat(STAT_DAY_CUT_IN);
                if (m.soundMaster) m.soundMaster->playSE("SE_NEXT_DAY");
            }
            if (m.soundMaster) m.soundMaster->stopFadeBGM();
            result->popClose();
            result->notifyParentNext = 0;
        }
    }
    if (result->notifyParentAdFailure > 0) {
        result->notifyParentAdFailure = 0;
        showAdFailurePop();
    }
}

void MainScene::interstitialEndStep() {
    Main& m = root();
    if (m.sceneController && m.sceneController->loading) {
        const auto& curtain = *m.sceneController->loading;
        // Waits while the loading curtain is up and has not faded out, so that the day cut-in and
        // its sound do not start behind it.
        if (curtain.isShown() && !curtain.isFinishedFadeOut()) return;
    }
    if (parts_.cutInPop) parts_.cutInPop->popOpen("DAY_CUT_IN");
    if (m.soundMaster) m.soundMaster->playSE("SE_NEXT_DAY");
    changeSceneStat(STAT_DAY_CUT_IN);
}

void MainScene::dayCutInStep() {
    MainCutInPop* cutIn = parts_.cutInPop.get();
    if (!cutIn) return;
    cutIn->play_loop();
    if (cutIn->notifyParentAnimEnd() > 0) nextDay();
}

// Sets up the new day at the end of the cut-in, whether it came from the result directly or over a
// black screen after a story.
void MainScene::nextDay() {
    Main& m = root();
    // After a story the cut-in has played over a black clip that no fade step cleared. It is
    // hidden here, its alpha goes back to 1 for the next fade, and it returns to its usual place
    // below the white clip.
    if (parts_.statFadeMC && parts_.statFadeMC->visible()) {
        parts_.statFadeMC->setVisible(false);
        parts_.statFadeMC->setAlpha(1);
        blackFadeFlg_ = 0;
        placeUnder(parts_.statFadeMC, parts_.beginFadeMC);
    }
    if (parts_.headerMC) {
        parts_.headerMC->dayCountUpdate();
        parts_.headerMC->rankingUpdate();
    }
    if (parts_.mainPop) parts_.mainPop->nekoAnimChange();
    if (parts_.cutInPop) {
        parts_.cutInPop->popClose();
        parts_.cutInPop->setNotifyParentAnimEnd(0);
    }
    // The day number has changed, so the effect and the price factor are worked out again.
    KansyaEffect();
    if (parts_.adDummy) parts_.adDummy->setVisible(true);
    changeSceneStat(STAT_DAY_SATRT);
    if (parts_.mainPop) {
        parts_.mainPop->FlgReset();
        parts_.mainPop->daySetScenario();
    }
    floor = 1;
    jumpToFloor(1);
    if (m.soundMaster) m.soundMaster->playFadeBGM("BGM_DAY_LOOP");
    if (parts_.headerMC) parts_.headerMC->setStattypeChange("START_PREPARATION");
}

// The morning talk leaves the home buttons usable. It ends when the talk has no more steps or the
// skip button has set talkSkipFlg_.
void MainScene::dayStartStep() {
    HomeButtonAllMC* home = parts_.homeButtonAll.get();
    if (home) {
        home->mcOpen();
        home->play_loop();
        home->setAnimSkipFlg(true);
    }
    resetIdleCounters();
    const bool going = parts_.mainPop && parts_.mainPop->DayPlay_Loop();
    if (going && talkSkipFlg_ != 1) return;
    if (home) home->setAnimSkipFlg(false);
    // Cleared after use; left at 1, it would cut off the next talk at its first step.
    talkSkipFlg_ = 0;
    changeSceneStat(STAT_MAIN);
}

// The leaving talk takes place on floor 1, so the page is sent there in each frame. When the talk
// ends or is skipped, the battle scene replaces this one.
void MainScene::departureStep() {
    Main& m = root();
    HomeButtonAllMC* home = parts_.homeButtonAll.get();
    if (home) {
        home->play_loop();
        home->setAnimSkipFlg(true);
    }
    jumpToFloor(1);
    setMainPopInput(false);
    resetIdleCounters();
    bool going = false;
    if (parts_.mainPop) {
        parts_.mainPop->departSetScenario();
        going = parts_.mainPop->departPlay_Loop();
    }
    if (going && talkSkipFlg_ != 1) return;
    talkSkipFlg_ = 0;
    if (m.sceneController) m.sceneController->toScene<BattleScene>();
    m.pro->battleNextIconFlg = 0;
    if (home) home->setAnimSkipFlg(false);
}

void MainScene::homeStep14() {
    HomeButtonAllMC* home = parts_.homeButtonAll.get();
    if (home) home->play_loop();
    jumpToFloor(1);
    setMainPopInput(false);
    if (home) home->setAnimSkipFlg(true);
    resetIdleCounters();
    const bool going = parts_.mainPop && parts_.mainPop->homePlay_Loop();
    if (going && talkSkipFlg_ != 1) return;
    talkSkipFlg_ = 0;
    const bool newFoods = parts_.newFoodPop && parts_.newFoodPop->newFoodNumMax > 0;
    // With new dishes the fade is started while the state is still STAT_HOME, because the fade
    // code picks the new-dish script by that starting state. The direct change to STAT_MAIN is
    // therefore left for the other case.
    if (newFoods) {
        if (parts_.mainPop) parts_.mainPop->talkSkip();
        startStatBlackFade();
    } else {
        setMainPopInput(true);
    }
    if (home) home->setAnimSkipFlg(false);
    if (!newFoods) sceneStat_ = STAT_MAIN;
}

// The short homecoming has no new-dish branch and leaves straight for STAT_MAIN.
void MainScene::homeShortStep() {
    HomeButtonAllMC* home = parts_.homeButtonAll.get();
    if (home) {
        home->play_loop();
        home->setAnimSkipFlg(true);
    }
    jumpToFloor(1);
    resetIdleCounters();
    const bool going = parts_.mainPop && parts_.mainPop->homeShortPlay_Loop();
    if (going && talkSkipFlg_ != 1) return;
    talkSkipFlg_ = 0;
    if (home) home->setAnimSkipFlg(false);
    sceneStat_ = STAT_MAIN;
}

void MainScene::newFoodStep() {
    Main& m = root();
    if (parts_.homeButtonAll) parts_.homeButtonAll->play_loop();
    NewFoodPop* newFood = parts_.newFoodPop.get();
    if (!newFood) return;
    if (newFood->isDisp()) {
        newFood->play_loop();
        if (newFood->zukanNumber != 0) {
            // The ad is taken away while the dish details are open and asked for again below when
            // they have closed.
            newFood->RectanClose();
            createCookingDetailPop();
            later_.cookingDetailPop->SetCookingNo(newFood->zukanNumber);
            later_.cookingDetailPop->popOpen();
            newFood->zukanNumber = 0;
        }
        if (later_.cookingDetailPop && !later_.cookingDetailPop->isDisp()) newFood->RectanOpen();
        return;
    }
    // Once the announcement is closed, a pending episode 2 goes first; its story ends in a fade
    // that leads to STAT_MAIN.
    if (m.saveDataManager->Ep02Flg() != 0) {
        ep02Preparation();
        if (parts_.conversationWindowMC) parts_.conversationWindowMC->writeStart();
        conversationNext();
        if (parts_.footerMC) parts_.footerMC->setVisible(true);
        sceneStat_ = STAT_EPISODE_2;
        return;
    }
    if (m.adManager) m.adManager->closeRectan();
    // The interrupted-story prompt opened at entry waits under the announcement: answer it next.
    sceneStat_ = later_.tyudanPop && later_.tyudanPop->isDisp() ? STAT_SCENARIOTYUDAN : STAT_MAIN;
    // Input on the floors was switched off for the homecoming talk and on the home buttons by the
    // clearing fade, so both are given back here.
    setMainPopInput(true);
    Tutility::toEnabled(parts_.homeButtonAll, true);
}

// While the list is open it leads the view: the page follows the list's active floor, and a chosen
// upgrade opens the check on top. The rest runs once the list has been closed.
void MainScene::shopUpdateListStep() {
    Main& m = root();
    SaveDataManager& save = *m.saveDataManager;
    ReFacilityPop* list = parts_.facilityUpdateListPop.get();
    if (!list) return;
    if (list->isDisp()) {
        list->play_loop();
        jumpToFloor(list->activeFloor);
        if (m.pro->updateObjectNumber != 0 && parts_.updateCheckPop) {
            parts_.updateCheckPop->popOpen();
            parts_.updateCheckPop->setData(m.pro->updateObjectNumber);
            list->play_loop();
            placeOver(parts_.updateCheckPop, parts_.adDummy);
            changeSceneStat(STAT_SHOP_UPDATE_CHECK);
        }
        return;
    }
    // Closing the list ends the facility tutorial and starts the main one; homeStep shows the
    // tutorial buttons for either flag.
    if (save.ReFacilityTutorialFlg() != 0) {
        save.setReFacilityTutorialFlg(0);
        save.setMainTutorialFlg(1);
        list->tutorialType = 0;
    }
    if (parts_.homeButtonAll) parts_.homeButtonAll->mcOpen();
    // The list may leave the view on a locked floor. It then goes back to the highest open one:
    // with floors 1 to 3 open and floor 4 in view, the loop ends with 3.
    if (save.getFloorStat(floor) == 0) {
        std::int32_t highest = 1;
        for (std::int32_t f = 1; f <= Pro::FLOOR_MAX; ++f) {
            if (save.getFloorStat(f) != 0) highest = f;
        }
        floor = highest;
        jumpToFloor(floor);
    }
    changeSceneStat(STAT_MAIN);
}

// Waits for the player's answer. Closing returns to the list, buying plays the upgrade cut-in, and
// RELEASE_LOOK stays in this state with fresh data.
void MainScene::shopUpdateCheckStep() {
    Main& m = root();
    UpdateCheckPop* check = parts_.updateCheckPop.get();
    if (!check) return;
    if (!check->isDisp()) {
        if (parts_.facilityUpdateListPop) parts_.facilityUpdateListPop->tutorialClose();
        changeSceneStat(STAT_SHOP_UPDATE_LIST);
        return;
    }
    check->play_loop();
    if (check->notifyParentRelease == UpdateCheckPop::RELEASE_BUY) {
        // Cleared before the animation starts, so that the same purchase is not handled again when
        // the state returns here.
        check->notifyParentRelease = 0;
        if (parts_.shopUpdateAnimMC) parts_.shopUpdateAnimMC->popOpen();
        if (m.adManager) m.adManager->closeFooter();
        changeSceneStat(STAT_SHOP_UPDATE_CUT_IN);
    } else if (check->notifyParentRelease == UpdateCheckPop::RELEASE_LOOK) {
        check->notifyParentRelease = 0;
        if (m.adManager) m.adManager->showFooter();
        check->setData(m.pro->updateObjectNumber, true);
        if (parts_.mainPop) parts_.mainPop->upgradeShopImage();
        if (parts_.facilityUpdateListPop) parts_.facilityUpdateListPop->updateData();
    }
}

void MainScene::shopUpdateCutInStep() {
    Main& m = root();
    ShopUpdateAnimMC* anim = parts_.shopUpdateAnimMC.get();
    if (!anim) return;
    if (anim->isDisp()) {
        anim->play_loop();
        return;
    }
    if (m.adManager) m.adManager->showFooter();
    // upgradeFlg decides what follows the animation: the result pop-up, or straight back to the
    // check with the floor pictures and the list brought up to date.
    if (anim->upgradeFlg) {
        if (parts_.updateResultPop) parts_.updateResultPop->popOpen();
        changeSceneStat(STAT_SHOP_UPDATE_RESULT);
        if (parts_.updateCheckPop && parts_.updateResultPop)
            setChildIndex(parts_.updateCheckPop.get(), getChildIndex(parts_.updateResultPop.get()));
        return;
    }
    if (parts_.updateCheckPop) parts_.updateCheckPop->setData(m.pro->updateObjectNumber, true);
    if (parts_.mainPop) parts_.mainPop->upgradeShopImage();
    if (parts_.facilityUpdateListPop) parts_.facilityUpdateListPop->updateData();
    changeSceneStat(STAT_SHOP_UPDATE_CHECK);
}

void MainScene::shopUpdateResultStep() {
    Main& m = root();
    UpdateResultPop* result = parts_.updateResultPop.get();
    if (!result) return;
    if (result->isDisp()) {
        result->play_loop();
        return;
    }
    if (parts_.updateCheckPop) parts_.updateCheckPop->setData(m.pro->updateObjectNumber);
    // The pictures and the list are refreshed after the result has closed, so both show the
    // upgraded floor when the check is in view again.
    if (parts_.mainPop) parts_.mainPop->upgradeShopImage();
    if (parts_.facilityUpdateListPop) parts_.facilityUpdateListPop->updateData();
    if (parts_.saveIconMC) parts_.saveIconMC->playFrom(1);
    if (parts_.updateCheckPop && parts_.adDummy)
        setChildIndex(parts_.updateCheckPop.get(), getChildIndex(parts_.adDummy.get()));
    placeOver(parts_.saveIconMC, parts_.updateCheckPop);
    changeSceneStat(STAT_SHOP_UPDATE_CHECK);
}

} // namespace game

// --- stories, fades and the ending ---------------------------------------------------------
//
// A fade darkens (or whitens) in steps of 0.05, holds, clears in steps of 0.05 and waits; the
// state that started it, kept in oldSceneStat, chooses the follow-ups of each phase.

namespace game {

// Remembers a single earlier state, so two calls in a row lose the first one. Steps that must keep
// the starting state write sceneStat_ directly.
void MainScene::changeSceneStat(std::int32_t next) {
    oldSceneStat_ = sceneStat_;
    sceneStat_ = next;
}

// Must be called while sceneStat_ is still the state that asks for the fade, because
// changeSceneStat stores it as the origin that later picks the script, the pop-ups and the next
// state.
void MainScene::startFade(bool black, std::int32_t state) {
    fadeBlack_ = black;
    changeSceneStat(state);
    startFadeClip(fadeClip(), fadeAlpha_);
    (black ? blackFadeFlg_ : whiteFadeFlg_) = 1;
}

void MainScene::startStatBlackFade() { startFade(true, STAT_FADE_IN); }
void MainScene::startStatWhiteFade() { startFade(false, STAT_FADE_IN); }
void MainScene::startOpStatBlackFade() { startFade(true, STAT_OP_FADE_IN); }
void MainScene::startOpStatWhiteFade() { startFade(false, STAT_OP_FADE_IN); }

namespace {

// From 0 to 1 takes 20 steps, one per frame, which is a little under a second at 24 frames.
constexpr double kFadeStep = 0.05;
// Twenty steps of 0.05 reach 1 and 0 only up to rounding.
constexpr double kFadeSlack = 1e-9;

} // namespace

// The black fade uses the stat clip and the white one the begin clip, so fadeBlack_ must not
// change while a fade is running.
rt::Clip* MainScene::fadeClip() const {
    return (fadeBlack_ ? parts_.statFadeMC : parts_.beginFadeMC).get();
}

void MainScene::startFadeClip(rt::Clip* clip, double& alpha) {
    // The counter is reset even without a clip, so a fade with a missing clip still runs through
    // its phases and the state does not hang.
    alpha = 0;
    if (!clip) return;
    clip->setVisible(true);
    clip->setAlpha(0);
}

bool MainScene::stepFadeIn(rt::Clip* clip, double& alpha) {
    alpha = std::min(1.0, alpha + kFadeStep);
    // Adding 0.05 twenty times can end just below 1, for instance at 0.9999999999999999. Without
    // the slack the fade would need one frame more.
    if (alpha >= 1 - kFadeSlack) alpha = 1;
    if (clip) clip->setAlpha(alpha);
    return alpha >= 1;
}

bool MainScene::stepFadeOut(rt::Clip* clip, double& alpha) {
    alpha = std::max(0.0, alpha - kFadeStep);
    if (alpha <= kFadeSlack) alpha = 0;
    if (alpha > 0) {
        if (clip) clip->setAlpha(alpha);
        return false;
    }
    if (clip) {
        // A cleared clip is hidden and then set back to full alpha, so it is out of sight and
        // ready for reuse.
        clip->setVisible(false);
        clip->setAlpha(1);
    }
    alpha = 1;
    return true;
}

bool MainScene::fadeInTick() { return stepFadeIn(fadeClip(), fadeAlpha_); }

bool MainScene::fadeOutTick() {
    // The home buttons take no input while the screen clears. The black tutorial fade gives it
    // back at its end, and newFoodStep does so after the announcement.
    Tutility::toEnabled(parts_.homeButtonAll, false);
    return stepFadeOut(fadeClip(), fadeAlpha_);
}

// Steps a story fade through darkening, hold, clearing and wait. The hooks fadeFullBlack,
// fadeAfterHold, fadeWhenClear and fadeAfterWait run for black fades alone, each at the end of one
// phase.
void MainScene::fadeStep() {
    const std::int32_t fps = root().fps;
    switch (sceneStat_) {
    case STAT_FADE_IN:
        if (!fadeInTick()) return;
        if (fadeBlack_) fadeFullBlack();
        sceneDelayCnt_ = 0;
        // Written directly and not through changeSceneStat, which would replace the starting state
        // that the later phases still need.
        sceneStat_ = STAT_FADE_DELAY;
        return;
    case STAT_FADE_DELAY:
        ++sceneDelayCnt_;
        // With fps 24 the black screen holds for 12 frames and the white one for 120, which is
        // five seconds.
        if (sceneDelayCnt_ < (fadeBlack_ ? fps / 2 : fps * 5)) return;
        sceneStat_ = STAT_FADE_OUT;
        // Runs after the change to STAT_FADE_OUT, so a hook that chooses another state, such as
        // the day cut-in, has the last word and the clearing is left out.
        if (fadeBlack_) fadeAfterHold();
        else if (parts_.mainPop) parts_.mainPop->setVisible(true);
        return;
    case STAT_FADE_OUT:
        if (!fadeOutTick()) return;
        sceneDelayCnt_ = 0;
        sceneStat_ = STAT_FADE_AFTER_DELAY;
        if (fadeBlack_) fadeWhenClear();
        return;
    case STAT_FADE_AFTER_DELAY:
        ++sceneDelayCnt_;
        if (sceneDelayCnt_ < fps / 2) return;
        if (!fadeBlack_) {
            whiteFadeFlg_ = 0;
            // A white fade goes back to the state that started it.
            changeSceneStat(oldSceneStat_);
            return;
        }
        blackFadeFlg_ = 0;
        fadeAfterWait();
        return;
    default: return;
    }
}

// Tells a fade that closes a finished story from one that opens a story. storyEnded sets the flag
// right after starting the fade.
bool MainScene::fadeEndsStory() const {
    return oldSceneStat_ == STAT_SCENARIO && player_.scenarioEndFlg == 1;
}

// Runs at the moment the screen is fully dark, when pop-ups can vanish and backgrounds change
// unseen.
void MainScene::fadeFullBlack() {
    const std::int32_t from = oldSceneStat_;
    if (from == STAT_EPISODE_1 && parts_.headerMC) parts_.headerMC->setVisible(true);
    if (from == STAT_RESULT && parts_.mainResultPop) {
        parts_.mainResultPop->popClose();
        parts_.mainResultPop->notifyParentNext = 0;
    }
    if (player_.talkshophaikeiFlg == 1) {
        if (parts_.talkcharaPop) parts_.talkcharaPop->outsidehaikei(true);
        player_.talkshophaikeiFlg = 0;
    }
    // Story 8 needs the standing characters and the outside background in place before its first
    // line; the flag test keeps this from happening again in the fade that ends it.
    if (root().pro->scenarioNo == 8 && player_.scenarioEndFlg == 0 && parts_.talkcharaPop) {
        parts_.talkcharaPop->popOpen();
        parts_.talkcharaPop->outsidehaikei(true);
    }
}

// Starts the next day on top of the black screen. The fade clip goes below the cut-in and is left
// dark, and nextDay removes it when the cut-in is over.
void MainScene::dayCutInOverFade() {
    Main& m = root();
    placeUnder(parts_.statFadeMC, parts_.cutInPop);
    if (parts_.cutInPop) parts_.cutInPop->popOpen("DAY_CUT_IN");
    changeSceneStat(STAT_DAY_CUT_IN);
    if (m.soundMaster) {
        m.soundMaster->stopFadeBGM();
        m.soundMaster->playSE("SE_NEXT_DAY");
    }
}

// Prepares what will be seen when the screen clears, chosen by the starting state. For a story's
// end, stories 1 to 9 go to the next day, story 10 to the thanks, and any other back to the shop.
void MainScene::fadeAfterHold() {
    Main& m = root();
    const Pro& pro = *m.pro;
    const std::int32_t from = oldSceneStat_;
    const auto showFooterAndAd = [&] {
        if (parts_.footerMC) parts_.footerMC->setVisible(true);
        if (parts_.adDummy) parts_.adDummy->setVisible(true);
    };
    const auto closeBanner = [&] {
        if (later_.titleAnimPop) later_.titleAnimPop->popClose();
        if (parts_.footerMC) parts_.footerMC->setVisible(false);
    };
    if (from == STAT_BUSINESS || from == STAT_RESULT || from == STAT_SCENARIOTYUDAN) {
        if (parts_.mainUIPop) parts_.mainUIPop->popClose();
        if (parts_.mainPop) parts_.mainPop->characterAnimChange(false);
        showFooterAndAd();
    } else if (from == STAT_HOME) {
        // The script has to be loaded before storyStart. Its number is drawn from 1 to 4, so a
        // homecoming with new dishes has four possible talks.
        newfoodPreparation();
        storyStart();
        showFooterAndAd();
    } else if (fadeEndsStory() && pro.scenarioNo >= 1 && pro.scenarioNo <= 9) {
        dayCutInOverFade();
        // Cleared after dayCutInOverFade, because the branch test above reads the flag. The state
        // is STAT_DAY_CUT_IN by now and the remaining fade phases do not run.
        player_.scenarioEndFlg = 0;
        closeBanner();
    } else if (fadeEndsStory() && pro.scenarioNo == 10) {
        createEndingTankPop();
        later_.endingTankPop->popOpen();
        closeBanner();
    } else if (fadeEndsStory()) {
        closeBanner();
    } else if (from == STAT_EPISODE_1) {
        if (parts_.headerMC) parts_.headerMC->setVisible(true);
        if (later_.openingPop) later_.openingPop->setVisible(false);
        if (parts_.mainPop) parts_.mainPop->playerAnim_Loop(false);
    } else if (from == STAT_ENDING_THANK) {
        if (later_.endingTankPop) later_.endingTankPop->popClose();
        // The last story starts behind the black screen once the thanks have closed, so the first
        // thing seen is the story itself.
        EndingNextPreparation();
        if (parts_.mainPop) parts_.mainPop->characterAnimChange(false);
        storyStart();
        showFooterAndAd();
        if (parts_.talkcharaPop) {
            parts_.talkcharaPop->outsidehaikei(true);
            parts_.talkcharaPop->nightFlg(false);
        }
    } else if (from == STAT_ENDING_SCENARIO) {
        createEndingReviewPop();
        later_.endingReviewPop->popOpen();
        if (parts_.footerMC) parts_.footerMC->setVisible(false);
    }
}

// Matters only after a finished story. Story 10 goes to the thanks screen. After a side story,
// when scenarioNo is 0, the interrupted business day goes on with the closing cut-in.
void MainScene::fadeWhenClear() {
    Main& m = root();
    if (!fadeEndsStory()) return;
    if (m.pro->scenarioNo == 10) {
        changeSceneStat(STAT_ENDING_THANK);
        return;
    }
    if (m.pro->scenarioNo >= 1 && m.pro->scenarioNo <= 9) return;
    closeCutInStart();
    if (parts_.mainPop) parts_.mainPop->setNotifyParentTimeUp(0);
    player_.scenarioEndFlg = 0;
}

void MainScene::fadeAfterWait() {
    // Copied first, because changeSceneStat below overwrites oldSceneStat_.
    const std::int32_t from = oldSceneStat_;
    if (from == STAT_BUSINESS || from == STAT_RESULT || from == STAT_SCENARIOTYUDAN) {
        createTitleAnimPop();
        later_.titleAnimPop->popOpen();
        // A direct write is enough here. titleAnimStep then uses changeSceneStat, so the story's
        // earlier state is STAT_TITLE_ANIM and storyEnded does not take it for a homecoming talk.
        sceneStat_ = STAT_TITLE_ANIM;
    } else if (from == STAT_HOME) {
        changeSceneStat(STAT_SCENARIO);
        // changeSceneStat has just stored the fade state. It is set back to STAT_HOME because
        // storyEnded recognises the homecoming talk by it and opens the new-dish announcement
        // instead of saving a story.
        oldSceneStat_ = STAT_HOME;
    } else if (from == STAT_ENDING_THANK) {
        changeSceneStat(STAT_ENDING_SCENARIO);
    } else if (from == STAT_ENDING_SCENARIO) {
        changeSceneStat(STAT_ENDING_RAVIEW);
    } else {
        changeSceneStat(from);
    }
}

// The tutorial's fades have the same four phases as fadeStep but their own hold times and
// follow-ups: opening to episode 1, episode 1 to the battle tutorial, episode 2 to home, result to
// episode 3, and episode 3 to the next day.
void MainScene::opFadeStep() {
    Main& m = root();
    const std::int32_t fps = root().fps;
    const std::int32_t from = oldSceneStat_;
    const bool tutorialEnd = from == STAT_EPISODE_1 || from == STAT_EPISODE_2 || from == STAT_EPISODE_3;
    switch (sceneStat_) {
    case STAT_OP_FADE_IN:
        if (!fadeInTick()) return;
        if (fadeBlack_ && from == STAT_OPENING_1 && later_.openingPop)
            later_.openingPop->advanceOpeningStat(OpeningPop::STAT_OP02_0);
        if (fadeBlack_ && tutorialEnd) {
            if (parts_.homeButtonAll) parts_.homeButtonAll->mcOpen();
            if (parts_.footerMC) parts_.footerMC->setVisible(false);
        }
        sceneDelayCnt_ = 0;
        sceneStat_ = STAT_OP_FADE_DELAY;
        return;
    case STAT_OP_FADE_DELAY:
        ++sceneDelayCnt_;
        if (!fadeBlack_) {
            // With fps 24 the white screen holds for 48 frames, and the floors become visible
            // behind it just before it clears.
            if (sceneDelayCnt_ < fps * 2) return;
            sceneStat_ = STAT_OP_FADE_OUT;
            if (later_.openingPop) later_.openingPop->advanceOpeningStat(OpeningPop::STAT_OP03);
            if (parts_.mainPop) parts_.mainPop->setVisible(true);
            return;
        }
        if (from == STAT_EPISODE_3) {
            // The last tutorial story holds the black for 36 frames at fps 24, multiplied before
            // dividing so that whole numbers lose nothing.
            if (sceneDelayCnt_ < fps * 3 / 2) return;
            dayCutInOverFade();
            if (parts_.mainResultPop) parts_.mainResultPop->notifyParentNext = 0;
            m.pro->battleNextIconFlg = 1;
            return; // the next-day cut-in plays over the black screen
        }
        if (sceneDelayCnt_ < fps / 2) return;
        sceneStat_ = STAT_OP_FADE_OUT;
        if (from == STAT_RESULT) {
            if (parts_.adDummy) parts_.adDummy->setVisible(true);
            if (m.adManager) m.adManager->showFooter();
            if (parts_.homeButtonAll) parts_.homeButtonAll->tutorialVisible(false);
            // Episode 3 is loaded and started behind the black screen while the result pop-up is
            // closed, so the clearing fade already shows the story.
            ep03Preparation();
            storyStart();
            if (parts_.footerMC) parts_.footerMC->setVisible(true);
            if (parts_.mainResultPop) {
                parts_.mainResultPop->popClose();
                parts_.mainResultPop->setVisible(false);
                parts_.mainResultPop->notifyParentNext = 0;
            }
            if (parts_.mainPop) parts_.mainPop->characterAnimChange(false);
        }
        return;
    case STAT_OP_FADE_OUT:
        if (!fadeOutTick()) return;
        sceneDelayCnt_ = 0;
        sceneStat_ = STAT_OP_FADE_AFTER_DELAY;
        return;
    case STAT_OP_FADE_AFTER_DELAY:
        ++sceneDelayCnt_;
        // After episode 1 the wait is a full second instead of half a one.
        if (sceneDelayCnt_ < (fadeBlack_ && from == STAT_EPISODE_1 ? fps : fps / 2)) return;
        if (!fadeBlack_) {
            whiteFadeFlg_ = 0;
            if (from == STAT_OPENING_1) {
                scenario2Preparation();
                conversationNext();
                changeSceneStat(STAT_EPISODE_1);
            } else {
                changeSceneStat(from);
            }
            return;
        }
        blackFadeFlg_ = 0;
        if (from == STAT_EPISODE_1) {
            if (parts_.homeButtonAll) parts_.homeButtonAll->mcOpen();
            changeSceneStat(STAT_BATTLETUTORIAL);
        } else if (from == STAT_EPISODE_2) {
            changeSceneStat(STAT_MAIN);
        } else if (from == STAT_RESULT) {
            // Unlike the other ends this is a direct write, so oldSceneStat_ stays STAT_RESULT
            // until the story's own fade stores STAT_EPISODE_3.
            sceneStat_ = STAT_EPISODE_3;
        } else {
            changeSceneStat(from);
        }
        // Undoes the input lock that fadeOutTick put on the home buttons.
        Tutility::toEnabled(parts_.homeButtonAll, true);
        return;
    default: return;
    }
}

// True exactly once per banner, in the frame its end is reported and the story is started. The
// caller then changes the state.
bool MainScene::stepTitleAnim(ScenarioTitleAnimPop* pop, StoryPlayer& player) {
    if (!pop) return false;
    pop->play_loop();
    if (pop->notifyParentTitleAnimEnd <= 0) return false;
    pop->notifyParentTitleAnimEnd = 0;
    player.storyStart();
    return true;
}

void MainScene::titleAnimStep() {
    if (stepTitleAnim(later_.titleAnimPop.get(), player_)) changeSceneStat(STAT_SCENARIO);
}

// Accepting fades to the story whose script was loaded with the prompt. Declining records the
// story as finished, takes the prompt down and returns home.
void MainScene::tyudanStep() {
    Main& m = root();
    if (!later_.tyudanPop) return;
    TyudanPop& prompt = *later_.tyudanPop;
    prompt.play_loop();
    if (prompt.notifyParentOpen > 0) {
        prompt.notifyParentOpen = 0;
        // Started while the state is STAT_SCENARIOTYUDAN, so that the fade leads to the title
        // banner.
        startStatBlackFade();
        if (parts_.homeButtonAll) parts_.homeButtonAll->mcClose();
        prompt.popClose();
    }
    if (prompt.notifyParentClose > 0) {
        prompt.notifyParentClose = 0;
        if (m.pro->scenarioNo > 0) m.saveDataManager->setMainScenarioEndFlg(m.pro->scenarioNo);
        // The local pointer keeps the prompt alive to the end of the block, while the emptied
        // field lets createTyudanPop build a new one another time.
        auto pop = std::exchange(later_.tyudanPop, nullptr);
        pop->popClose();
        pop->removeFromParent();
        sceneStat_ = STAT_MAIN;
    }
}

void MainScene::openingStep() {
    OpeningPop* opening = later_.openingPop.get();
    if (!opening) return;
    // The first frame only opens the pop-up; stepping begins in the next one.
    if (opening->startFlg == 0) {
        opening->popOpen();
        return;
    }
    opening->play_loop();
    if (opening->changeMainPopPlayer > 0) {
        opening->changeMainPopPlayer = 0;
        if (parts_.mainPop) parts_.mainPop->playerAnimChange("NORMAL_");
    }
    // The script waits while the opening shows a picture change or an animation.
    if (opening->isAnim()) player_.conversationDelayFlg = 1;
    else player_.openingStep();
}

void MainScene::episode1Step() {
    // Only while the opening pop-up is up: the first tutorial story's fade hides it, yet it
    // stays up (a test of visibility would stall the story there).
    OpeningPop* opening = later_.openingPop.get();
    if (opening && opening->stat() > 0) stepOpeningStory(*opening, player_);
}

// Gives each frame either to the picture or to the text: while the opening is animating, the delay
// flag is set and the script is not stepped.
void MainScene::stepOpeningStory(OpeningPop& opening, StoryPlayer& player) {
    opening.play_loop();
    if (opening.isAnim()) player.conversationDelayFlg = 1;
    else player.episodeStep();
}

// Shows the tutorial buttons until the saved flag is cleared, then loads episode 2 and starts it.
// The opening flag is cleared here, so a later entry resumes at the battle tutorial instead of the
// opening.
void MainScene::battleTutorialStep() {
    SaveDataManager& save = *root().saveDataManager;
    HomeButtonAllMC* home = parts_.homeButtonAll.get();
    if (save.battleTutorialFlg() != 0) {
        if (home) home->tutorialVisible(true);
        // Writing it flushes and reloads; once is enough.
        if (save.openingFlg() != 0) save.setOpeningFlg(0);
        if (home) home->play_loop();
        return;
    }
    changeSceneStat(STAT_EPISODE_2);
    if (home) home->tutorialVisible(false);
    ep02Preparation();
    storyStart();
    if (parts_.footerMC) parts_.footerMC->setVisible(true);
}

bool MainScene::stepEndingThank(EndingTankPop* pop) {
    if (!pop || !pop->isDisp()) return false;
    pop->play_loop();
    if (pop->_notifyParentClose <= 0) return false;
    pop->_notifyParentClose = 0;
    return true;
}

void MainScene::endingThankStep() {
    if (!stepEndingThank(later_.endingTankPop.get())) return;
    // Read by fadeFullBlack, which then puts the outside background behind the characters while
    // the screen is black.
    player_.talkshophaikeiFlg = 1;
    startStatBlackFade();
}

void MainScene::endingReviewStep() {
    if (later_.endingReviewPop && later_.endingReviewPop->isDisp()) later_.endingReviewPop->play_loop();
}

// --- scripts -------------------------------------------------------------------------------

void MainScene::opening1Preparation() { changescenarioData("OP01"); }
void MainScene::scenario2Preparation() { changescenarioData("TUTORIAL_01"); }
void MainScene::ep02Preparation() { changescenarioData("TUTORIAL_02"); }
void MainScene::ep03Preparation() { changescenarioData("TUTORIAL_03"); }
void MainScene::newfoodPreparation() { changescenarioData("HOMECOME_NEW" + std::to_string(Random::range(1, 4))); }
void MainScene::EndingNextPreparation() { changescenarioData("LAST"); }

// Picks the main story to play after the result and loads its script. False means there is none
// and the next day can begin. The log is emptied so that it holds the coming story alone.
bool MainScene::MainPreparation() {
    Main& m = root();
    Pro& pro = *m.pro;
    pro.scenarioNo = 0;
    pro.subScenarioNo = 0;
    if (parts_.logPop) parts_.logPop->resetLogTxt();
    if (!m.dataTable) return false;
    // Every story the ranking has reached is marked started; the highest plays. Without a script
    // it stays started, and the next entry offers it again.
    return loadMainStory(StorySelection::unlockMainStories(*m.dataTable, *m.saveDataManager));
}

// The entry version of MainPreparation: it looks for a story that was started and not finished,
// unlocks nothing new and leaves the log as it is.
bool MainScene::tyudanMainPreparation() {
    Main& m = root();
    Pro& pro = *m.pro;
    pro.scenarioNo = 0;
    pro.subScenarioNo = 0;
    if (!m.dataTable) return false;
    return loadMainStory(StorySelection::interruptedMainStory(*m.saveDataManager));
}

bool MainScene::loadMainStory(std::int32_t story) {
    Main& m = root();
    if (story == 0) return false;
    m.pro->scenarioNo = story;
    // Story numbers count from 1 after the tutorial scripts, so the tag is looked up with that
    // many rows added.
    if (changescenarioData(m.dataTable->getScenarioTag(story + Pro::TUTORIAL_SCENARIO_MAX))) return true;
    // Without a script the number goes back to 0, because the fades and the save read it as the
    // story now playing.
    m.pro->scenarioNo = 0;
    return false;
}

// Looks for a side story due during business and loads it. scenarioNo stays 0 while subScenarioNo
// holds the story, and fadeWhenClear relies on that to go on with the closing of the shop.
bool MainScene::SubPreparation() {
    Main& m = root();
    Pro& pro = *m.pro;
    pro.scenarioNo = 0;
    pro.subScenarioNo = 0;
    if (parts_.logPop) parts_.logPop->resetLogTxt();
    if (!m.dataTable) return false;
    const std::int32_t story = StorySelection::dueSideStory(*m.dataTable, *m.saveDataManager, pro);
    if (story == 0) return false;
    pro.subScenarioNo = story;
    if (changescenarioDataSub(m.dataTable->getSubScenarioTag(story))) return true;
    pro.subScenarioNo = 0;
    return false;
}

// Called at the end of a script. The state tells which one ended, and the fade started here stores
// that state as its origin for the follow-ups.
void MainScene::storyEnded() {
    Main& m = root();
    switch (sceneStat_) {
    case STAT_OPENING_1:
        player_.conversationDelayFlg = 1;
        startOpStatWhiteFade();
        break;
    case STAT_EPISODE_1:
        player_.conversationDelayFlg = 1;
        startOpStatBlackFade();
        break;
    case STAT_EPISODE_2:
        startOpStatBlackFade();
        // The saved flags move from episode 2 to the facility tutorial at once, so a break during
        // the fade resumes at the next part.
        m.saveDataManager->setReFacilityTutorialFlg(1);
        m.saveDataManager->setEp02Flg(0);
        break;
    case STAT_EPISODE_3: startOpStatBlackFade(); break;
    case STAT_SCENARIO:
        if (oldSceneStat_ == STAT_HOME) {
            // The homecoming talk: the new dishes are announced, nothing is saved.
            if (parts_.footerMC) parts_.footerMC->setVisible(false);
            if (parts_.newFoodPop) parts_.newFoodPop->popOpen();
            sceneStat_ = STAT_NEW_FOOD;
        } else {
            startStatBlackFade();
            // Set after the fade has stored STAT_SCENARIO; together the two make fadeEndsStory
            // true, so the story is closed and not opened again.
            player_.scenarioEndFlg = 1;
            player_.saveStoryEnd();
        }
        break;
    case STAT_ENDING_SCENARIO:
        player_.conversationDelayFlg = 1;
        startStatBlackFade();
        // Builds the review pop-up in advance; fadeAfterHold opens it when the black hold is over.
        createEndingReviewPop();
        break;
    default: break;
    }
}

} // namespace game
