#pragma once
// The story log: every row the story player presents, the speaker's name in the speaker's
// colour and the row's highlighted words in red, appended to one markup string; a separator
// where a script asks for one. The field is refreshed only when the log is shown and has
// changed, and then opens at its newest entries; unchanged, it keeps the place the player
// scrolled to. The bar and thumb show only when the log is taller than its mask.
//
// Names and texts come from the player and the script files, so they enter the markup
// escaped; highlight words are looked for in the plain text, never in the markup around them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class Clip;
class Container;
class TextField;
} // namespace rt

namespace game {

class MyScroll;

class LogPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "LogPop";
    static constexpr std::string_view SEPARATOR = "------------------------------------";
    static constexpr std::int32_t CONTENT_LOG = 1;
    static constexpr int OPEN_END_FRAME = 15;
    static constexpr int FRAME_END_FRAME = 30;

    LogPop();
    ~LogPop() override;

    // The markup of one row: the name line (only for a name) and the text, each word of the
    // cell's "impWord_" tags highlighted at its first occurrence.
    static std::string entryMarkup(std::string_view name, std::string_view nameColor, std::string_view text,
                                   std::string_view textTags);

    void pushLogTxt(std::string_view name, std::string_view text, std::string_view textTags);
    void changeScenario();
    // Empties the log and the field, and puts the container back where it started.
    void resetLogTxt();
    void popOpen() { openCommon(); }
    void changeContent(std::int32_t content);
    void popClose();
    void play_loop() override;
    void remove() override;

    std::int32_t notifyParentClose = 0;
    std::int32_t noteContentNo = 0;

    const std::string& logStr() const { return logStr_; }
    std::int32_t addLogFlg() const { return addLogFlg_; }
    // Rows and separators appended since the last reset.
    std::size_t entryCount() const { return entries_; }
    const std::shared_ptr<MyScroll>& logScroll() const { return logScroll_; }
    const std::shared_ptr<rt::Container>& logContainer() const { return container_; }
    const std::shared_ptr<rt::TextField>& logField() const { return field_; }

private:
    std::shared_ptr<rt::Container> container_;
    std::shared_ptr<rt::TextField> field_;
    std::shared_ptr<rt::Clip> mask_;
    std::shared_ptr<rt::Clip> bar_;
    std::shared_ptr<rt::Clip> circle_;
    std::shared_ptr<MyScroll> logScroll_;
    std::string logStr_;
    std::int32_t addLogFlg_ = 0;
    std::size_t entries_ = 0;
    double defaultLogContainerY_ = 0;
};

} // namespace game
