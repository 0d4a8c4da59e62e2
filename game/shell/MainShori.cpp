/*
 * init() takes the root from Main::getInstance(), measures the display, makes the device services
 * and then subscribes to the platform's events. After that, deactivate() and activate() work as a
 * pair guarded by the root's chudanFlg, each passing the change on to the root's managers, the
 * services and the stage's frame rate. The suspend stores the play time and the moment it
 * happened; the resume compares that moment with the clock to decide whether to reboot to the
 * title or perhaps show an interstitial ad. While chudanSystemFlg is set, a resume does neither.
 */
#include "game/shell/MainShori.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "game/ads/AdManager.h"
#include "game/ads/InterAdType.h"
#include "game/data/BaseSharedObject.h"
#include "game/services/MyAnalytics.h"
#include "game/services/MyNotifications.h"
#include "game/services/MyOptIn.h"
#include "game/services/MyPushNotifications.h"
#include "game/services/MyShare.h"
#include "game/services/MyTenjin.h"
#include "game/shell/Loading.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/shell/SceneController.h"
#include "game/sound/SoundMaster.h"
#include "game/util/Device.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"
#include "runtime/system/AppDescriptor.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/Lifecycle.h"
#include "runtime/system/Numbers.h"
#include "runtime/system/Platform.h"

