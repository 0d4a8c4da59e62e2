/*
 * Fills the sound manager from the table at construction and later applies the stored switch to
 * both categories.
 */
#include "game/sound/SoundMaster.h"

#include "game/sound/SoundTable.h"

namespace game {

// Relies on sm being declared before host: members are built in that order, so sm copies host_
// before it is moved from.
SoundMaster::SoundMaster(SoundHost host_) : sm(host_), host(std::move(host_)) {
    for (const auto& row : SOUND_TABLE) {
        const std::string name(row.name);
        if (row.kind == SoundKind::SE) {
            sm.addSE(name, name, 0, row.loops, row.volume, true);
        } else {
            sm.addBGM(name, name, 0, row.loops, row.volume);
        }
    }
}

void SoundMaster::muteSet() {
    const auto it = host.so->data.find("soundNg");
    if (it != host.so->data.end() && it->second.toInt() == 1) {
        volOffBGM();
        volOffSE();
    } else {
        volOnBGM();
        volOnSE();
    }
}

void SoundMaster::initMasterVolume() { sm.changeMasterVol(); }

} // namespace game
