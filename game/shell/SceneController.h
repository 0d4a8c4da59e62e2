#pragma once
// Shows one scene at a time and runs every change behind the loading curtain.
//
// A change is a request that returns at once: toScene (replace), addScene (push; at most two
// scenes wait underneath) or toTaikiFukki (back to the scene waiting on top). The scene left is
// told _remove at once; the curtain closes; on its closed frame the swap deletes what ends,
// creates (or brings back) what comes and copies the store to its backup; the frame-rate gate
// then holds the curtain closed until the runtime keeps up (or at most kGateLimitMs); a
// scene-change interstitial may play; then the curtain opens and the new scene gets _start
// (_fukki when it comes back from waiting). getStartClass() answers none during a change.
//
// What the controller needs of the root object comes through Host, so that the controller can
// be driven by test doubles.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/shell/IFScene.h"
#include "game/shell/SceneClass.h"
#include "runtime/display/Clip.h"
#include "runtime/loop/Ticker.h"

namespace rt {
class Container;
class Node;
class PictureNode;
} // namespace rt

namespace game {

class AdManager;
class BaseSharedObject;
class Loading;

class SceneController : public std::enable_shared_from_this<SceneController> {
public:
    // The root object as the controller sees it.
    class Host {
    public:
        virtual ~Host() = default;
        // The root display object: scenes, the curtain and the black bars go on it.
        virtual rt::Container& root() = 0;
        virtual std::int32_t chudanFlg() const = 0;
        virtual std::int32_t fps() const = 0;
        virtual std::int32_t displayHeight() const = 0;
        // kuroobiFlg of the life-cycle object.
        virtual bool kuroobiFlg() const = 0;
        virtual void appStartCallback() = 0;
        virtual std::optional<SceneClass> titleSceneClass() const = 0;
        // The store, or none; the controller calls backupEXE() on it at every swap.
        virtual BaseSharedObject* so() const = 0;
        // removeEventListenerAll of the click manager.
        virtual void removeEventListenerAll(rt::Node& target) = 0;
        // no_play_del_all of the sound manager.
        virtual void no_play_del_all() = 0;
        // call() of the life-cycle object's tracking-consent service.
        virtual void optInCall() = 0;
    };

    // The class names of the scene left ("" at the first change) and of the scene to come.
    using InterAdCheckCallback = std::function<bool(std::string_view maeScene, std::string_view tugiScene)>;
    using SceneFactory = std::function<std::shared_ptr<IFScene>()>;

    // Longest time the frame-rate gate holds the closed curtain (suspended time not counted).
    static constexpr double kGateLimitMs = 5000;

    // changeDiv: the kind of the change under way.
    static constexpr int CHANGE_DIV_REPLACE = 0;
    static constexpr int CHANGE_DIV_PUSH = 1;
    static constexpr int CHANGE_DIV_RETURN = 2;
    // inter_hairu_flg: the stage of the wait before an interstitial (no stage 1).
    static constexpr int INTER_HAIRU_NONE = 0;
    static constexpr int INTER_HAIRU_COUNTING = 2;
    static constexpr int INTER_HAIRU_COUNTED = 3;

    SceneController(std::shared_ptr<Host> main, std::shared_ptr<AdManager> adManager,
                    InterAdCheckCallback interAdCheckCallback);
    ~SceneController();
    SceneController(const SceneController&) = delete;
    SceneController& operator=(const SceneController&) = delete;

    // --- registry --------------------------------------------------------------------------
    // T: a display clip implementing IFScene, made with no arguments, with a CLASS_NAME.
    template <class T>
    void registScence();
    void registScence(const SceneClass& sceneClass, SceneFactory factory);

    // --- requests --------------------------------------------------------------------------
    void toScene(const SceneClass& sceneClass);
    // Throws std::logic_error "★ERROR:addSceneは二回まで！！！" when two scenes already wait.
    void addScene(const SceneClass& sceneClass);
    void toTaikiFukki();
    void toTaikiAndTaikiFukki();
    template <class T>
    void toScene() { toScene(SceneClass::of<T>()); }
    template <class T>
    void addScene() { addScene(SceneClass::of<T>()); }

    // --- queries ---------------------------------------------------------------------------
    // The current scene once it has started; none during a change.
    std::optional<SceneClass> getStartClass() const;
    std::shared_ptr<IFScene> getStartScene() const;
    // The first waiting scene's class, else the class left at the last change, else none.
    std::optional<SceneClass> getBeforeClass() const;
    std::optional<SceneClass> getTaikiClass() const;
    std::shared_ptr<IFScene> getTaikiScene() const;
    std::optional<SceneClass> getTaikiAndTaikiClass() const;
    std::shared_ptr<IFScene> getTaikiAndTaikiScene() const;
    // The nearest parent of the object that is an instance of the current scene's class.
    std::shared_ptr<IFScene> getParentScene(const rt::Node& displayObject) const;
    // True while a change is under way (from the request until the new scene starts).
    bool isChanging() const { return changeListener_ != 0; }

