#pragma once
// The damage number that pops up over the cat or the monster: a minus sign and up to nine
// digit pictures side by side, centred on the clip's origin. The clip rests on frame 2; the
// fight plays it from frame 3 and it stops at frame 48.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Clip.h"

namespace rt {
class PictureNode;
}

namespace game {

class DamageEffectMC : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "DamageEffectMC";
    static constexpr int REST_FRAME = 2;
    static constexpr int END_FRAME = 48;
    static constexpr int PLAY_FRAME = 3;
    static constexpr std::int32_t DIGITS_MAX = 9;
    static constexpr std::int32_t DAMAGE_MAX = 999999999;

    DamageEffectMC();

    // `charaType` "cat" or "enemy" (the same pictures). A damage outside 0..DAMAGE_MAX is
    // clamped and logged.
    void setdata(std::int64_t num, std::string_view charaType);

    const std::shared_ptr<rt::Container>& container() const { return container_; }
    // The digits shown after the sign, as text.
    const std::string& shownText() const { return text_; }

private:
    std::shared_ptr<rt::Container> container_;
    std::array<std::shared_ptr<rt::PictureNode>, DIGITS_MAX + 1> pictures_;
    std::string text_;
};

} // namespace game