namespace game {

namespace {

// Not owned: the single life-cycle object registers itself and leaves in its destructor.
MainShori* g_instance = nullptr;

// Uses currentOrNull(), so the version getters fall back to their defaults instead of needing a
// running runtime.
std::optional<std::string> descriptorText() {
    auto* runtime = rt::Runtime::currentOrNull();
    const auto* paths = runtime ? runtime->findService<rt::AppPaths>() : nullptr;
    if (!paths) return std::nullopt;
    return rt::AppDescriptor::readText(paths->appDir);
}

// The value of the first xmlns="..." attribute.
std::optional<std::string_view> namespaceOf(std::string_view xml) {
    // The quote is part of the search text, so a prefixed declaration such as xmlns:x="..." is not
    // matched.
    constexpr std::string_view attr = "xmlns=\"";
    const auto at = xml.find(attr);
    if (at == std::string_view::npos) return std::nullopt;
    const auto begin = at + attr.size();
    const auto end = xml.find('"', begin);
    if (end == std::string_view::npos) return std::nullopt;
    return xml.substr(begin, end - begin);
}

} // namespace

// Needs a current runtime, because the play-time start is read from its clock. Only the first
// object takes the global slot; a later one leaves it alone.
MainShori::MainShori() : SystemBaseClass("MainShori", false), activatedDate(nowMs()) {
    if (!g_instance) {
        g_instance = this;
        registered_ = true;
    }
    exitHook_ = [](int code) { rt::Runtime::current().requestExit(code); };
}

MainShori::~MainShori() {
    // The check keeps the end of a second object from clearing the slot of the first.
    if (g_instance == this) g_instance = nullptr;
}

MainShori* MainShori::instance() { return g_instance; }

void MainShori::resetInstance() { g_instance = nullptr; }

std::int64_t MainShori::nowMs() const { return rt::Runtime::current().clock().wallMs(); }

std::string MainShori::getAirVerFromManifest() {
    const auto text = descriptorText();
    if (!text) return "0";
    const auto ns = namespaceOf(*text);
    if (!ns) return "0";
    // A namespace ending in "/application/9.5" gives "9.5"; one without a slash is returned whole.
    const auto slash = ns->rfind('/');
    return std::string(slash == std::string_view::npos ? *ns : ns->substr(slash + 1));
}

std::string MainShori::getAppVerFromManifest() {
    const auto text = descriptorText();
    return text ? rt::AppDescriptor::versionNumber(*text) : std::string();
}

void MainShori::init(bool enableDebugLog) {
    main = Main::getInstance();
    isEnabledDebugLog = enableDebugLog;
    rt::Stage& stage = rt::Runtime::current().stage();
    stage.setBackgroundColor(0x000000);

    // Flushed at once, so the mark survives even if the app ends before the next suspend.
    if (main && main->so && main->so->get("install").toInt() == 0) {
        main->so->set("event_user_kubun", 1);
        main->so->flush();
    }
    airVer = getAirVerFromManifest();
    vNo = getAppVerFromManifest();
    logDebug("init() @ touch points: the desktop pointer already serves as one touch");

    // The root must be set by now, since the metrics are written into it. Listening comes last, so
    // the services already exist when the first event is handled.
    displayMetrics();
    createServices();
    listenToPlatform();
}

void MainShori::displayMetrics() {
    rt::Runtime& runtime = rt::Runtime::current();
    rt::Stage& stage = runtime.stage();
    STAGE_WIDTH = stage.fullScreenWidth();
    STAGE_HEIGHT = stage.fullScreenHeight();
    if (main) main->fps = rt::toInt32(stage.frameRate());
    stage.quality = "low";
    stage.scaleMode = "showAll";
    stage.align = "";

    const bool windows = Device::isWindows();
    // On Windows the stage stands in for the screen; elsewhere the platform service gives the
    // size, or a default-made Platform when there is none.
    if (windows) {
        screenResolutionX = stage.stageWidth();
        screenResolutionY = stage.stageHeight();
    } else {
        const rt::Platform fallback;
        const rt::Platform* platform = runtime.findService<rt::Platform>();
        if (!platform) platform = &fallback;
        screenResolutionX = platform->screenWidth;
        screenResolutionY = platform->screenHeight;
    }
    if (!main) return;

    const double w = screenResolutionX, h = screenResolutionY;
    // Fits the 640 x 1120 layout to the screen by growing one side only. A 768 x 1024 screen
    // (ratio 1.33, below 1.75) gets displayWidth 1120 * 768 / 1024 = 840; a 1170 x 2532 one (2.16)
    // gets displayHeight 640 * 2532 / 1170 = 1385. The zero checks guard the divisions.
    if (w > 0 && h > 0 && h / w != 1120.0 / 640.0) {
        if (h / w < 1120.0 / 640.0) {
            main->displayWidth = rt::toInt32(1120.0 * w / h);
        } else {
            main->displayHeight = rt::toInt32(640.0 * h / w);
        }
    }
    // Kept before the Windows reset and the height cap below, so these hold the size the screen's
    // ratio asked for.
    originalDisplayWidth = main->displayWidth;
    originalDisplayHeight = main->displayHeight;
    if (windows) {
        main->displayHeight = Main::stageHeight;
        main->displayWidth = Main::stageWidth;
    }
    // With the default limit the 1385 above becomes 1270. As stageHeight is 1120, USE_FILL_BLACK
    // alone decides about the black bars.
    if (main->displayHeight > main->displayHeightMax) {
        main->displayHeight = main->displayHeightMax;
        if (Main::stageHeight == 960 || USE_FILL_BLACK) {
            logInfo("init() @ 表示範囲が切られるので黒帯を表示します。");
            kuroobiFlg = true;
        }
    }
    screenScale = main->displayWidth > main->displayHeight ? screenResolutionY / main->displayHeight
                                                           : screenResolutionX / main->displayWidth;
    // Half the extra height, up to the cap: 1270 gives (1270 - 1120) / 2 = 75, or 50 with a
    // dynamic island.
    const std::int32_t cap = Device::hasDynamicIsland() ? 50 : 80;
    main->adjY = std::min((main->displayHeight - Main::stageHeight) / 2, cap);
}

void MainShori::createServices() {
    tenjin = std::make_shared<MyTenjin>();
    tenjin->registerAppForAdNetworkAttribution();
    analytics = std::make_shared<MyAnalytics>();
    // Made after tenjin, which the callback passes the identifier to.
    optIn = std::make_shared<MyOptIn>([this](const std::string& idfa) { identifierCallback(idfa); });
    share = std::make_shared<MyShare>();
    pushNotification = std::make_shared<MyPushNotifications>();
    pushNotification->initialize();
    notification = std::make_shared<MyNotifications>();
}

void MainShori::listenToPlatform() {
    auto* lifecycle = rt::Runtime::current().findService<rt::Lifecycle>();
    if (!lifecycle) {
        logWarning("init() @ no life-cycle events on this runtime: suspend and exit are not followed");
        return;
    }
    // The listener holds a bare this; the weak token tells it when the object is gone, so a late
    // event does nothing.
    std::weak_ptr<int> alive = alive_;
    lifecycle->addListener([this, alive](rt::Lifecycle::Event event) {
        if (alive.expired() || isDisposed) return;
        switch (event) {
        case rt::Lifecycle::Event::Activate: activate(false); break;
        case rt::Lifecycle::Event::Deactivate: deactivate(false); break;
        case rt::Lifecycle::Event::Exit:
            // A closed window is a suspend first: what the suspend saves must not be lost.
            deactivate(false);
            exit();
            break;
        }
    });
}

void MainShori::identifierCallback(const std::string& idfa) {
    if (tenjin) tenjin->setIDFA(idfa);
    if (main && main->adManager) main->adManager->setIDFA(idfa);
}

// Adds the time since the last resume. Callers must have checked the root and its store.
void MainShori::updatePlayTime() {
    const std::int64_t now = nowMs();
    // The wall clock may have been set back; such a stretch is not counted rather than subtracted.
    if (activatedDate > now) return;
    const double stored = main->so->get("System.PlayTimeSec").toInt();
    main->so->set("System.PlayTimeSec", rt::toInt32(stored + static_cast<double>(now - activatedDate) / 1000.0));
}

void MainShori::deactivate(bool fromSystem) {
    SystemBaseClass::onDeactivate();
    // Set before the early return, so a system suspend takes hold even when the app is already
    // suspended.
    if (fromSystem) chudanSystemFlg = true;
    // A second pass would count the same play time twice and save the frame rate 0 as the one to
    // restore.
    if (!main || main->chudanFlg == 1) return;
    main->chudanFlg = 1;
    if (main->so) {
        updatePlayTime();
        main->so->set("System.LastAppData", rt::toInt32(static_cast<double>(nowMs()) / 1000.0));
        main->so->flush();
    }
    if (main->myClickManager) main->myClickManager->moveTimerStopAll();
    if (main->sceneController) main->sceneController->_chudan();
    if (main->soundMaster) {
        main->soundMaster->chudanBGM(true);
        main->soundMaster->chudanSEAll(true);
    }
    if (main->adManager) main->adManager->hideAllAds();
    if (analytics) analytics->onDeactivate();
    if (tenjin) tenjin->onDeactivate();
    main->deactivateCallback();
    SilenceLoop::stopAllSound();
    silenceLoop_.hook();
    rt::Stage& stage = rt::Runtime::current().stage();
    // Must be read before the rate is set to 0; activate() puts it back.
    suspendedFrameRate_ = stage.frameRate();
    stage.setFrameRate(0);
}

void MainShori::activate(bool fromSystem) {
    SystemBaseClass::onActivate();
    if (chudanSystemFlg && !fromSystem) return;
    if (!main || main->chudanFlg == 0) return;
    main->chudanFlg = 0;
    silenceLoop_.unhook();
    rt::Runtime::current().stage().setFrameRate(suspendedFrameRate_);
    // Starts a new play-time stretch, so the time away is not counted.
    activatedDate = nowMs();
    main->activateCallback();
    if (pushNotification) pushNotification->checkAuthStatusUpdate();
    if (notification) notification->cancelReservedNotifications();
    if (analytics) analytics->onActivate();
    if (tenjin) tenjin->onActivate();
    if (main->soundMaster) {
        main->soundMaster->rePlayBGM(true);
        main->soundMaster->rePlaySEAll(true);
    }
    if (main->adManager) {
        main->adManager->onActivate();
        main->adManager->unHideAllAds();
    }
    if (main->sceneController) main->sceneController->_active();
    // Relies on the moment stored by the suspend. A reboot skips the interstitial and clears
    // chudanSystemFlg itself.
    if (rebootCheck()) {
        reboot(*main);
        return;
    }
    resumeInterstitial();
    // Cleared last because rebootCheck() and resumeInterstitial() both read it: coming back from a
    // system suspend neither reboots nor shows an ad.
    if (fromSystem) chudanSystemFlg = false;
}

bool MainShori::rebootCheck() const {
    if (chudanSystemFlg || !main || !main->so) return false;
    const std::int64_t nowSec = nowMs() / 1000;
    const std::int64_t last = main->so->get("System.LastAppData").toInt();
    // Zero means no suspend was ever stored, which would otherwise look like a very long absence.
    if (last == 0) return false;
    // With the default 15 minutes, 900 seconds away reboots and 899 does not. A clock set back
    // gives a negative difference and no reboot.
    return nowSec - last >= static_cast<std::int64_t>(main->rebootMinutes) * 60;
}

void MainShori::reboot(Main& root) {
    root.rebootCallback();
    chudanSystemFlg = false;
    if (root.adManager) {
        root.adManager->closeAllAdsAndJisha();
        root.adManager->reset();
    }
    if (root.soundMaster) {
        root.soundMaster->stopBGM();
        root.soundMaster->stopSEAll();
    }
    // The scene change comes after ads and sound are stopped, so those stops cannot hit anything
    // the title scene starts.
    if (root.sceneController) root.sceneController->toScene(root.titleSceneClass);
}

// Called only from activate(), which has already checked the root. The ad is skipped until the
// opt-in is complete, and while a full-screen house ad or the loading display is up.
void MainShori::resumeInterstitial() {
    if (chudanSystemFlg || !optIn || !optIn->optInCompleted()) return;
    AdManager* ads = main->adManager.get();
    if (!ads || !ads->getChudanFukkiOn() || !ads->isReadyInterAdRectan() || ads->isShownJishaZengamen()) return;
    if (main->sceneController && main->sceneController->loading && main->sceneController->loading->isShown()) return;
    ads->showInterAdMC(InterAdType::CHUDAN);
    if (main->sceneController) main->sceneController->blackObiDisplay();
}

// The hook that ends the application runs last, after the notifications are disposed of and the
// root has been told.
void MainShori::exit() {
    Main* root = main;
    SystemBaseClass::exit();
    if (notification) notification->dispose();
    if (root) root->exitCallback();
    if (exitHook_) exitHook_(0);
}

// Both old entry points ignore their arguments and use the default fromSystem = true, so a suspend
// made through _chudan() is not ended by the platform's own resume.
void MainShori::_active(Main&, int) {
    if (auto* single = instance()) single->activate();
}

void MainShori::_chudan(Main&, bool) {
    if (auto* single = instance()) single->deactivate();
}

} // namespace game
