/*
 * Runs the title screen: a black curtain opens on a background animation, closes and opens again
 * on its still end, and then the title animation plays. _start binds the children, registers the
 * taps and sets the first fade state; after that play_loop drives everything once per tick. Taps
 * on the menu button and the background only leave a value in buttonFlg_, which the next tick
 * takes, while frame labels in the two animations and the counter sceneDelayCnt_ move animStat_
 * on. The start button leads to the main scene, or in debug runs with a selector open to the
 * replay scene.
 */
#include "game/scenes/TitleScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/ads/AdManager.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/debug/Debug.h"
#include "game/debug/TestSelectPop.h"
#include "game/menu/MenuPop.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ReplayScene.h"
#include "game/services/MyAnalytics.h"
#include "game/services/SysUtil.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/shell/MainShori.h"
#include "game/shell/MyClickManager.h"
#include "game/shell/SceneController.h"
#include "game/sound/SoundMaster.h"
#include "game/util/Tutility.h"
#include "runtime/display/TextField.h"

namespace game {
namespace {

constexpr std::array<const char*, 5> kTestButtons = {"testButton", "testButton2", "testButton3", "testButton4",
                                                     "testButton5"};
// The debug-only controls, hidden unless the build runs with --debug.
constexpr std::array<const char*, 21> kDebugControls = {
    "versionText",     "sinsaModeText",      "testButton",       "testButton2",   "testButton3",
    "testButton4",     "testButton5",        "mc_testLevelUP",   "tutorialEndButton", "zenkaihouButton",
    "EndingButton",    "vipButton",          "balanceCheckButton", "daySkipButton", "daySkipButton10",
    "resetButton",     "logButton",          "button_testReset", "button_testReset_2", "pop_testSelect",
    "pop_testSelect_2"};

} // namespace

TitleScene::TitleScene() : SceneShell(CLASS_NAME) {}

void TitleScene::bindParts() {
    haikeiMC_ = child<rt::Clip>("mc_haikei");
    titleMC_ = child<rt::Clip>("mc_title");
    statFadeMC_ = child<rt::Clip>("mc_statFade");
    menuPop_ = child<MenuPop>("pop_menuPop");
    startButton_ = child<rt::Container>("startButton");
    menuButton_ = child<rt::Container>("menuButton");
    privacyButton_ = child<rt::Container>("privacyPolicyButton");
    // The character is looked up through two nested clips. Each step passes null on, so a gap
    // anywhere shows up as a null titleCharaMC_ in the check below. The menu and the two selectors
    // are not part of that check; their uses test for null instead.
    scrollAnimMC_ = haikeiMC_ ? haikeiMC_->child<rt::Clip>("mc_ScrollAnim") : nullptr;
    titleCharaMC_ = scrollAnimMC_ ? scrollAnimMC_->child<rt::Clip>("mc_titleChara") : nullptr;
    testSelect1_ = child<TestSelectPop>("pop_testSelect");
    testSelect2_ = child<TestSelectPop>("pop_testSelect_2");
    if (!haikeiMC_ || !titleMC_ || !statFadeMC_ || !startButton_ || !menuButton_ || !privacyButton_ || !titleCharaMC_)
        Log::logError(symbol(), "_start() @ a child of the title is missing");
}

void TitleScene::_start() {
    Main* m = Main::getInstance();
    bindParts();
    if (statFadeMC_) {
        statFadeMC_->setVisible(false);
        // The black lets taps through to the background: the first black screen can be skipped.
        Tutility::toEnabled(statFadeMC_, false);
    }
    hookLoop();
    registerInputs();
    correctLayout();
    if (m && m->adManager) {
        m->adManager->setHouchiOn(false);
        m->adManager->setChudanFukkiOn(false);
        // The maker's own full-screen ad shows on the first title after a boot or reboot.
        if (m->adManager->zengamenCnt() == 0) m->adManager->showJishaZengamen();
    }
    if (m && m->soundMaster) m->soundMaster->playBGM("BGM_DAY_LOOP");
    if (titleCharaMC_ && m && m->saveDataManager) {
        if (m->saveDataManager->tutorialFlg() != 0) {
            titleCharaMC_->setVisible(false);
        } else {
            // Frames 1 and 2 hold the two characters. The clamp keeps any other saved value on one
            // of them: 0 gives frame 1, 3 gives frame 2.
            titleCharaMC_->stopAt(std::clamp(m->saveDataManager->charaGender(), 1, 2));
        }
    }
    // All three start hidden and return at different moments: the start button when the second
    // curtain is fully closed, the other two when the title animation reaches its end label.
    for (const auto& button : {startButton_, menuButton_, privacyButton_}) {
        if (button) button->setVisible(false);
    }
    if (statFadeMC_) {
        statFadeMC_->setVisible(true);
        statFadeMC_->setAlpha(1);
    }
    // The opening begins in the delay state with full black, so there is no fade in before the
    // background's first frame. These resets come after hookLoop but still inside _start, so a
    // scene started again begins from the same state.
    animStat_ = STAT_FADE_DELAY;
    sceneDelayCnt_ = 0;
    animSkipFlg_ = 0;
    buttonFlg_ = 0;
    started_ = false;
    debugSetUp();
}

void TitleScene::registerInputs() {
    Main* m = Main::getInstance();
    if (!m || !m->buttonManager || !m->myClickManager) return;
    std::weak_ptr<rt::Node> weak = weak_from_this();
    // Wraps an action so that it does nothing once the scene is gone. The managers keep these
    // callbacks, and several of them capture a raw this.
    const auto whileAlive = [weak](auto action) {
        return [weak, action](rt::Event&) {
            if (!weak.expired()) action();
        };
    };
    if (menuButton_) {
        m->buttonManager->removeEventListenerSingle(menuButton_);
        m->buttonManager->addEventListenerDownUp(menuButton_, whileAlive([this] { buttonFlg_ = BUTTON_MENU; }), 0.9);
    }
    if (privacyButton_) m->myClickManager->addEventListener(privacyButton_, whileAlive([] { SysUtil::openPrivacyPolicy(); }));
    if (startButton_) m->myClickManager->addEventListener(startButton_, whileAlive([this] { onStart(); }));
    if (haikeiMC_) {
        m->myClickManager->addEventListener(haikeiMC_, whileAlive([this] { buttonFlg_ = BUTTON_ANIM_SKIP; }));
        m->myClickManager->setDownMeido(haikeiMC_, 0);
    }
}

// Spreads the controls for the screen height: with a correction of 40, the privacy and menu
// buttons lose 40 from their y and the start button gains 40, while the title moves by at most
// TITLE_CORRECTION_MAX. The shifts are relative to the current positions, so a second call on the
// same children would move them twice.
void TitleScene::correctLayout() {
    Main* m = Main::getInstance();
    const double adj = m && m->pro ? m->pro->dispCorrectionY : 0;
    if (privacyButton_) privacyButton_->setY(privacyButton_->y() - adj);
    if (menuButton_) menuButton_->setY(menuButton_->y() - adj);
    if (titleMC_) titleMC_->setY(titleMC_->y() - std::min(adj, TITLE_CORRECTION_MAX));
    if (startButton_) startButton_->setY(startButton_->y() + adj);
}

void TitleScene::debugSetUp() {
    Main* m = Main::getInstance();
    debug_ = m && m->DEBUG_MODE;
    // Hiding runs in every build, before the debug check; hookButton then shows again just the
    // controls it wires up. The selectors stay hidden until their reset buttons toggle them.
    for (const char* name : kDebugControls) {
        if (auto control = getChildByName(name)) control->setVisible(false);
    }
    if (!debug_ || !m) return;
    Debug::setUp();
    if (auto version = child<rt::TextField>("versionText")) {
        version->setText("Ver. " + MainShori::getAppVerFromManifest());
        version->setVisible(true);
    }
    if (auto sinsa = getChildByName("sinsaModeText"); sinsa && m->adManager) sinsa->setVisible(m->adManager->isSinsaMode());
    if (testSelect1_) testSelect1_->init();
    if (testSelect2_) testSelect2_->init2();
    const auto hookButton = [this](const char* name, std::function<void()> action) {
        if (auto control = getChildByName(name)) control->setVisible(true);
        addButton(name, std::move(action));
    };
    hookButton("button_testReset", [this] { toggleSelector(testSelect1_, testSelect2_); });
    hookButton("button_testReset_2", [this] { toggleSelector(testSelect2_, testSelect1_); });
    for (int i = 0; i < static_cast<int>(kTestButtons.size()); ++i) hookButton(kTestButtons[static_cast<std::size_t>(i)], [this, i] { loadPreset(i); });
    // Turns a save preset method into a button action. The save manager is looked up at the press
    // rather than captured, so the action uses whichever one the root holds then.
    const auto withSave = [](void (SaveDataManager::*preset)()) {
        return [preset] {
            if (Main* root = Main::getInstance(); root && root->saveDataManager) (root->saveDataManager.get()->*preset)();
        };
    };
    hookButton("mc_testLevelUP", [] {
        Main* root = Main::getInstance();
        if (!root || !root->saveDataManager) return;
        // Ten level-ups are made in memory first and battleDataSave follows once at the end.
        for (int i = 0; i < 10; ++i) root->saveDataManager->catLevelUp();
        root->saveDataManager->battleDataSave();
    });
    hookButton("tutorialEndButton", withSave(&SaveDataManager::TutorialEndDataLoad));
    hookButton("zenkaihouButton", withSave(&SaveDataManager::ClearedDataSet));
    hookButton("EndingButton", withSave(&SaveDataManager::EndingDataSet));
    hookButton("vipButton", withSave(&SaveDataManager::VIPDataSet));
    hookButton("daySkipButton", [] { Debug::autoPlay(1); });
    hookButton("daySkipButton10", [] { Debug::autoPlay(10); });
    hookButton("logButton", [] { Debug::sharePlayLogs(); });
    hookButton("resetButton", [] { resetAllData(); });
    hookButton("balanceCheckButton", [] {
        // The preset runs on the tables that answer until the reloaded ones arrive.
        if (resetAllData()) Main::getInstance()->saveDataManager->balanceCheckDataSet();
    });
}

bool TitleScene::resetAllData() {
    Main* m = Main::getInstance();
    if (!m) return false;
    m->resetGameData();
    if (m->mainShori && m->mainShori->analytics) {
        m->mainShori->analytics->DEBUG_delSentUniqueEventList();
        m->mainShori->analytics->DEBUG_delSentUniqueStageEventList();
    }
    SysUtil::resetPlayData();
    Debug::resetPlayData();
    Debug::setUp();
    // Tells the caller whether a save manager exists after the reset; the balance check button
    // relies on this before it dereferences the pointer.
    return m->saveDataManager != nullptr;
}

// Opens or closes one selector and keeps at most one of the pair open. The scenario list is
// reloaded first, so a selector opens on fresh rows.
void TitleScene::toggleSelector(const std::shared_ptr<TestSelectPop>& shown, const std::shared_ptr<TestSelectPop>& other) {
    Main* m = Main::getInstance();
    if (m && m->dataTable) m->dataTable->loadScenarioListData();
    if (!shown) return;
    if (other) other->hideSelector();
    if (shown->isShown()) shown->hideSelector();
    else shown->showSelector();
}

// Works as a switch over the five test buttons, where frame 2 marks the loaded one. If any is on,
// a press on any of them only clears: with button 0 on, pressing button 3 puts all back to frame 1
// and zeroes the six flags, and a second press is needed to load preset 3. The argument must be 0
// to 4, as it also indexes the button array.
void TitleScene::loadPreset(int which) {
    Main* m = Main::getInstance();
    if (!m || !m->saveDataManager) return;
    SaveDataManager& save = *m->saveDataManager;
    if (m->soundMaster) m->soundMaster->playSE("SE_BUTTON");
    std::array<std::shared_ptr<rt::Clip>, 5> buttons;
    bool anyLoaded = false;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = child<rt::Clip>(kTestButtons[i]);
        anyLoaded = anyLoaded || (buttons[i] && buttons[i]->frame() == 2);
    }
    if (anyLoaded) {
        for (const auto& b : buttons) {
            if (b) b->stopAt(1);
        }
        save.setOpeningFlg(0);
        save.setBattleTutorialFlg(0);
        save.setEp02Flg(0);
        save.setReFacilityTutorialFlg(0);
        save.setMainTutorialFlg(0);
        save.setTutorialFlg(0);
        return;
    }
    switch (which) {
    case 0: save.TutorialDataLoad(); break;
    case 1: save.battleTutorialData(); break;
    case 2: save.Ep02Data(); break;
    case 3: save.ReFacilityTutorialData(); break;
    default: save.MainTutorialData(); break;
    }
    if (const auto& b = buttons[static_cast<std::size_t>(which)]) b->stopAt(2);
}

