/*
 * Plays one sound when the clip reaches SOUND_FRAME; without a Main or sound master at that moment
 * the frame passes silently.
 */
#include "game/story/猫紙吹雪アニメーション_560.h"

#include <string>

#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"

namespace game {

猫紙吹雪アニメーション_560::猫紙吹雪アニメーション_560() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    setName(std::string(CLASS_NAME));
    if (frameCount() < SOUND_FRAME) return;
    onFrame(SOUND_FRAME, [] {
        if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->playSE("SE_CELEBRATE");
    });
}

} // namespace game
