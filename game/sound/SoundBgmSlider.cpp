/*
 * Carries a slider change to the sound master and back again; without a master, neither refreshing
 * nor changing does anything.
 */
#include "game/sound/SoundBgmSlider.h"

#include <utility>

#include "game/sound/SoundMaster.h"

namespace game {

SoundBgmSlider::SoundBgmSlider() : SoundBgmSlider(rootSoundMaster()) {}

SoundBgmSlider::SoundBgmSlider(SoundMasterSource source)
    : BaseSoundSlider(rt::Clip::ForClass{CLASS_NAME}, std::move(source)),
      mc_dummyWidth(child<rt::Clip>("mc_dummyWidth")),
      mc_handler(child<rt::Clip>("mc_handler")) {}

void SoundBgmSlider::refreshVol() {
    // Names the base version on purpose: the override below would write the master and call
    // refreshVol again, without end.
    if (SoundMaster* master = soundMaster()) BaseSoundSlider::changeVol(master->bgmVol());
}

void SoundBgmSlider::changeVol(double per) {
    SoundMaster* master = soundMaster();
    if (!master) return;
    BaseSoundSlider::changeVol(per);
    master->setBgmVol(vol);
    refreshVol();
}

} // namespace game