void TitleScene::onStart() {
    // One change per title: a second tap before the curtain closes would queue another.
    if (started_) return;
    Main* m = Main::getInstance();
    if (!m || !m->pro || !m->sceneController) return;
    // Set only after the null checks, so a tap that could not change the scene does not use up the
    // single start.
    started_ = true;
    if (m->soundMaster) m->soundMaster->playSE("SE_OPEN_DOOR");
    if (debug_) {
        bool presetLoaded = false;
        for (const char* name : kTestButtons) {
            if (auto b = child<rt::Clip>(name); b && b->frame() == 2) presetLoaded = true;
        }
        if (presetLoaded && m->saveDataManager) m->saveDataManager->charaDataSave(1, "私", "主人公ですよ");
        // The selectors' taps have already written the choice into Pro.
        for (const auto& selector : {testSelect1_, testSelect2_}) {
            if (!selector || !selector->isShown()) continue;
            // The replay path returns before setTitleSceneToMainScene, so that mark is set only
            // when the main scene really follows.
            m->sceneController->toScene<ReplayScene>();
            return;
        }
    }
    m->pro->setTitleSceneToMainScene(1);
    m->sceneController->toScene<MainScene>();
}

void TitleScene::play_loop() {
    SceneShell::play_loop();
    Main* m = Main::getInstance();
    if (m && m->saveDataManager) m->saveDataManager->timeUpdate();
    // The order matters: labels and taps may change animStat_, and fadeStep comes last so that it
    // acts on the new state in the same tick. The menu steps before takeButton, so a menu opened
    // now gets its first step on the next tick.
    watchLabels();
    if (menuPop_) menuPop_->play_loop();
    if (debug_) {
        if (testSelect1_) testSelect1_->play_loop();
        if (testSelect2_) testSelect2_->play_loop();
    }
    takeButton();
    fadeStep();
}

