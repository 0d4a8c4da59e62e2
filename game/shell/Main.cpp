/*
 * Builds the program's root object, wires its managers together and takes the program from data
 * loading to the title scene. create registers the first root and runs startUp, which makes the
 * managers in order of dependence and starts loading the data files; onFilesLoaded then fills the
 * tables, reads the save data and enters TitleScene. The managers reach the root through RootHost
 * or through callbacks holding it weakly. The remaining callbacks mostly log what happened.
 */
#include "game/shell/Main.h"

#include <utility>

#include "game/ads/AdManager.h"
#include "game/ads/MaxAdManager.h"
#include "game/data/MySqlLite.h"
#include "game/debug/Debug.h"
#include "game/debug/LogViewer.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ReplayScene.h"
#include "game/scenes/TitleScene.h"
#include "game/services/MyOptIn.h"
#include "game/services/ServerAccessManager.h"
#include "game/shell/Log.h"
#include "game/shell/MainShori.h"
#include "game/shell/MyClickManager.h"
#include "game/shell/SceneController.h"
#include "game/sound/SoundDG.h"
#include "game/sound/SoundMaster.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/McInBmpDisposer.h"
#include "game/data/MyDB.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/data/DataFileFormat.h"
#include "game/data/TextFileManager.h"
#include "runtime/Runtime.h"
#include "runtime/backend/LaunchOptions.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Timeline.h"

