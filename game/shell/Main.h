#pragma once
// The root object: the document clip on the stage, of which there is one. It holds the app's
// constants and every shared manager, starts the data-file load and hands over to the scene
// controller once the last file is in. Everything else reaches the managers through
// Main::getInstance().
//
// Start-up needs the root to be owned by a shared_ptr (managers keep weak owners of it), so the
// root is made with Main::create(); a second create() yields an idle root that registers
// nothing (getInstance() stays the first one).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/shell/SceneClass.h"
#include "runtime/display/Clip.h"

namespace rt {
struct LaunchOptions;
}

namespace game {

class BaseSharedObject;
class MainShori;
class MyDB;
class SceneController;
class MyClickManager;
class SoundMaster;
class AdManager;
class ServerAccessManager;
class Pro;
class BitmapDataMaster;
class TextFileManager;
class Tables;
class SaveDataManager;
class ButtonManager;
class McInBmpDisposer;
class LogViewer;
class BalanceDebugger;

class Main : public rt::Clip {
public:
    // What start-up takes from the command line.
    struct Settings {
        bool debug = false;     // --debug: the debug build's tools
        std::string server;     // --server: the app server's address ("" = none)
        std::string privacyUrl; // --privacy-url: the privacy-policy page ("" = none: nothing opens)
        // Opens the store of a prefix; MySqlLite::getLocal when empty. Tests hand in their own.
        std::function<std::shared_ptr<BaseSharedObject>(const std::string& prefix)> openStore;
        // Makes the ad facade; the game's own (MaxAdManager) when empty.
        std::function<std::shared_ptr<AdManager>()> makeAdManager;
    };

    static std::shared_ptr<Main> create(const Settings& settings);
    static std::shared_ptr<Main> create(const rt::LaunchOptions& options);
    static Settings settingsFrom(const rt::LaunchOptions& options);

    // The single root, or none before the first create().
    static Main* getInstance();
    // Tests only: forgets the root so that the next create() starts afresh.
    static void resetInstance();

    // Not for direct use: create() runs start-up once the shared owner exists.
    Main(const Settings& settings, bool registered);
    ~Main() override;

    // --- constants and shared values -------------------------------------------------------
    std::shared_ptr<rt::Clip> dummy;
    const std::int32_t appID = 231;
    const std::string appName = "ヴァントロ";
    const std::string appPrefix = "vantoro";
    std::string domain;               // the app server host (a setting)
    // The privacy-policy page the title opens ("" when none was given).
    const std::string& privacyUrl() const { return settings_.privacyUrl; }
    const std::string push_client_id = "1";
    std::string push_domain;          // host of the iOS push registration (a setting)
    std::shared_ptr<BaseSharedObject> so;
    std::int32_t chudanFlg = 0;       // 1 while suspended
    std::int32_t fps = 24;            // the frame rate the game's tick counts are based on
    std::uint32_t rebootMinutes = 15;
    static constexpr std::int32_t stageHeight = 1120;
    static constexpr std::int32_t stageWidth = 640;
    std::int32_t displayHeight = 1120;
    std::int32_t displayWidth = 640;
    std::int32_t displayHeightMax = 1270;
    std::int32_t adjY = 0;

    // --- managers --------------------------------------------------------------------------
    std::shared_ptr<SceneController> sceneController;
    std::shared_ptr<MyClickManager> myClickManager;
    std::shared_ptr<SoundMaster> soundMaster;
    std::shared_ptr<AdManager> adManager;
    std::shared_ptr<ServerAccessManager> serverAccess; // never assigned: the server layer stays dormant
    std::shared_ptr<Pro> pro;
    std::shared_ptr<BitmapDataMaster> bitmapDataMaster;
    std::shared_ptr<TextFileManager> textFileManager;  // only while the data files load
    std::shared_ptr<Tables> dataTable;                 // once every file has arrived
    std::shared_ptr<SaveDataManager> saveDataManager;
    std::shared_ptr<ButtonManager> buttonManager;
    std::shared_ptr<McInBmpDisposer> mcInBmpDisposer;
    std::shared_ptr<LogViewer> logViewer;              // debug build only
    // Debug build only; declared after the store, so it goes before it.
    std::shared_ptr<BalanceDebugger> balanceDebugger;

    const bool DEBUG_MODE;
    const std::string scheme;
    const std::string push_app_id;
    // Where a reboot leads.
    const SceneClass titleSceneClass;

    // Made together with the root, before its start-up.
    std::shared_ptr<MainShori> mainShori;
    std::shared_ptr<MyDB> myDB;

    // The twenty data files, in load order.
    static const std::vector<std::string>& dataFileNames();

    // --- operations ------------------------------------------------------------------------
    // Debug build: a line for the on-screen log viewer; nothing otherwise.
    void log(std::string_view level, std::string_view message, std::optional<std::string_view> name = std::nullopt);
    [[deprecated("use SoundMaster::playSE")]] static void playSE(const std::string& prefix);
    [[deprecated("use SoundMaster::playBGM")]] static void playBGM(const std::string& prefix);
    // The debug reset of the title's test panel: reloads the data files and starts a new save.
    void resetGameData();
    [[deprecated("use displayHeight")]] std::int32_t displaynHeight() const { return displayHeight; }
    [[deprecated("use displayHeight")]] void setDisplaynHeight(std::int32_t v) { displayHeight = v; }

    // --- callbacks handed out ---------------------------------------------------------------
    void appStartCallback();
    // The class names of the scene left ("" at the first change) and of the scene to come:
    // true only when leaving the replay scene.
    bool interAdCheckCallback(std::string_view maeScene, std::string_view tugiScene);
    void interAdStartCallback(bool isVideoAd, std::string_view kubun);
    void interAdEndCallback(bool isVideoAd, std::string_view kubun);
    void activateCallback();
    void deactivateCallback();
    void exitCallback();
    void rebootCallback();
    void serverTimeUpdatedCallback(std::string_view data);

    bool isRegistered() const { return registered_; }

private:
    void startUp();
    void startDataLoad();
    void onFileProgress(int total, int loaded);
    void onFilesLoaded(const std::vector<std::pair<std::string, std::string>>& texts);
    std::weak_ptr<Main> weakSelf();

    Settings settings_;
    bool registered_;
};

} // namespace game