void TitleScene::watchLabels() {
    if (haikeiMC_ && haikeiMC_->frameLabel() == "FADE_START") {
        // From here the closing curtain is already under way, so the background stops taking the
        // skip tap.
        Tutility::toEnabled(haikeiMC_, false);
        if (statFadeMC_) {
            statFadeMC_->setVisible(true);
            statFadeMC_->setAlpha(0);
        }
        animStat_ = STAT_FADE_IN;
    }
    if (!titleMC_) return;
    if (titleMC_->frameLabel() == "PLAY_SE") {
        if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->playSE("SE_BELL");
    }
    if (titleMC_->frameLabel() == "ANIM_END") {
        // Marks the animation as over, which makes takeButton ignore any later skip request.
        animSkipFlg_ = 1;
        if (privacyButton_) privacyButton_->setVisible(true);
        if (menuButton_) menuButton_->setVisible(true);
    }
}

void TitleScene::takeButton() {
    // Read and cleared at once, so a tap is handled in one tick only. If two taps arrive between
    // ticks, the later one replaces the earlier.
    const std::int32_t flg = buttonFlg_;
    buttonFlg_ = 0;
    if (flg == BUTTON_ANIM_SKIP) {
        if (animSkipFlg_ != 0) return;
        animSkipFlg_ = 1;
        if (statFadeMC_) {
            statFadeMC_->setVisible(true);
            statFadeMC_->setAlpha(0);
        }
        // A skip does not jump straight to the end: it closes the curtain first at the faster
        // step, and delayRanOut moves the background while the screen is black.
        animStat_ = STAT_FADE_IN;
    } else if (flg == BUTTON_MENU && menuPop_) {
        if (menuPop_->stat() > 0) menuPop_->popClose();
        else menuPop_->popOpen();
    }
}

