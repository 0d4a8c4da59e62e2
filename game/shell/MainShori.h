#pragma once
// The application's life-cycle: stage set-up and display metrics at start-up, the device
// services, suspend, resume, the reboot to the title after a long absence, and exit.
//
// The platform's events arrive through rt::Lifecycle: Deactivate (minimise, focus loss) is
// deactivate(false), Activate (restore) is activate(false), Exit (window closed) is
// deactivate(false) and then exit(), so the play time, the suspend time and everything the
// scenes stamp reach the store before the app ends. The ad facade and the share service call
// deactivate()/activate() themselves (fromSystem = true); while such a suspend is in force the
// platform's resume is ignored.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/shell/SystemBaseClass.h"
#include "game/sound/SilenceLoop.h"

namespace game {

class MyTenjin;
class MyAnalytics;
class MyOptIn;
class MyShare;
class MyPushNotifications;
class MyNotifications;

class MainShori : public SystemBaseClass {
public:
    MainShori();
    ~MainShori() override;

    // The single life-cycle object (the first one made), or none.
    static MainShori* instance();
    // Tests only.
    static void resetInstance();

    // The runtime version at the end of the descriptor's namespace; "0" when unreadable.
    static std::string getAirVerFromManifest();
    // The descriptor's versionNumber; "" when absent or unreadable.
    static std::string getAppVerFromManifest();

    void init(bool enableDebugLog = false);
    void deactivate(bool fromSystem = true);
    void activate(bool fromSystem = true);
    void exit() override;
    void reboot(Main& root);

    [[deprecated("use activate")]] static void _active(Main& root, int _chudan_sec = 900);
    [[deprecated("use deactivate")]] static void _chudan(Main& root, bool playVideo = false);

    // How exit() ends the application; the runtime's exit by default. Tests replace it.
    using ExitHook = std::function<void(int code)>;
    void setExitHook(ExitHook hook) { exitHook_ = std::move(hook); }

    // Shared values of the life-cycle (kept on the single object, read through instance()).
    bool chudanSystemFlg = false;
    bool kuroobiFlg = false;
    bool USE_FILL_BLACK = false;
    double STAGE_WIDTH = 0, STAGE_HEIGHT = 0;
    double originalDisplayWidth = 0, originalDisplayHeight = 0;
    double screenScale = 0;
    double screenResolutionX = 0, screenResolutionY = 0;
    std::string airVer;
    std::string vNo;

    // The device services.
    std::shared_ptr<MyTenjin> tenjin;
    std::shared_ptr<MyAnalytics> analytics;
    std::shared_ptr<MyOptIn> optIn;
    std::shared_ptr<MyShare> share;
    std::shared_ptr<MyPushNotifications> pushNotification;
    std::shared_ptr<MyNotifications> notification;

    // The stage's frame rate at the last suspend, restored at the resume. Kept apart from the
    // root's fps, which stays the rate the game's tick counts are based on.
    double suspendedFrameRate() const { return suspendedFrameRate_; }

private:
    void displayMetrics();
    void createServices();
    void listenToPlatform();
    void updatePlayTime();
    bool rebootCheck() const;
    void resumeInterstitial();
    void identifierCallback(const std::string& idfa);
    std::int64_t nowMs() const;

    std::int64_t activatedDate;
    double suspendedFrameRate_ = 24;
    SilenceLoop silenceLoop_;
    // The platform's events reach this object only while the token lives.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    ExitHook exitHook_;
    bool registered_ = false;
};

} // namespace game