namespace game {

namespace {

constexpr std::string_view kName = "Main";

// The single root; weak, since the stage owns it.
std::weak_ptr<Main> g_root;

void info(std::string_view text) { Log::logInfo(kName, text); }

// The root as the scene controller sees it.
class RootHost final : public SceneController::Host {
public:
    // Adapts the root to the controller's interface. Values are read from the root at each call,
    // so later changes to fps or chudanFlg are seen, and managers that may not exist are checked
    // before use.
    explicit RootHost(Main& main) : main_(main) {}
    rt::Container& root() override { return main_; }
    std::int32_t chudanFlg() const override { return main_.chudanFlg; }
    std::int32_t fps() const override { return main_.fps; }
    std::int32_t displayHeight() const override { return main_.displayHeight; }
    bool kuroobiFlg() const override { return main_.mainShori && main_.mainShori->kuroobiFlg; }
    void appStartCallback() override { main_.appStartCallback(); }
    std::optional<SceneClass> titleSceneClass() const override { return main_.titleSceneClass; }
    BaseSharedObject* so() const override { return main_.so.get(); }
    void removeEventListenerAll(rt::Node& target) override {
        if (main_.myClickManager) main_.myClickManager->removeEventListenerAll(target.self());
    }
    void no_play_del_all() override {
        if (main_.soundMaster) main_.soundMaster->sm.no_play_del_all();
    }
    void optInCall() override {
        if (main_.mainShori && main_.mainShori->optIn) main_.mainShori->optIn->call();
    }

private:
    // The controller lives inside the root, so the root outlives this.
    Main& main_;
};

// Gives null when the runtime has no symbol source; the caller passes the result on unchecked.
std::shared_ptr<rt::Picture> libraryPicture(std::string_view name) {
    const auto* library = rt::Runtime::current().findService<rt::SymbolSource>();
    return library ? library->createPicture(name) : nullptr;
}

} // namespace

// The names of the files that must load before the first scene. The text of each is later handed
// to Tables under the same name.
const std::vector<std::string>& Main::dataFileNames() {
    static const std::vector<std::string> names{
        "AttackBonus.txt",      "BookSortList.txt",  "CatStatus.txt",
        "CharacterData.txt",    "CharacterTalkData.txt", "CookingData.txt",
        "EnemyData.txt",        "EnemyStatus.txt",   "FacilityCategory.txt",
        "FacilityList.txt",     "GuestMovePatternData.txt", "GuestMovePatternDataSubFloor.txt",
        "GuestMovePatternDataVipFloor.txt", "IngredientsData.txt", "MapData.txt",
        "RankingData.txt",      "ScenarioData.txt",  "ScenarioList.txt",
        "SubScenarioData.txt",  "SubScenarioList.txt"};
    return names;
}

// Leaves openStore and makeAdManager unset, so startUp takes the local store and MaxAdManager.
Main::Settings Main::settingsFrom(const rt::LaunchOptions& options) {
    Settings s;
    s.debug = options.debug;
    s.server = options.server;
    s.privacyUrl = options.privacyUrl;
    return s;
}

std::shared_ptr<Main> Main::create(const rt::LaunchOptions& options) { return create(settingsFrom(options)); }

// Only a root made while no registered one is alive gets registered and started; any other is
// returned without its managers. Registration comes before startUp so that getInstance already
// finds the root while the managers are being built. startUp cannot move into the constructor,
// because weakSelf needs the shared_ptr to exist.
std::shared_ptr<Main> Main::create(const Settings& settings) {
    const bool first = g_root.expired();
    auto root = std::make_shared<Main>(settings, first);
    if (first) {
        g_root = root;
        root->startUp();
    }
    return root;
}

// The pointer does not keep the root alive, and it is null before the first create and after the
// root has gone.
Main* Main::getInstance() { return g_root.lock().get(); }

// Only forgets the registered root, without destroying it; the next create then registers and
// starts a new one.
void Main::resetInstance() { g_root.reset(); }

// Members are initialised in the order the class declares them, so scheme must stay declared
// before push_app_id, which copies it.
Main::Main(const Settings& settings, bool registered)
    : domain(settings.server),
      push_domain(settings.server),
      DEBUG_MODE(settings.debug),
      scheme("qv-" + appPrefix),
      push_app_id(scheme),
      titleSceneClass(SceneClass::of<TitleScene>()),
      mainShori(std::make_shared<MainShori>()),
      myDB(std::make_shared<MyDB>()),
      settings_(settings),
      registered_(registered) {
    setName("Main");
}

Main::~Main() {
    // The managers go before the life-cycle object they may call.
    sceneController.reset();
}

std::weak_ptr<Main> Main::weakSelf() { return std::static_pointer_cast<Main>(self()); }

void Main::startUp() {
    // Settings may supply their own store; otherwise the local one named by appPrefix is opened.
    // The sound master and myDB are given this store below, so it has to be opened first.
    so = settings_.openStore ? settings_.openStore(appPrefix) : MySqlLite::getLocal(appPrefix);
    mainShori->init();

    adManager = settings_.makeAdManager ? settings_.makeAdManager() : std::make_shared<MaxAdManager>();
    adManager->useJishaZengamen();
    adManager->useJishaWall(libraryPicture("JishaHaikei"), libraryPicture("JishaCloseBtn"), libraryPicture("JishaTitle"));
    // The root owns the managers that keep these callbacks. A strong pointer in them would form a
    // cycle, and the root would never be destroyed.
    const std::weak_ptr<Main> weak = weakSelf();
    adManager->useInterAdMC(
        [weak](bool isVideo, std::string_view kind) {
            if (auto m = weak.lock()) m->interAdStartCallback(isVideo, kind);
        },
        [weak](bool isVideo, std::string_view kind) {
            if (auto m = weak.lock()) m->interAdEndCallback(isVideo, kind);
        });
    adManager->setHouchiOn(true);
    adManager->setChudanFukkiOn(true);
    adManager->videoLoadingPop.setBgColor(0, 0.5);

    // Made after the ad manager, which it takes as an argument. Its check callback answers false
    // once the root is gone.
    sceneController = std::make_shared<SceneController>(
        std::make_shared<RootHost>(*this), adManager, [weak](std::string_view mae, std::string_view tugi) {
            const auto m = weak.lock();
            return m && m->interAdCheckCallback(mae, tugi);
        });
    sceneController->set_fps_ok_per(80);
    sceneController->set_fps_ok_sec(1);
    sceneController->registScence<TitleScene>();
    sceneController->registScence<MainScene>();
    sceneController->registScence<BattleScene>();
    sceneController->registScence<ReplayScene>();

    myClickManager = std::make_shared<MyClickManager>(-0.3);

    pro = std::make_shared<Pro>(*this);
    saveDataManager = std::make_shared<SaveDataManager>();
    // The sound master asks for the frame rate and the suspended state through functions, so it
    // gets the current values; without a root they answer 24 and false.
    soundMaster = std::make_shared<SoundMaster>(SoundHost{
        so,
        [weak] {
            const auto m = weak.lock();
            return m ? m->fps : 24;
        },
        [weak] {
            const auto m = weak.lock();
            return m && m->chudanFlg == 1;
        }});
    SoundDG::regist(soundMaster);
    soundMaster->muteSet();
    soundMaster->initMasterVolume();

    bitmapDataMaster = std::make_shared<BitmapDataMaster>(*this);
    buttonManager = std::make_shared<ButtonManager>();
    mcInBmpDisposer = std::make_shared<McInBmpDisposer>();

    // Must follow the creation of the scene controller and the save data manager, because
    // onFilesLoaded uses both without checking them.
    startDataLoad();
    myDB->_install(so);
    sceneController->onetime_set_fps_ok_per(60);
    sceneController->onetime_set_fps_ok_sec(0.1);

    // The log viewer exists only in debug mode, which is why log tests for it.
    if (DEBUG_MODE) {
        logViewer = std::make_shared<LogViewer>(this);
        logViewer->setSize(200, 100);
        logViewer->setPos(0, adjY);
        logViewer->close();
        Debug::useBalanceDebugger();
    }
    // The stage's 3D perspective (a field of view of 55 degrees, centre (320, 480)) is stored
    // by the stage and draws nothing on the desktop.
    rt::Runtime::current().stage().perspectiveFieldOfView = 55;
}

void Main::startDataLoad() {
    textFileManager = std::make_shared<TextFileManager>();
    const std::weak_ptr<Main> weak = weakSelf();
    // The callbacks and the content check are set before load, so that they are in place for the
    // first file.
    textFileManager->setProgressCallback([weak](int total, int loaded) {
        if (auto m = weak.lock()) m->onFileProgress(total, loaded);
    });
    textFileManager->setCompletionCallback([weak](const TextFileManager::Texts& texts) {
        if (auto m = weak.lock()) m->onFilesLoaded(texts);
    });
    textFileManager->setContentCheck(&DataFileFormat::problemOf);
    textFileManager->load(dataFileNames());
}

void Main::onFileProgress(int total, int loaded) {
    // Multiplying before dividing keeps the integer result useful: 7 of 20 files give 700 / 20 =
    // 35, while 7 / 20 would be 0. A total of 0 gives 0 instead of a division by zero.
    const int percent = total > 0 ? loaded * 100 / total : 0;
    info("progressHandler() @ ファイルロード状況: " + std::to_string(loaded) + "/" + std::to_string(total) + " (" +
         std::to_string(percent) + "%)");
}

void Main::onFilesLoaded(const std::vector<std::pair<std::string, std::string>>& texts) {
    info("completeHandler() @ 全てのファイルのロードが完了した。");
    // The steps depend on their order: the texts go into a new Tables, the save data is created
    // and read, the tables then take over the saved values, and the scene change comes last so
    // that TitleScene starts with the data in place.
    dataTable = std::make_shared<Tables>();
    for (const auto& [fileName, fileText] : texts) dataTable->setTextData(fileName, fileText);
    // The model loads first, so the displayed money starts as the saved money, not as 0.
    saveDataManager->createSaveData();
    saveDataManager->loadStatData();
    dataTable->loadSaveData();
    // Called from inside the loader, which returns at once after this call.
    if (textFileManager) textFileManager->dispose();
    textFileManager.reset();
    sceneController->toScene<TitleScene>();
}

// Passes lines from other classes to the on-screen viewer, and drops them outside debug mode. The
// info lines written in this file do not come through here; they go straight to the runtime's log
// sink.
void Main::log(std::string_view level, std::string_view message, std::optional<std::string_view> name) {
    if (DEBUG_MODE && logViewer) logViewer->log(level, message, name);
}

// Callable from anywhere without a root at hand: with no registered root or no sound master it
// does nothing. playBGM works the same way.
void Main::playSE(const std::string& prefix) {
    if (auto* m = getInstance(); m && m->soundMaster) m->soundMaster->playSE(prefix);
}

void Main::playBGM(const std::string& prefix) {
    if (auto* m = getInstance(); m && m->soundMaster) m->soundMaster->playBGM(prefix);
}

// Loads the data files again, and when that completes onFilesLoaded rebuilds the tables and
// returns to TitleScene as at start-up. Pro and the save data manager are replaced by new objects,
// so a pointer kept to the old ones no longer refers to the root's current state.
void Main::resetGameData() {
    startDataLoad();
    pro = std::make_shared<Pro>(*this);
    if (so) so->set("ini", 0);
    saveDataManager = std::make_shared<SaveDataManager>();
    // Same order as in onFilesLoaded: the save data has to be created before the stored state is
    // read.
    saveDataManager->createSaveData();
    saveDataManager->loadStatData();
    saveDataManager->addToPlayData();
}

void Main::appStartCallback() { info("appStartCallback() @ アプリ起動。"); }

// The answer depends only on the scene being left: ReplayScene to TitleScene gives true, MainScene
// to BattleScene gives false. The next scene and the ad manager's counters are just logged, and an
// empty previous scene is logged as "null".
bool Main::interAdCheckCallback(std::string_view maeScene, std::string_view tugiScene) {
    info("************** interAdCheckCallback ***************");
    info("interAdCheckCallback() @ 前のシーン: " + std::string(maeScene.empty() ? "null" : maeScene));
    info("interAdCheckCallback() @ 次のシーン: " + std::string(tugiScene));
    if (adManager) {
        info("interAdCheckCallback() @ 前回のインステからのシーン切替回数: " +
             std::to_string(adManager->getLastInterChangeCnt()));
        info("interAdCheckCallback() @ 前回の動画インステからの秒数: " + std::to_string(adManager->getLastInterVideoSec()));
        info("interAdCheckCallback() @ 前回のリワード動画からの秒数: " + std::to_string(adManager->getLastRewardVideoSec()));
    }
    return maeScene == ReplayScene::CLASS_NAME;
}

void Main::interAdStartCallback(bool isVideoAd, std::string_view kubun) {
    info(std::string("interAdStartCallback() @ ") + (isVideoAd ? "動画" : "静止") + "インステ開始。 区分: " +
         std::string(kubun));
}

void Main::interAdEndCallback(bool isVideoAd, std::string_view kubun) {
    info(std::string("interAdEndCallback() @ ") + (isVideoAd ? "動画" : "静止") + "インステ終了。 区分: " +
         std::string(kubun));
}

// Requests the server time again whenever the app comes back, and skips this while there is no
// serverAccess.
void Main::activateCallback() {
    info("activateCallback() @ アプリ復帰。");
    if (serverAccess) serverAccess->getTimeApiRequest();
}

void Main::deactivateCallback() { info("deactivateCallback() @ アプリ中断。"); }

void Main::exitCallback() { info("exitCallback() @ アプリ終了。"); }

void Main::rebootCallback() { info("rebootCallback() @ ゲーム再起動。"); }

// Only logs the data it receives; nothing in the root is updated from it here.
void Main::serverTimeUpdatedCallback(std::string_view data) {
    info("serverTimeUpdatedCallback() @ サーバー時刻更新: " + std::string(data));
}

} // namespace game