void TitleScene::fadeStep() {
    // At 0.05 a fade takes about 20 ticks; after a skip, 0.15 needs 7, as six steps reach only
    // 0.9.
    const double step = animSkipFlg_ == 1 ? 0.15 : 0.05;
    Main* m = Main::getInstance();
    const std::int32_t fps = m ? m->fps : 24;
    rt::Clip* fade = statFadeMC_.get();
    switch (animStat_) {
    case STAT_FADE_IN:
        if (!fade) break;
        fade->setAlpha(fade->alpha() + step);
        if (fade->alpha() >= 1) {
            fade->setAlpha(1);
            sceneDelayCnt_ = 0;
            animStat_ = STAT_FADE_DELAY;
        }
        break;
    case STAT_FADE_DELAY:
        ++sceneDelayCnt_;
        // The cast cuts the fraction: 24 fps gives 6 ticks and 30 fps gives 7. The counter is not
        // reset here, so if delayRanOut leaves the state alone it is asked again on every
        // following tick.
        if (sceneDelayCnt_ >= static_cast<std::int32_t>(fps * 0.25)) delayRanOut();
        break;
    case STAT_FADE_OUT:
        if (!fade) break;
        fade->setAlpha(fade->alpha() - step);
        if (fade->alpha() <= 0) {
            // Hidden before alpha goes back to 1, so the black does not flash up.
            fade->setVisible(false);
            fade->setAlpha(1);
            sceneDelayCnt_ = 0;
            animStat_ = STAT_FADE_AFTER_DELAY;
        }
        break;
    case STAT_FADE_AFTER_DELAY:
        ++sceneDelayCnt_;
        if (sceneDelayCnt_ >= static_cast<std::int32_t>(fps * 0.5)) {
            // This state is passed twice in an unskipped run. The first time the background is
            // still playing and nothing starts; the second time it has stopped, and the title
            // animation begins.
            if (haikeiMC_ && !haikeiMC_->isPlaying() && titleMC_) titleMC_->playFrom(2);
            animStat_ = STAT_END;
        }
        break;
    default: break;
    }
}

