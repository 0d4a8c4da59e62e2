#pragma once
// The story's text window: the speaker's name plate in the speaker's colour, the line typed by
// the typewriter, the "next" marker once the line is whole, the skip, auto and log buttons, and
// in the replay scene an end button. It is shown or hidden, never opened or closed.
//
// It applies the window tags of a row (font size, typing speed, highlighted words, sound,
// start delays, the input switch) and reports to its scene through flags: a tap on the window
// sets tapFlg at once, the log and end buttons report on the window's next play_loop. The skip
// and auto buttons switch their mode at once; never both are on.
//
// After every advance the scene calls a receipt: the window takes no input for one frame,
// then takes input again only if the last "enabled_" tag allowed it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BaseMovieClipClass.h"

namespace rt {
class TextField;
}

namespace game {

class TextWrite;

class ConversationWindow : public BaseMovieClipClass {
public:
    static constexpr std::string_view CLASS_NAME = "ConversationWindow";
    static constexpr std::int32_t TAP_DELAY_MAX = 1;
    static constexpr std::int32_t BUTTON_LOG = 1;
    static constexpr std::int32_t BUTTON_END = 2;
    static constexpr std::int32_t CONTENT_LOG = 1;

    ConversationWindow();
    ~ConversationWindow() override;

    void play_loop();
    void tagSet(std::string_view tag);
    void resetWriteConfig();
    void writeSet(std::string_view name, std::string_view text);
    void writeStart();
    void textAllWrite();
    void tapReceipt();
    void autoReceipt();
    void closeWindow();
    void changeWriteSpeed();
    void changeSkipFlg();
    void changeAutoFlg();
    bool isWriteStart() const;
    bool isDelay() const { return textStartDelayMax > 0; }
    bool isSkip() const { return textSkipFlg != 0; }
    bool isAuto() const { return textAutoFlg != 0; }
    void meidoChange(const std::shared_ptr<rt::Node>& clip, double lightness);
    void remove();

    // Read and cleared by the scene.
    std::int32_t tapFlg = 0;
    std::int32_t notifyParentLog = 0;
    std::int32_t notifyParentEnd = 0;
    // The modes, 1 on.
    std::int32_t textSkipFlg = 0;
    std::int32_t textAutoFlg = 0;

    // --- what tests read ------------------------------------------------------------------------
    bool enabledFlg() const { return enabledFlg_; }
    bool takesInput() const { return inputOn_; }
    std::int32_t textStartDelayMax = 1;
    std::int32_t textStartDelayCnt = 0;
    std::int32_t writeSpeed() const { return writeSpeed_; }
    TextWrite& textWriter() { return *textWriter_; }

private:
    void onTap();
    void setInput(bool on);
    void startDelay(std::int32_t frames);
    void showParts(bool shown);
    void showModeButtons();
    void showEndButton();
    static bool inScene(std::string_view className);
    static bool openingUnfinished();

    std::shared_ptr<rt::TextField> txt_body, txt_name;
    std::shared_ptr<rt::Clip> mc_name, mc_frame, mc_endSentence, mc_dummyHitArea;
    std::shared_ptr<rt::Clip> button_skip, button_auto, button_log, mc_scenarioEndButton;
    std::unique_ptr<TextWrite> textWriter_;

    bool enabledFlg_ = true;
    bool inputOn_ = true;
    std::int32_t buttonFlg_ = 0;
    std::int32_t tapDelayFlg_ = 0;
    std::int32_t tapDelayCnt_ = 0;
    std::int32_t writeSpeed_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
