#pragma once
// Stand-in for the VIP floor until it is built: a sub floor stand-in with the door that opens
// and closes with the main door.
#include <memory>
#include <string_view>

#include "game/standin/SubFloor.h"

namespace game {

class VipFloor : public SubFloor {
public:
    static constexpr std::string_view CLASS_NAME = "VipFloor";

    VipFloor();

    void openDoor();
    void closeDoor();

private:
    std::shared_ptr<rt::Clip> vip_Door;
};

} // namespace game
