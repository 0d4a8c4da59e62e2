#pragma once
// One row of the picture book's story tab: its number (or the cat mark of the openings and
// tutorials), the title, or "？？？" and half brightness while the story is locked. A locked
// row takes no taps; a tap on a released one reports the row.
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"

namespace rt {
class TextField;
}

namespace game {

class MainStoryMC : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "MainStoryMC";
    // A title wider than its field is set this much smaller, and this much lower.
    static constexpr double SMALLER_SIZE = 6;
    static constexpr double LOWER_Y = 5;

    MainStoryMC();

    // State above 0: released.
    void ListContainerDataSet(std::int32_t _classifying, std::int32_t _itemNo);
    void setTutorialUI(std::int32_t listNo);
    void setMainUI(std::int32_t listNo);
    void remove();

    std::int32_t notifyParentDetailOpen = 0;

    std::int32_t rowNo() const { return row_; }
    bool released() const { return kind_ > 0; }
    const std::shared_ptr<rt::TextField>& title() const { return name_; }
    const std::shared_ptr<rt::TextField>& numberText() const { return storyNo_; }
    const std::shared_ptr<rt::Clip>& catMark() const { return catmark_; }
    const std::shared_ptr<rt::TextField>& catNumber() const { return catNo_; }
    const std::shared_ptr<rt::Clip>& frameClip() const { return frame_; }

private:
    std::shared_ptr<rt::TextField> storyNo_, name_, catNo_;
    std::shared_ptr<rt::Clip> catmark_, frame_;
    std::int32_t row_ = 0, kind_ = 0;
    double drawnWidth_ = 0, drawnSize_ = 0, drawnY_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
