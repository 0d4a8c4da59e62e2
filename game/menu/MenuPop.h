#pragma once
// The in-game menu of the title, main, replay and battle scenes: six entries (title, how to
// play, share, recommended apps, the messenger account, review) and the settings (music and
// effect mutes, both volume sliders, three text speeds). Settings are stored at once. Four
// entries open child pops inside the menu; popActiveFlg tells the owner one is open.
//
// The sliders take no input of their own: the whole menu latches its last touch, and the next
// frame hands it to both sliders after stepping them, unless a child is open.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "game/shell/BasePop.h"
#include "runtime/display/Event.h"

namespace rt {
class Clip;
}

namespace game {

class BaseSoundSlider;
class LineAtPop;
class MenuTutorialPop;
class ReviewPop;
class SharePop;

class MenuPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "MenuPop";
    static constexpr std::int32_t BUTTON_TITLE = 1;
    static constexpr std::int32_t BUTTON_PLAYTUTORIAL = 2;
    static constexpr std::int32_t BUTTON_SHARE = 3;
    static constexpr std::int32_t BUTTON_OSUSUME = 4;
    static constexpr std::int32_t BUTTON_LINE_AT = 5;
    static constexpr std::int32_t BUTTON_REVIEW = 6;
    static constexpr std::int32_t BUTTON_BGM = 7;
    static constexpr std::int32_t BUTTON_SE = 8;
    static constexpr std::int32_t BUTTON_SLOW_SPEED = 9;
    static constexpr std::int32_t BUTTON_NORMAL_SPEED = 10;
    static constexpr std::int32_t BUTTON_FASTEST_SPEED = 11;
    static constexpr std::int32_t ENTRY_MAX = 6;
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;
    static constexpr double DIMMED = -0.5;

    MenuPop();

    void popOpen();
    void popClose();
    void play_loop() override;
    // Steps the children made so far; true at the first one open.
    bool pop_loop();
    void remove() override;

    bool popActiveFlg = false;
    std::int32_t notifyParentChangeWriteSpeed = 0;

    const std::shared_ptr<rt::Clip>& entryButton(std::int32_t code) const;
    const std::shared_ptr<rt::Clip>& speedButton(std::int32_t speed) const;
    const std::shared_ptr<rt::Clip>& bgmButton() const { return bgmButton_; }
    const std::shared_ptr<rt::Clip>& seButton() const { return seButton_; }
    const std::shared_ptr<rt::Clip>& closeButtonClip() const { return close_; }
    const std::shared_ptr<rt::Clip>& adDummy() const { return adDummy_; }
    const std::shared_ptr<BaseSoundSlider>& bgmSlider() const { return bgmSlider_; }
    const std::shared_ptr<BaseSoundSlider>& seSlider() const { return seSlider_; }
    const std::shared_ptr<MenuTutorialPop>& tutorialPop() const { return tutorialPop_; }
    const std::shared_ptr<SharePop>& sharePop() const { return sharePop_; }
    const std::shared_ptr<LineAtPop>& lineAtPop() const { return lineAtPop_; }
    const std::shared_ptr<ReviewPop>& reviewPop() const { return reviewPop_; }

private:
    static constexpr int TOUCH_DOWN = 1;
    static constexpr int TOUCH_UP = 2;
    static constexpr int TOUCH_OUT = 3;
    static constexpr int TOUCH_MOVE = 4;

    void changeWriteSpeed(std::int32_t speed);
    void unlockSpeedButtons();
    void latchTouch(int kind, const rt::Event& e);
    void forwardTouch(int kind, rt::Event& e);
    bool inTitleScene() const;
    template <class T>
    void openChild(std::shared_ptr<T>& slot);

    std::array<std::shared_ptr<rt::Clip>, ENTRY_MAX + 1> entries_; // index 0 unused
    std::array<std::shared_ptr<rt::Clip>, 4> speedButtons_;         // by speed, 0 unused
    std::shared_ptr<rt::Clip> bgmButton_, seButton_, close_, adDummy_;
    std::shared_ptr<BaseSoundSlider> bgmSlider_, seSlider_;
    std::shared_ptr<MenuTutorialPop> tutorialPop_;
    std::shared_ptr<SharePop> sharePop_;
    std::shared_ptr<LineAtPop> lineAtPop_;
    std::shared_ptr<ReviewPop> reviewPop_;
    bool speedLocked_ = false;
    int touchFlg_ = 0;
    std::optional<rt::Event> touchEvent_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
