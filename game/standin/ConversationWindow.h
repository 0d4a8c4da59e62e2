#pragma once
// Placeholder of the story text window until the story player lands: it shows the speaker's
// name and the whole line at once (no typing, no tags, no delays) and reports its log button.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BaseMovieClipClass.h"

namespace rt {
class TextField;
}

namespace game {

class ConversationWindow : public BaseMovieClipClass {
public:
    static constexpr std::string_view CLASS_NAME = "ConversationWindow";
    static constexpr std::int32_t CONTENT_LOG = 1;

    ConversationWindow();

    void play_loop();
    void tagSet(std::string_view) {}
    void resetWriteConfig();
    void writeSet(std::string_view name, std::string_view text);
    void writeStart() { setVisible(true); }
    void textAllWrite() {}
    void tapReceipt() {}
    void autoReceipt() {}
    void closeWindow() { setVisible(false); }
    void changeWriteSpeed() {}
    void changeSkipFlg() { textSkipFlg = !textSkipFlg; }
    void changeAutoFlg() { textAutoFlg = !textAutoFlg; }
    bool isWriteStart() const { return false; }
    bool isDelay() const { return false; }
    bool isSkip() const { return textSkipFlg; }
    bool isAuto() const { return textAutoFlg; }
    void meidoChange(const std::shared_ptr<rt::Node>& clip, double lightness);
    void remove();

    std::int32_t notifyParentLog = 0;
    std::int32_t notifyParentEnd = 0;
    bool tapFlg = false;
    bool textSkipFlg = false;
    bool textAutoFlg = false;

private:
    std::shared_ptr<rt::TextField> nameText_, bodyText_;
    std::int32_t pressed_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
