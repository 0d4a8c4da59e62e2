#pragma once
// One row of the story test selector: the story's number and title over a button that reports
// the row's number, and a frame that marks the chosen row (frame 1 chosen, frame 2 not).
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"

namespace rt {
class TextField;
}

namespace game {

class TestSelectListMC : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "TestSelectListMC";
    static constexpr std::int32_t TYPE_MAIN = 1;
    static constexpr std::int32_t TYPE_SUB = 2;
    static constexpr int WAKU_SELECTED = 1;
    static constexpr int WAKU_NOT_SELECTED = 2;

    TestSelectListMC();

    // The row's number and, from the main (TYPE_MAIN) or side (TYPE_SUB) story list, its title.
    void setList(std::int32_t stageNo, std::int32_t type);
    void changeWaku(bool selected);
    // Empties the texts and takes the row's tree apart; the row is unusable afterwards.
    void remove();

    // The number of the released row until the owner resets it; 0 without a report.
    std::int32_t notifyParentDetailOpen = 0;
    std::int32_t stageNo = 0;

    const std::shared_ptr<rt::Clip>& button() const { return button_; }
    const std::shared_ptr<rt::Clip>& waku() const { return waku_; }
    const std::shared_ptr<rt::TextField>& noText() const { return noText_; }
    const std::shared_ptr<rt::TextField>& nameText() const { return nameText_; }

private:
    std::shared_ptr<rt::Clip> button_, no_, name_, waku_;
    std::shared_ptr<rt::TextField> noText_, nameText_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