    // --- suspend and resume (from the life-cycle object) --------------------------------------
    void _chudan();
    void _active();

    // --- curtain, gate, interstitials --------------------------------------------------------
    std::shared_ptr<Loading> loading;
    void set_fps_ok_per(double per = 80);
    void set_fps_ok_sec(double sec = 0.5);
    // For the next change only.
    void onetime_set_fps_ok_per(double per = 80);
    void onetime_set_fps_ok_sec(double sec = 0.5);
    // An interstitial behind the curtain without a scene change; nothing at all (no curtain)
    // when no ad can be shown now.
    void showInterNow(std::string_view eventName);
    void interstitialFinishedCallback(std::string_view result);
    void blackObiDisplay();

    // --- switches nothing in the game turns on ----------------------------------------------
    void set_scene_change_dispose(bool flag) { disposeFlg = flag; }
    void set_debug_on(double x, double y);
    bool USE_TRACE_FLG = false;

    // Read by tests and the debug tools.
    double use_fps_ok_per() const { return use_fps_ok_per_; }
    double use_fps_ok_sec() const { return use_fps_ok_sec_; }
    bool showInterFlg() const { return showInterFlg_; }

private:
    struct Registered {
        SceneClass sceneClass;
        SceneFactory factory;
    };
    // A scene object together with its display node and class.
    struct Held {
        std::shared_ptr<IFScene> scene;
        std::shared_ptr<rt::Node> node;
        std::optional<SceneClass> sceneClass;
        explicit operator bool() const { return scene != nullptr; }
    };

    void parkBeforeScene();
    void startChange();
    bool readyInterstitial() const;
    bool showInterstitial();
    bool triedInterstitialHolds();
    void endInterstitialWait();
    void changeDriver();
    void gateTest();
    void interNowDriver();
    void swap();
    void startScene();
    void openCurtain();
    void removeOnce(const Held& held);
    void deleteScene(Held& held);
    Held createScene(const SceneClass& sceneClass);
    void endSuspension();
    rt::ListenerId hook(std::function<void()> fn);
    void unhook(rt::ListenerId& id);
    void trace(std::string_view text) const;

    std::shared_ptr<Host> main;
    std::shared_ptr<AdManager> adManager;
    InterAdCheckCallback interAdCheckCallback;

    std::vector<Registered> sceneArr;
    bool disposeFlg = false;
    bool is_start = false;
    int firstLoadFlg = 0;
    int changeDiv = CHANGE_DIV_REPLACE;
    bool returnPastFirst_ = false; // the change is a toTaikiAndTaikiFukki
    Held targetScene;
    std::optional<SceneClass> targetClass;
    Held beforeScene;
    std::optional<SceneClass> beforeClass;
    Held taikiScene;
    Held taikiScene2;
    // Scenes told _remove by a request whose swap never came; deleted at the next swap.
    std::vector<Held> orphanScenes_;
    // Scenes told _remove and not yet deleted: none is told twice.
    std::vector<std::weak_ptr<IFScene>> removedScenes_;
    std::weak_ptr<IFScene> chudanScene;
    bool debug = false;
    std::shared_ptr<rt::Node> debugMonitor_;

    // Gate.
    int fps_ok_flg = 0;
    int fpsCnt = 0;
    double fpsCheckTime = 0;
    double def_fps_ok_per = 0.8;
    double def_fps_ok_sec = 0.5;
    double onetime_fps_ok_per = 0;
    double onetime_fps_ok_sec = 0;
    double use_fps_ok_per_ = 0;
    double use_fps_ok_sec_ = 0;
    // The closed frame's time, and suspended time since, for the gate's limit.
    bool swapped_ = false;
    std::optional<double> closedAt_;
    double suspendedMs_ = 0;
    std::optional<double> suspendedSince_;
    bool chudanOpen_ = false; // between _chudan() and _active()

    // Interstitial.
    bool showInterFlg_ = false;
    std::optional<std::string> currentInterEventTag;
    bool cm_disp_checkFlg = false;
    int inter_hairu_flg = INTER_HAIRU_NONE;
    int inter_hairu_cnt = 0;

    // Black bars.
    std::shared_ptr<rt::Node> blackTopMC, blackBottomMC;
    int blackMCAddFlg = 0;
    int blackTest = 0;

    rt::ListenerId changeListener_ = 0;
    rt::ListenerId interNowListener_ = 0;
};

template <class T>
void SceneController::registScence() {
    static_assert(std::is_base_of_v<IFScene, T>, "a scene implements IFScene");
    registScence(SceneClass::of<T>(), [] { return std::shared_ptr<IFScene>(rt::make<T>()); });
}

} // namespace game
