/*
 * Links the slider to the master's seVol in both directions; with no master, both directions do
 * nothing.
 */
#include "game/sound/SoundSeSlider.h"

#include <utility>

#include "game/sound/SoundMaster.h"

namespace game {

SoundSeSlider::SoundSeSlider() : SoundSeSlider(rootSoundMaster()) {}

SoundSeSlider::SoundSeSlider(SoundMasterSource source)
    : BaseSoundSlider(rt::Clip::ForClass{CLASS_NAME}, std::move(source)),
      mc_dummyWidth(child<rt::Clip>("mc_dummyWidth")),
      mc_handler(child<rt::Clip>("mc_handler")) {}

void SoundSeSlider::refreshVol() {
    // Must stay the base call: through the virtual changeVol, refreshing would write the master
    // and refresh again, endlessly.
    if (SoundMaster* master = soundMaster()) BaseSoundSlider::changeVol(master->seVol());
}

void SoundSeSlider::changeVol(double per) {
    SoundMaster* master = soundMaster();
    if (!master) return;
    BaseSoundSlider::changeVol(per);
    master->setSeVol(vol);
    refreshVol();
}

} // namespace game