// Decides, behind full black, what the opening curtain will reveal. On frame 1 it starts the
// background; once the background has stopped it shows the start button. While the background is
// still playing the state stays as it is and the black holds.
void TitleScene::delayRanOut() {
    if (!haikeiMC_) return;
    if (animSkipFlg_ == 1) {
        // There is no return after this: the background now stands on its last frame, so the
        // checks below go on to show the start button as in an unskipped run.
        haikeiMC_->stopAt(HAIKEI_LAST_FRAME);
        animStat_ = STAT_FADE_OUT;
    }
    if (haikeiMC_->frame() == 1) {
        haikeiMC_->playFrom(2);
        animStat_ = STAT_FADE_OUT;
    } else if (!haikeiMC_->isPlaying()) {
        if (startButton_) startButton_->setVisible(true);
        animStat_ = STAT_FADE_OUT;
    }
}

void TitleScene::_remove() {
    unhookLoop();
    dropClicks();
}

void TitleScene::_delete() {
    // Nothing of its own to free; the controller takes it off the root.
}

void TitleScene::_taiki() {
    // Only the frame step stops. The fade state, delay count and alpha are kept, so _fukki carries
    // on from the same point.
    unhookLoop();
}

void TitleScene::_fukki() {
    hookLoop();
}

} // namespace game
