#pragma once
// The black cat on the home floor: twelve animations, one shown at a time. In the walking one it
// paces 0 to 220 and back on its own; the departure (2 → 3) and homecoming (4 → 6) chains move on
// by themselves; the day-start jump carries the face picture the talks change. It also carries the
// cat's speech balloon, which the floor fills and places.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BaseMovieClipClass.h"

namespace rt {
class PictureNode;
}

namespace game {

class NekoAnimAll : public BaseMovieClipClass {
public:
    static constexpr std::string_view CLASS_NAME = "NekoAnimAll";
    static constexpr std::int32_t ANIM_MAX = 12;
    static constexpr std::int32_t ANIM_MOVE = 1;
    static constexpr std::int32_t ANIM_FLY = 2;
    static constexpr std::int32_t ANIM_SCREW_DEPARTURE = 3;
    static constexpr std::int32_t ANIM_SCREW_RETURN = 4;
    static constexpr std::int32_t ANIM_HOME = 6;
    static constexpr std::int32_t ANIM_SLEEP = 7;
    static constexpr std::int32_t ANIM_JUMP = 12;
    static constexpr std::int32_t HOME_REST_FRAME = 9;
    static constexpr double WALK_END = 220;
    static constexpr double WALK_STEP = 1.5;
    static constexpr double FACE_SCALE = 0.522;
    // The twelve children by number; entry 0 is none.
    static constexpr std::array<std::string_view, ANIM_MAX + 1> ANIM_NAMES = {
        "", "move", "fly", "screw_departure", "screw_return", "departure", "home",
        "sleep", "good", "morning", "spirit", "newfood", "jump"};

    NekoAnimAll();

    void Anim(std::int32_t num);
    void Anim_Loop();
    void Anim_Skip();
    void Move();
    double catPos() const { return pos_; }
    // Shows the face "kuroneko_" + tagStr on the jump; a name without a picture leaves it empty.
    void Image(std::string_view tagStr);

    std::int32_t AnimEndFlg = 0;

    // --- read-only views, for the floor and tests ------------------------------------------------
    std::int32_t currentAnim() const { return oldNo_; }
    std::int32_t heading() const { return flg_; }
    const std::shared_ptr<rt::Clip>& anim(std::int32_t num) const;
    const std::shared_ptr<rt::Clip>& talkBalloon() const { return mc_nekoTalkUIAnim; }
    const std::string& faceName() const { return face_; }
    const std::shared_ptr<rt::PictureNode>& facePicture() const { return facePicture_; }

private:
    std::array<std::shared_ptr<rt::Clip>, ANIM_MAX + 1> anims_{};
    std::shared_ptr<rt::Clip> mc_movePos, mc_nekoimage, mc_nekoTalkUIAnim;
    std::shared_ptr<rt::PictureNode> facePicture_;
    std::string face_;
    std::int32_t oldNo_ = ANIM_MOVE;
    double pos_ = 0;
    std::int32_t flg_ = 0;
};

} // namespace game
