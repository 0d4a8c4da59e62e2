/*
 * Drives the door by jumping along its clip's timeline: opening plays from frame 2, closing from
 * frame 11.
 */
#include "game/standin/VipFloor.h"

#include <string>

#include "game/shell/DialogParts.h"

namespace game {

VipFloor::VipFloor() : SubFloor(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    vip_Door = dialog_parts::requireClip(*this, "vip_Door", CLASS_NAME);
}

void VipFloor::openDoor() { vip_Door->playFrom(2); }
void VipFloor::closeDoor() { vip_Door->playFrom(11); }

} // namespace game
