#pragma once
// The banner that announces a main or side story by number and title before its first line.
// The owner starts the story only once the banner's opening has ended
// (`notifyParentTitleAnimEnd`); the banner then rests, without input, while the story plays.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class Clip;
class TextField;
} // namespace rt

namespace game {

class ScenarioTitleAnimPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "ScenarioTitleAnimPop";
    static constexpr int OPEN_END_FRAME = 83;
    static constexpr int FRAME_END_FRAME = 87;
    // A title too wide for the bar is set this much smaller, and this much lower.
    static constexpr int SMALLER_BY = 4;

    ScenarioTitleAnimPop();

    // A main story by its ScenarioList row (6 to 15 for stories 1 to 10).
    void setMainTitle(std::int32_t scenarioNo);
    // A side story by its SubScenarioList row.
    void setSubTitle(std::int32_t scenarioNo);
    // The story selected in Pro: the main story when one is selected, else the side story.
    void popOpen();
    void popClose() { closeCommon(); }
    void play_loop() override;
    void openEnd() override;

    std::int32_t notifyParentTitleAnimEnd = 0;

    const std::shared_ptr<rt::TextField>& titleText() const { return titleText_; }
    int defaultFontSize() const { return defaultFontSize_; }
    double defaultTextY() const { return defaultTextY_; }
    double titleDefaultWidth() const { return titleDefaultWidth_; }

private:
    // `text` empty keeps the field's text.
    void open(const std::string* text);

    std::shared_ptr<rt::Clip> titleBar_;
    std::shared_ptr<rt::TextField> titleText_;
    int defaultFontSize_ = 0;
    double defaultTextY_ = 0;
    double titleDefaultWidth_ = 0;
};

} // namespace game
