#pragma once
// A celebration of cat-shaped confetti: it rests on frame 1 until played from frame 2, sounds
// on frame 23 and rests on its last picture from frame 29.
#include <string_view>

#include "runtime/display/Clip.h"

namespace game {

class 猫紙吹雪アニメーション_560 : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "猫紙吹雪アニメーション_560";
    static constexpr int SOUND_FRAME = 23;

    猫紙吹雪アニメーション_560();
};

} // namespace game
