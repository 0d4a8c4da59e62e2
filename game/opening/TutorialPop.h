#pragma once
// The picture pages of the home screen's tutorials: two pages after the first business day
// (next on page 1, close on page 2, no way back), or the one thanks-day page.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class Clip;
}

namespace game {

class TutorialPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "TutorialPop";
    static constexpr std::int32_t BUTTON_NEXT = 1;
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;

    TutorialPop();

    // 0: the two pages from page 1; any other number: the thanks-day page alone.
    void popOpen(std::int32_t num = 0);
    void popClose();
    void play_loop() override;

    const std::shared_ptr<rt::Clip>& page1() const { return tutorial1_; }
    const std::shared_ptr<rt::Clip>& page2() const { return tutorial2_; }
    const std::shared_ptr<rt::Clip>& kansyaPage() const { return kansyaTuto_; }

private:
    std::shared_ptr<rt::Clip> tutorial1_;
    std::shared_ptr<rt::Clip> tutorial2_;
    std::shared_ptr<rt::Clip> kansyaTuto_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
