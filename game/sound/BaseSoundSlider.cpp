/*
 * Turns pointer events into a volume and a knob position. The handlers store what the last event
 * was and where it fell; play_loop() takes that event and starts, follows or ends a drag. During a
 * drag, followTouch() divides the pointer's x by the track width and hands the quotient to
 * changeVol(). checkAlreadyInstalled() has to run first, since without both children play_loop()
 * drops what it is given.
 */
#include "game/sound/BaseSoundSlider.h"

#include <cmath>
#include <utility>

#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
#include "game/sound/SoundVolume.h"
#include "game/util/Tutility.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"

namespace game {

BaseSoundSlider::SoundMasterSource BaseSoundSlider::rootSoundMaster() {
    // The root is looked up at every call, so a slider built before the root exists still finds
    // the master later.
    return [] {
        Main* root = Main::getInstance();
        return root ? root->soundMaster.get() : nullptr;
    };
}

BaseSoundSlider::BaseSoundSlider(rt::Clip::ForClass bound, SoundMasterSource source_)
    : rt::Clip(bound), main(Main::getInstance()), source(std::move(source_)) {}

void BaseSoundSlider::checkAlreadyInstalled() {
    handlerMC = child<rt::Clip>("mc_handler");
    dummyWidthMC = child<rt::Clip>("mc_dummyWidth");
    measuredShape.reset();
    if (handlerMC) {
        Tutility::toEnabled(handlerMC, false);
    } else {
        Log::logError("BaseSoundSlider", "checkAlreadyInstalled() @ no knob mc_handler: the slider ignores touches");
    }
    if (dummyWidthMC) {
        Tutility::toEnabled(dummyWidthMC, false);
    } else {
        Log::logError("BaseSoundSlider", "checkAlreadyInstalled() @ no track mc_dummyWidth: the slider ignores touches");
    }
}

double BaseSoundSlider::trackWidth() const {
    if (!dummyWidthMC) return 0;
    const TrackShape now{dummyWidthMC->matrix(), dummyWidthMC->frame(), dummyWidthMC->numChildren()};
    // An empty measuredShape differs from any real shape, so a newly bound track is measured at
    // its first use.
    if (measuredShape != now) {
        measuredWidth = dummyWidthMC->width();
        measuredShape = now;
    }
    return measuredWidth;
}

bool BaseSoundSlider::usable() const {
    const double w = trackWidth();
    return handlerMC && dummyWidthMC && std::isfinite(w) && w > 0;
}

double BaseSoundSlider::pointerXInTrack(const rt::Event& e) const {
    if (!dummyWidthMC) return 0;
    const rt::Stage* stage = dummyWidthMC->stage();
    return dummyWidthMC->globalToLocal(stage ? stage->pointer() : e.stagePos).x;
}

void BaseSoundSlider::onDown(rt::Event& e) {
    touchFlg = TOUCH_DOWN;
    touchPoint.x = pointerXInTrack(e);
    touchStagePoint = e.stagePos;
}

void BaseSoundSlider::onUp(rt::Event&) { touchFlg = TOUCH_UP; }

void BaseSoundSlider::onOut(rt::Event&) { touchFlg = TOUCH_OUT; }

void BaseSoundSlider::onMove(rt::Event& e) {
    touchFlg = TOUCH_MOVE;
    touchPoint.x = pointerXInTrack(e);
}

void BaseSoundSlider::play_loop() {
    const int touch = touchFlg;
    // Cleared before the usable() test, so an event that arrives while there is no scale is
    // dropped and not replayed on a later tick.
    touchFlg = 0;
    if (!usable()) return;
    switch (touch) {
    case TOUCH_DOWN:
        // A press anywhere within the slider's bounds starts the drag, and the knob jumps to it at
        // once.
        if (bounds(nullptr).contains(touchStagePoint)) {
            touchDownFlg = 1;
            followTouch();
        }
        break;
    case TOUCH_UP:
        if (touchDownFlg == 1) {
            touchDownFlg = 0;
            if (SoundMaster* master = soundMaster()) master->playSE(touchSeStr);
        }
        break;
    case TOUCH_OUT: touchDownFlg = 0; break;
    case TOUCH_MOVE:
        if (touchDownFlg == 1) followTouch();
        break;
    default: break;
    }
}

void BaseSoundSlider::followTouch() {
    // Cut with the sound manager's tolerance, so 29 % of the track stays 0.29 and is not
    // pushed a step down by the binary quotient; the limits are the manager's business.
    changeVol(truncateVolume(touchPoint.x / trackWidth(), 100));
}

// This version only keeps the value and places the knob: on a track 200 wide, 0.29 puts it at x
// 58.
void BaseSoundSlider::changeVol(double per) {
    vol = per;
    if (handlerMC) handlerMC->setX(trackWidth() * vol);
}

void BaseSoundSlider::remove() {
    handlerMC.reset();
    dummyWidthMC.reset();
    measuredShape.reset();
    main = nullptr;
    source = nullptr;
}

} // namespace game
