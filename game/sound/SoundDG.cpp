/*
 * Forwards static sound calls to one registered master, held weakly in a function-local variable.
 * Each call goes through withMaster, which looks the master up anew, so a later regist redirects
 * the calls that follow it.
 */
#include "game/sound/SoundDG.h"

#include "game/sound/SoundMaster.h"

namespace game {

namespace {

// The registered master, weakly: the root owns it.
std::weak_ptr<SoundMaster>& registered() {
    static std::weak_ptr<SoundMaster> master;
    return master;
}

template <class Fn>
void withMaster(Fn&& fn) {
    // The lock gives a shared pointer for the length of the call, so the master cannot be
    // destroyed while fn runs, even if its owner lets go meanwhile.
    if (const auto master = registered().lock()) fn(*master);
}

} // namespace

void SoundDG::regist(const std::shared_ptr<SoundMaster>& master) { registered() = master; }
void SoundDG::resetInstance() { registered().reset(); }

void SoundDG::playSE(const std::string& name) {
    withMaster([&](SoundMaster& m) { m.playSE(name); });
}
void SoundDG::playBGM(const std::string& name) {
    withMaster([&](SoundMaster& m) { m.playBGM(name); });
}
void SoundDG::stopBGM() {
    withMaster([](SoundMaster& m) { m.stopBGM(); });
}
void SoundDG::stopSE(const std::string& name) {
    withMaster([&](SoundMaster& m) { m.stopSE(name); });
}
void SoundDG::playFadeBGM(const std::string& name) {
    // The fade time is fixed here at 1000, as in stopFadeBGM; callers of this front cannot choose
    // another.
    withMaster([&](SoundMaster& m) { m.playFadeBGM(name, 1000); });
}
void SoundDG::stopFadeBGM() {
    withMaster([](SoundMaster& m) { m.stopFadeBGM(1000); });
}
void SoundDG::setLoopFade(const std::string& name, double msec) {
    // Goes to the master's manager directly, since the master itself has no forwarder for this
    // call.
    withMaster([&](SoundMaster& m) { m.sm.setLoopFedeBGM(name, msec); });
}
void SoundDG::addBGM(const std::string& name, const std::string& SoundClass, double startTime, int loops,
                     double volume, bool sugu) {
    withMaster([&](SoundMaster& m) { m.sm.addBGM(name, SoundClass, startTime, loops, volume, sugu); });
}
void SoundDG::addSE(const std::string& name, const std::string& SoundClass, double startTime, int loops,
                    double volume, bool sugu) {
    withMaster([&](SoundMaster& m) { m.sm.addSE(name, SoundClass, startTime, loops, volume, sugu); });
}

} // namespace game
