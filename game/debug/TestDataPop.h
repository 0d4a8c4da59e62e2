#pragma once
// The play-data pop-up of the debug home: fourteen statistics of the current save, read once at
// opening, and the same values as one tab-separated line for the clipboard. Its buttons only set
// bits of buttonFlg (1: close, 2: copy); the owner acts on them on its next tick and deletes the
// pop once stat has gone back to 0.
//
// Frames: rests on 1; "open" plays to a stop on 10 (shown); "close" plays to the last frame, 19.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BaseMovieClipClass.h"

namespace rt {
class Container;
class TextField;
} // namespace rt

namespace game {

class Main;

class TestDataPop : public BaseMovieClipClass {
public:
    static constexpr std::string_view CLASS_NAME = "TestDataPop";
    static constexpr std::int32_t BIT_CLOSE = 1;
    static constexpr std::int32_t BIT_COPY = 2;
    static constexpr int SHOWN_FRAME = 10;
    static constexpr int LAST_FRAME = 19;
    static constexpr std::size_t VALUE_COUNT = 14;
    static constexpr std::string_view TAB = "\t";
    // Dish 110 and ingredient 53 are left out of the counts.
    static constexpr std::int32_t DISH_COUNTED = 109;
    static constexpr std::int32_t ITEM_COUNTED = 52;

    TestDataPop();

    void startPop();
    void closePop();
    void play_loop();
    void onCloseBtn() { buttonFlg |= BIT_CLOSE; }
    void onCopyBtn() { buttonFlg |= BIT_COPY; }
    void copyTestDataText() const;
    void _delete();

    std::int32_t stat = 0;
    std::int32_t buttonFlg = 0;
    bool isDisp() const { return stat > 0; }
    const std::string& copyTextStr() const { return copyTextStr_; }

    // The fourteen values of the current save in the order of the line.
    static std::array<std::string, VALUE_COUNT> readValues();

    // --- what tests read ---------------------------------------------------------------------
    const std::shared_ptr<rt::Container>& mc() const { return mc_; }
    const std::shared_ptr<rt::Container>& closeButton() const { return closeBtn_; }
    const std::shared_ptr<rt::Container>& copyButton() const { return copyBtn_; }
    const std::shared_ptr<rt::TextField>& text(int n) const { return texts_[static_cast<std::size_t>(n - 1)]; }

private:
    Main* main_ = nullptr;
    std::shared_ptr<rt::Container> mc_, closeBtn_, copyBtn_;
    std::array<std::shared_ptr<rt::TextField>, VALUE_COUNT> texts_;
    std::string copyTextStr_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
