#pragma once
// The base of the menu's service pop-ups (share, review, messenger): bound to their class's
// library symbol, opened from "POP_OPEN" with taps on from frame 15, parked at frame 30. Their
// buttons only record a code for play_loop, and stop doing even that once the pop is removed.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class Clip;
}

namespace game {

class ServicePop : public BasePop {
public:
    void remove() override;

protected:
    explicit ServicePop(std::string_view className);

    // A tap on `button` records `code` in buttonFlg.
    void bindButton(const std::shared_ptr<rt::Clip>& button, std::int32_t code, double pressScale);
    // `name` under `owner`, logged with this pop's class when missing.
    std::shared_ptr<rt::Clip> part(rt::Container& owner, std::string_view name) const;

private:
    std::string_view className_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
