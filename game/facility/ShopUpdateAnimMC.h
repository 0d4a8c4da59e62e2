#pragma once
// The celebration after a confirmed purchase, and where the purchase is made: at the end of its
// opening it takes the price, raises the level (or opens the floor), adds the facility bonus and
// stores the upgrade group, and only then sets upgradeFlg. Its dialog is stepped by code, one
// frame a tick (two on the look-only path), sounds "SE_PA" on passing "SE_PLAY" and rests on
// "CLOSE_ANIM_START", where the close button starts taking taps.
//
// The check offers only what the money pays; a request it would never send (short money, a slot
// at level 10, an open floor, an unknown number) buys nothing here, is logged and leaves
// upgradeFlg false.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class Clip;
class Node;
} // namespace rt

namespace game {

class ShopUpdateAnimMC : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "ShopUpdateAnimMC";
    static constexpr int OPEN_END_FRAME = 15;
    static constexpr int FRAME_END_FRAME = 24;

    ShopUpdateAnimMC();

    void popOpen();
    void play_loop() override;
    // The purchase, in the order the store must see it.
    void openEnd() override;
    void popClose();

    // True after a purchase or an unlock; kept until the next opening ends.
    bool upgradeFlg = false;

    std::shared_ptr<rt::Clip> dialog;
    std::shared_ptr<rt::Clip> arrowR, arrowL;
    std::shared_ptr<rt::Clip> animCloseButton;
    // Its child, the button itself.
    std::shared_ptr<rt::Clip> animClose;
    std::shared_ptr<rt::Node> adDummy;

private:
    bool refuse(const std::string& why);
    void buy();
    void advance();

    std::int32_t selectNo = 0;
    bool isSelectedFloorUnlock = false;
    std::int32_t animSpeed = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
