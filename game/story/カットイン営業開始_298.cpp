/*
 * Ties one sound to a fixed frame, looking up the sound master only when that frame runs; a
 * shorter clip gets no hook.
 */
#include "game/story/カットイン営業開始_298.h"

#include <string>

#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"

namespace game {

カットイン営業開始_298::カットイン営業開始_298() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    setName(std::string(CLASS_NAME));
    if (frameCount() < BELL_FRAME) return;
    onFrame(BELL_FRAME, [] {
        if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->playSE("SE_BELL");
    });
}

} // namespace game
