#pragma once
// Placeholder of the floor cat until it lands: it shows one of its twelve animation children
// and takes the home pose at once; it does not walk.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BaseMovieClipClass.h"

namespace game {

class NekoAnimAll : public BaseMovieClipClass {
public:
    static constexpr std::string_view CLASS_NAME = "NekoAnimAll";
    static constexpr std::int32_t ANIM_MAX = 12;

    NekoAnimAll();

    void Anim(std::int32_t num);
    void Anim_Loop() {}
    void Anim_Skip();
    void Move() {}
    double catPos() const { return pos_; }
    void Image(std::string_view tagStr) { face = "kuroneko_" + std::string(tagStr); }

    std::int32_t AnimEndFlg = 0;
    std::string face;

private:
    std::array<std::shared_ptr<rt::Clip>, ANIM_MAX + 1> anims_{};
    std::int32_t oldNo_ = 1;
    double pos_ = 0;
};

} // namespace game
