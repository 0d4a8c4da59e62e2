#pragma once
// The shop-opening cut-in: it rests on frame 1 until played from frame 2, rings the bell on
// frame 64 and rests on frame 137; its "HEADER_ANIM" and "ANIM_END" lie between. A goto onto
// the frame it stands on runs nothing, so the bell sounds once per play.
#include <string_view>

#include "runtime/display/Clip.h"

namespace game {

class カットイン営業開始_298 : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "カットイン営業開始_298";
    static constexpr int BELL_FRAME = 64;

    カットイン営業開始_298();
};

} // namespace game
