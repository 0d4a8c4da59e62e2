#pragma once
// The title: the background's intro behind a black overlay that fades in and out, one skip tap,
// then the logo with its bell, and the start, menu and privacy buttons. With --debug it also
// offers the test menu, whose story selectors turn the start into a replay of the picked story.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/scenes/SceneShell.h"

namespace rt {
class Container;
}

namespace game {

class MenuPop;
class TestSelectPop;

class TitleScene : public SceneShell {
public:
    static constexpr std::string_view CLASS_NAME = "TitleScene";
    static constexpr std::int32_t BUTTON_ANIM_SKIP = 1;
    static constexpr std::int32_t BUTTON_MENU = 2;
    static constexpr std::int32_t STAT_END = 0;
    static constexpr std::int32_t STAT_FADE_IN = 1;
    static constexpr std::int32_t STAT_FADE_DELAY = 2;
    static constexpr std::int32_t STAT_FADE_OUT = 3;
    static constexpr std::int32_t STAT_FADE_AFTER_DELAY = 4;
    // The background's last still, where a skip puts it.
    static constexpr int HAIKEI_LAST_FRAME = 360;
    // The logo moves up with the display adjustment, but never by more than this.
    static constexpr double TITLE_CORRECTION_MAX = 50;

    TitleScene();

    void _start() override;
    void play_loop() override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;

    std::int32_t animStat() const { return animStat_; }
    std::int32_t animSkipFlg() const { return animSkipFlg_; }
    const std::shared_ptr<rt::Clip>& haikeiMC() const { return haikeiMC_; }
    const std::shared_ptr<rt::Clip>& titleMC() const { return titleMC_; }
    const std::shared_ptr<rt::Clip>& statFadeMC() const { return statFadeMC_; }
    const std::shared_ptr<rt::Clip>& titleCharaMC() const { return titleCharaMC_; }
    const std::shared_ptr<MenuPop>& menuPop() const { return menuPop_; }
    const std::shared_ptr<TestSelectPop>& testSelect(int which) const { return which == 2 ? testSelect2_ : testSelect1_; }

private:
    void bindParts();
    void registerInputs();
    void correctLayout();
    void debugSetUp();
    void watchLabels();
    void takeButton();
    void fadeStep();
    void delayRanOut();
    // The start button: into the main scene as entered from the title, or with a story
    // selector shown, into the replay of its pick.
    void onStart();
    void toggleSelector(const std::shared_ptr<TestSelectPop>& shown, const std::shared_ptr<TestSelectPop>& other);
    void loadPreset(int which);
    // The debug reset of all game and play data; false when no save model came of it.
    static bool resetAllData();

    std::shared_ptr<rt::Clip> haikeiMC_;
    std::shared_ptr<rt::Clip> titleMC_;
    std::shared_ptr<rt::Clip> statFadeMC_;
    std::shared_ptr<rt::Clip> scrollAnimMC_;
    std::shared_ptr<rt::Clip> titleCharaMC_;
    std::shared_ptr<MenuPop> menuPop_;
    std::shared_ptr<rt::Container> startButton_;
    std::shared_ptr<rt::Container> menuButton_;
    std::shared_ptr<rt::Container> privacyButton_;
    std::shared_ptr<TestSelectPop> testSelect1_;
    std::shared_ptr<TestSelectPop> testSelect2_;

    std::int32_t animStat_ = 0;
    std::int32_t animSkipFlg_ = 0;
    std::int32_t sceneDelayCnt_ = 0;
    std::int32_t buttonFlg_ = 0;
    bool debug_ = false;
    bool started_ = false;
};

} // namespace game
