#pragma once
// The game's sound front: every class plays, stops and fades sounds through it by name. It
// makes the sound manager, registers the sound table, applies the start-up switch and the
// stored category volumes, and otherwise forwards each call to the manager one to one.
#include <string>

#include "game/sound/MySoundManager.h"
#include "game/sound/SoundHost.h"

namespace game {

class SoundMaster {
public:
    // Makes the manager (which reads or sets up the category volumes) and registers the
    // sound table in its order.
    explicit SoundMaster(SoundHost host);
    SoundMaster(const SoundMaster&) = delete;
    SoundMaster& operator=(const SoundMaster&) = delete;

    MySoundManager sm;

    // Stored "soundNg" of 1 switches both categories off; anything else (absent included) on.
    void muteSet();
    // Every sound takes its stored category volume.
    void initMasterVolume();

    void playFadeBGM(const std::string& name, double msec = 1000) { sm.playFadeBGM(name, msec); }
    void stopFadeBGM(double msec = 1000) { sm.stopFadeBGM(msec); }
    void playSE(const std::string& name) { sm.playSE(name); }
    void stopSE(const std::string& name) { sm.stopSE(name); }
    void stopSEAll() { sm.stopSEAll(); }
    void playBGM(const std::string& name) { sm.playBGM(name); }
    void stopBGM() { sm.stopBGM(); }
    void chudanBGM(bool fromSystem = false) { sm.chudanBGM(fromSystem); }
    void rePlayBGM(bool fromSystem = false) { sm.rePlayBGM(fromSystem); }
    void chudanSEAll(bool fromSystem = false) { sm.chudanSEAll(fromSystem); }
    void rePlaySEAll(bool fromSystem = false) { sm.rePlaySEAll(fromSystem); }
    void volOffBGM() { sm.volOffBGM(); }
    void volOnBGM() { sm.volOnBGM(); }
    void volOffSE() { sm.volOffSE(); }
    void volOnSE() { sm.volOnSE(); }
    void changeDefaultBgmVol(const std::string& name, double vol) { sm.changeDefaultBgmVol(name, vol); }
    void changeDefaultSeVol(const std::string& name, double vol) { sm.changeDefaultSeVol(name, vol); }
    void clearBGM(const std::string& name) { sm.clearBGM(name); }
    void clearSE(const std::string& name) { sm.clearSE(name); }
    void clearBGMAll() { sm.clearBGMAll(); }
    void clearSEAll() { sm.clearSEAll(); }
    void resetBGM(const std::string& name) { sm.resetBGM(name); }
    void resetSE(const std::string& name) { sm.resetSE(name); }
    double getBgmDefaultVolPer(const std::string& name) const { return sm.getBgmDefaultVolPer(name); }
    double getSeDefaultVolPer(const std::string& name) const { return sm.getSeDefaultVolPer(name); }
    double getBgmCurrentVolPer(const std::string& name) const { return sm.getBgmCurrentVolPer(name); }
    double getSeCurrentVolPer(const std::string& name) const { return sm.getSeCurrentVolPer(name); }

    double bgmVol() const { return sm.bgmVol(); }
    void setBgmVol(double vol) { sm.setBgmVol(vol); }
    double seVol() const { return sm.seVol(); }
    void setSeVol(double vol) { sm.setSeVol(vol); }
    double masterVol() { return sm.masterVol(); }
    void setMasterVol(double vol) { sm.setMasterVol(vol); }

private:
    SoundHost host;
};

} // namespace game
