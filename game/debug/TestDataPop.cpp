/*
 * Shows fourteen figures of the save in text fields and keeps the same strings as one line for the
 * clipboard. The constructor looks up the clip's children and hooks the two buttons, whose
 * handlers only set bits in buttonFlg. startPop() reads the save and sets stat to 1. closePop()
 * merely starts the closing frames, so play_loop() has to be stepped afterwards to hide the clip
 * and return stat to 0. _delete() drops the references and ends the pop's use.
 */
#include "game/debug/TestDataPop.h"

#include <algorithm>

#include "game/data/SaveDataManager.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/util/McUtil.h"
#include "game/util/Str.h"
#include "game/util/Tutility.h"
#include "runtime/Runtime.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Clipboard.h"

namespace game {

namespace {

// The line's order: the rank (text_14) comes second.
constexpr std::array<int, TestDataPop::VALUE_COUNT> kTextOfValue = {1, 14, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

} // namespace

TestDataPop::TestDataPop() : BaseMovieClipClass(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    // The stop on the last frame lets a "close" run come to rest exactly where play_loop() looks
    // for it.
    for (const int f : {1, SHOWN_FRAME, LAST_FRAME}) onFrame(f, [this] { stop(); });
    main_ = Main::getInstance();
    mc_ = child<rt::Container>("mc");
    if (!mc_) {
        logError("TestDataPop() @ no clip \"mc\"");
        return;
    }
    closeBtn_ = mc_->child<rt::Container>("mc_closeBtn");
    copyBtn_ = mc_->child<rt::Container>("mc_copyBtn");
    // Index i holds the field text_(i + 1). A field that is not found is logged and stays null, so
    // later users of texts_ check each entry.
    for (std::size_t i = 0; i < VALUE_COUNT; ++i) {
        const std::string name = "text_" + std::to_string(i + 1);
        texts_[i] = mc_->child<rt::TextField>(name);
        if (!texts_[i]) logError("TestDataPop() @ no text field \"" + name + "\"");
    }
    if (!closeBtn_ || !copyBtn_) logError("TestDataPop() @ mc_closeBtn or mc_copyBtn is missing");
    if (!main_ || !main_->buttonManager) return;
    // The handlers capture a raw this. The weak token expires once _delete() resets alive_ or the
    // pop is destroyed, and a release arriving after that does nothing.
    std::weak_ptr<bool> alive = alive_;
    if (closeBtn_) {
        main_->buttonManager->addEventListenerDownUp(closeBtn_, [this, alive](rt::Event&) {
            if (!alive.expired()) onCloseBtn();
        }, 0.9);
    }
    if (copyBtn_) {
        main_->buttonManager->addEventListenerDownUp(copyBtn_, [this, alive](rt::Event&) {
            if (!alive.expired()) onCopyBtn();
        }, 0.9);
    }
}

// Needs no instance. Without Main or its save manager the result is fourteen empty strings, and
// the copied line is then just thirteen tabs.
std::array<std::string, TestDataPop::VALUE_COUNT> TestDataPop::readValues() {
    std::array<std::string, VALUE_COUNT> v;
    Main* m = Main::getInstance();
    if (!m || !m->saveDataManager) return v;
    SaveDataManager& save = *m->saveDataManager;
    std::int32_t dishes = 0;
    for (std::int32_t i = 1; i <= DISH_COUNTED; ++i) dishes += save.logcookingPopFlg(i) ? 1 : 0;
    std::int32_t items = 0;
    for (std::int32_t i = 1; i <= ITEM_COUNTED; ++i) items += save.itemFlg(i) ? 1 : 0;
    // A frame rate of 0 or less is replaced by 24, which keeps the division valid. The play time
    // counts frames: 7200 at 24 a second gives 300 seconds. A negative count is raised to 0 first,
    // as the cast to unsigned would turn it into a huge time.
    const std::int32_t fps = m->fps > 0 ? m->fps : 24;
    const auto seconds = static_cast<std::uint32_t>(std::max(save._playTime, 0) / fps);
    // The order here is the order of the copied line and is tied to kTextOfValue. Entry 1, the
    // rank, goes to text_14, while entry 2, the dishes, goes to text_2. A value added or moved
    // here needs the same change there.
    v = {std::to_string(save.dayCount()),        std::to_string(save.getRankingNum()),
         std::to_string(dishes),                 std::to_string(save.logGetAllMoney),
         std::to_string(save.logUseAllMoney),    std::to_string(save.logCntshopUpgrade),
         std::to_string(save.getCatLevel()),     std::to_string(save.getCatLevelPoint()),
         Str::secToTimeString(seconds),          std::to_string(save.logHuntNum),
         std::to_string(items),                  std::to_string(save.logCntRetry),
         std::to_string(save.logCntReward),      std::to_string(save.logCntInsute)};
    return v;
}

void TestDataPop::startPop() {
    setPosition(0, 0);
    setVisible(true);
    playFrom("open");
    stat = 1;
    Tutility::toEnabled(weak_from_this().lock(), true);
    const auto values = readValues();
    copyTextStr_.clear();
    // The tab precedes each value but the first, so the line ends without one. A missing field
    // skips only the display; its value still enters the line and the columns stay aligned.
    for (std::size_t i = 0; i < VALUE_COUNT; ++i) {
        if (const auto& t = texts_[static_cast<std::size_t>(kTextOfValue[i] - 1)]) t->setText(values[i]);
        if (i > 0) copyTextStr_ += TAB;
        copyTextStr_ += values[i];
    }
}

void TestDataPop::closePop() {
    playFrom("close");
    Tutility::toEnabled(weak_from_this().lock(), false);
}

void TestDataPop::play_loop() {
    // Until the closing frames have reached the end, the pop stays visible and stat stays 1, so an
    // owner waiting for 0 does not delete it in the middle of the animation.
    if (frame() != frameCount()) return;
    setVisible(false);
    stat = 0;
}

void TestDataPop::copyTestDataText() const {
    if (auto* clipboard = rt::Runtime::current().findService<rt::Clipboard>()) clipboard->set(copyTextStr_);
}

void TestDataPop::_delete() {
    // main_ is needed to reach the click manager, so it is cleared only after the listeners are
    // gone. A second call finds it null and skips this block.
    if (main_) {
        if (const auto self = std::dynamic_pointer_cast<rt::Clip>(weak_from_this().lock())) {
            McUtil::stopAllMovieClipsWithChildren(self);
            if (main_->myClickManager) main_->myClickManager->removeEventListenerAll(self);
        }
        main_ = nullptr;
    }
    for (auto& t : texts_) {
        if (t) t->setText("");
        t.reset();
    }
    closeBtn_.reset();
    copyBtn_.reset();
    mc_.reset();
    alive_.reset();
    removeChildren();
}

} // namespace game
