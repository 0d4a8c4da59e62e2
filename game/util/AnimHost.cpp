/*
 * Each call prefers the function handed in and looks up the root only when that one is empty, so a
 * root made later is still found.
 */
#include "game/util/AnimHost.h"

#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"

namespace game {

std::int32_t AnimHost::frameRate() const {
    if (fps) return fps();
    const Main* root = Main::getInstance();
    return root ? root->fps : 24;
}

void AnimHost::playSound(const std::string& name) const {
    if (playSE) {
        playSE(name);
        return;
    }
    const Main* root = Main::getInstance();
    if (root && root->soundMaster) root->soundMaster->playSE(name);
}

} // namespace game
