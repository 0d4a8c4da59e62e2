/*
 * Plays the clip and its nested clips at a given point until playLoop finds it on the last frame
 * and calls stopAnim, which hides and parks it.
 */
#include "game/shell/EffectMC.h"

#include "game/util/McUtil.h"

namespace game {

EffectMC::EffectMC() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    // Never a button: taps go through the effect to what lies beneath.
    setInputEnabled(false);
    setChildrenInputEnabled(false);
    // Without this stop the clip could wrap to frame 1 between two playLoop calls and the end
    // would be missed.
    onFrame(frameCount(), [this] { stop(); });
    stopAnim();
}

void EffectMC::startAnim(double x, double y) {
    _isDisp = true;
    stopAt(1);
    McUtil::playAllMovieClips(*this);
    setPosition(x, y);
    setVisible(true);
    if (rt::Container* root = parent()) root->setChildIndex(this, root->numChildren() - 1);
}

void EffectMC::stopAnim() {
    _isDisp = false;
    setVisible(false);
    stopAt(frameCount());
    McUtil::stopAllMovieClips(*this);
    setX(PARKED_X);
}

void EffectMC::playLoop() {
    if (_isDisp && frame() == frameCount()) stopAnim();
}

} // namespace game
