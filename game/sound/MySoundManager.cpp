/*
 * Keeps two name-keyed maps of sounds and turns play, stop, suspend, mute and volume requests into
 * calls on the sounds found there. Background tracks go through `playCurrent`, which lets one name
 * be current; effects go through `playSE`, which also enters them in a bounded cache that stops
 * the least recently played one when full. Volume setters update the store in memory, push the new
 * factor to the sounds and restart a countdown. The tick handler `sound_loop` flushes the store
 * when that countdown ends and steps fades and envelopes. Sounds must be registered first, since a
 * request for an unknown name finds nothing to act on.
 */
#include "game/sound/MySoundManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/shell/Log.h"
#include "game/sound/SoundVolume.h"
#include "runtime/Runtime.h"
#include "runtime/system/Numbers.h"

namespace game {

namespace {

constexpr std::string_view kName = "MySoundManager";

// Returns a pointer into the store's own data, or null for an absent key, so looking a key up
// never creates an entry.
const Value* findValue(const BaseSharedObject& so, std::string_view key) {
    const auto it = so.data.find(key);
    return it == so.data.end() ? nullptr : &it->second;
}

// A category volume as the setters keep it: two decimals, 0 ... 1.
double categoryVolume(double vol) { return std::clamp(truncateVolume(vol, 100), 0.0, 1.0); }

} // namespace

// Needs a key-value store and throws before the tick listener is added if there is none. The
// callbacks in the host are optional and are tested before each call.
MySoundManager::MySoundManager(SoundHost host_) : host(std::move(host_)) {
    if (!host.so) throw std::invalid_argument("MySoundManager: no key-value store given");
    // The listener captures this object's address, so the manager must not move; the deleted copy
    // operations keep it in place. `tickOwner` already exists here because its member initializer
    // runs before the constructor body.
    rt::Runtime::current().ticker().addTickListener(tickOwner, [this] { sound_loop(); });

    // A missing or zero marker means the store has not been set up. Both volumes then become 1 and
    // are flushed at once, without the countdown that later changes go through.
    const Value* ini = findValue(*host.so, "masterVolIni");
    if (!ini || ini->toInt() == 0) {
        host.so->data["masterVolIni"] = Value(1);
        host.so->data["bgmVol"] = Value(1);
        host.so->data["seVol"] = Value(1);
        host.so->flush();
    }
    // Read only after the setup above, so a fresh store yields 1 for both. With the marker set but
    // a volume key missing, that volume reads as 0.
    _bgmVol = readStoredVolume("bgmVol");
    _seVol = readStoredVolume("seVol");
    // Counted in ticks; 24 is used when the host has no `fps` callback.
    soDelayMax = host.fps ? host.fps() : 24;
}

MySoundManager::~MySoundManager() = default;

double MySoundManager::readStoredVolume(const char* key) const {
    const Value* stored = findValue(*host.so, key);
    const double vol = stored ? stored->toNumber() : 0;
    // Must come before the range test: a NaN compares false with both limits and would be returned
    // as it is. Infinities also end here and give 1 instead of being limited.
    if (!std::isfinite(vol)) {
        Log::logError(kName, std::string("MySoundManager() @ stored \"") + key + "\" is no number: using 1");
        return 1;
    }
    // A stored 1.4 is used as 1 and a stored -0.2 as 0. The stored value itself stays untouched
    // until a setter writes the key.
    if (vol < 0 || vol > 1) {
        Log::logWarning(kName, std::string("MySoundManager() @ stored \"") + key + "\" " + rt::formatNumber(vol) +
                                   " is outside 0 to 1: limited");
        return std::clamp(vol, 0.0, 1.0);
    }
    return vol;
}

// Without an `isChudan` callback the app counts as never suspended. This is separate from the
// `_isChudan...` flags, which record who asked for the sounds to pause.
bool MySoundManager::suspended() const { return host.isChudan && host.isChudan(); }

// An empty name gives null, because `add` refuses to register one. Callers rely on this when they
// look up `currentBGM` while no track is current.
std::shared_ptr<MySound> MySoundManager::findBGM(std::string_view name) const {
    const auto it = mySoundBGMArr.find(name);
    return it == mySoundBGMArr.end() ? nullptr : it->second;
}

std::shared_ptr<MySound> MySoundManager::findSE(std::string_view name) const {
    const auto it = mySoundSEArr.find(name);
    return it == mySoundSEArr.end() ? nullptr : it->second;
}

std::vector<std::string> MySoundManager::bgmNames() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : mySoundBGMArr) out.push_back(name);
    return out;
}

std::vector<std::string> MySoundManager::seNames() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : mySoundSEArr) out.push_back(name);
    return out;
}

std::vector<std::string> MySoundManager::cachedSENames() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : cacheSEArray) out.push_back(name);
    return out;
}

// --- registration ---

void MySoundManager::add(Registry& registry, const std::string& name, const std::string& SoundClass,
                         double startTime, int loops, double volume) {
    // Arguments of a repeated registration are dropped, so a sound that may be playing is not
    // replaced. The empty name is reserved for "no current BGM".
    if (name.empty() || registry.contains(name)) return;
    const double vol = std::min(nonNegativeVolume(volume), VOLME_250);
    registry.emplace(name, std::make_shared<MySound>(SoundClass, startTime, loops, vol, false, name));
}

void MySoundManager::addBGM(const std::string& name, const std::string& SoundClass, double startTime, int loops,
                            double volume, bool) {
    add(mySoundBGMArr, name, SoundClass, startTime, loops, volume);
}

void MySoundManager::addSE(const std::string& name, const std::string& SoundClass, double startTime, int loops,
                           double volume, bool) {
    add(mySoundSEArr, name, SoundClass, startTime, loops, volume);
}

// --- BGM ---

void MySoundManager::playCurrent(const std::string& name, double msec) {
    if (suspended()) return;
    const auto bgm = findBGM(name);
    // Tested before the cut below: otherwise asking for the current track would stop and restart
    // it, and asking for an unknown one would silence the music.
    if (!bgm || name == currentBGM) return;
    // No cross-fade: the current one is cut, and a fade-out's completion clears its name first.
    if (const auto current = findBGM(currentBGM)) current->_stop();
    bgm->_play(msec);
    // Set last, because `_stop` above may run a fade-out callback that empties `currentBGM` and
    // would wipe a name set earlier.
    currentBGM = name;
}

void MySoundManager::playBGM(const std::string& name) { playCurrent(name, 0); }

void MySoundManager::playFadeBGM(const std::string& name, double msec) { playCurrent(name, msec); }

void MySoundManager::stopBGM() {
    if (suspended()) return;
    if (const auto current = findBGM(currentBGM)) current->_stop();
    currentBGM.clear();
}

// The sound carries the callback until its fade ends. `sound_loop` advances that fade and does
// nothing to sounds during an app suspension, so the name then stays current for longer.
void MySoundManager::stopFadeBGM(double msec) {
    if (suspended()) return;
    // The name stays current until the fade has ended, so asking for it again meanwhile
    // does not restart it.
    if (const auto current = findBGM(currentBGM)) current->_stop_fade(msec, [this] { currentBGM.clear(); });
}

void MySoundManager::chudanBGM(bool fromSystem) {
    (fromSystem ? _isChudanBGMFromSystem : _isChudanBGM) = true;
    for (const auto& [name, bgm] : mySoundBGMArr) {
        // Both owners may suspend in turn. Without this skip the second call would reach a sound
        // whose position is already kept, and would stop it if it no longer counted as playing.
        if (bgm->isChudan()) continue;
        if (bgm->isPlay()) {
            bgm->_chudan();
        } else {
            // A track that is not playing has no position worth keeping, so it is stopped, which
            // also frees its data.
            bgm->_stop();
        }
    }
}

void MySoundManager::rePlayBGM(bool fromSystem) {
    (fromSystem ? _isChudanBGMFromSystem : _isChudanBGM) = false;
    // Both owners must have let go. If the game and then the life-cycle suspend, the life-cycle's
    // resume leaves `_isChudanBGM` set and returns here; the game's own resume then starts the
    // music.
    if (_isChudanBGM || _isChudanBGMFromSystem) return;
    if (const auto current = findBGM(currentBGM)) current->_rePlay();
}

void MySoundManager::volOffBGM() {
    if (suspended()) return;
    for (const auto& [name, bgm] : mySoundBGMArr) {
        // Set on silent tracks too, not just the sounding one, so the switch is already in place
        // when another track starts.
        bgm->volumeDisable();
        if (bgm->isPlay() && bgm->soundChannel()) bgm->setChannelVolume(0);
    }
}

// Restores the channel of a playing sound after the switch is turned back on. Sounds without a
// channel are skipped, as there is nothing to set.
void MySoundManager::giveCategoryVolume(MySound& s) {
    // With an envelope the slot's value goes without the category volume: the next step
    // multiplies it again.
    if (s.isPlay() && s.soundChannel()) s.setChannelVolume(s.isName() ? s.getCurrentVolumeArr() : s.currentVol());
}

void MySoundManager::volOnBGM() {
    if (suspended()) return;
    for (const auto& [name, bgm] : mySoundBGMArr) {
        bgm->volumeEnable();
        giveCategoryVolume(*bgm);
    }
}

void MySoundManager::changeDefaultBgmVol(const std::string& name, double vol) {
    if (const auto bgm = findBGM(name)) bgm->changeDefaultVol(vol);
}

// Hands the category volume to the tracks registered at the time of the call; `add` does not pass
// it on.
void MySoundManager::changeBgmVol() {
    for (const auto& [name, bgm] : mySoundBGMArr) bgm->changeMasterVol(_bgmVol);
}

void MySoundManager::resetBGM(const std::string& name) {
    if (const auto bgm = findBGM(name)) bgm->_reset_vol();
}

void MySoundManager::clearBGM(const std::string& name) {
    const auto bgm = findBGM(name);
    if (!bgm) return;
    // Goes through `stopBGM` so that the name is cleared along with the sound. Were it left
    // current, `playCurrent` would ignore the next request for this track.
    if (name == currentBGM) stopBGM();
    bgm->soundDelete();
}

void MySoundManager::clearBGMAll() {
    for (const auto& [name, bgm] : mySoundBGMArr) bgm->soundDelete();
}

void MySoundManager::startVolBGM(const std::string& name, double volume) {
    if (const auto bgm = findBGM(name)) bgm->_start_vol(volume);
}

void MySoundManager::endVolBGM(const std::string& name, double volume) {
    if (const auto bgm = findBGM(name)) bgm->_end_vol(volume);
}

void MySoundManager::insertVolBGM(const std::string& name, double millisecond, double volume) {
    if (const auto bgm = findBGM(name)) bgm->_insert_vol(millisecond, volume);
}

void MySoundManager::setLoopFedeBGM(const std::string& name, double msec) {
    if (suspended()) return;
    const auto bgm = findBGM(name);
    if (!bgm) return;
    // Builds a four-point envelope: silence at the start, the current volume from `msec` until
    // `msec` before the end, silence at the end. `soundLen` counts slots of 100 ms, so 600 slots
    // and an `msec` of 1000 put the inner points at 1000 and 600 * 100 - 1000 = 59000.
    startVolBGM(name, VOLME_0);
    insertVolBGM(name, msec, bgm->currentVol());
    // The length is known once the first points have made the data.
    insertVolBGM(name, bgm->soundLen() * 100.0 - msec, bgm->currentVol());
    endVolBGM(name, VOLME_0);
}

// An unregistered name reads as 0, which the caller cannot tell from a real volume of 0. The other
// volume getters by name do the same.
double MySoundManager::getBgmDefaultVolPer(const std::string& name) const {
    const auto bgm = findBGM(name);
    return bgm ? bgm->defVol() : 0;
}

double MySoundManager::getBgmCurrentVolPer(const std::string& name) const {
    const auto bgm = findBGM(name);
    return bgm ? bgm->currentVol() : 0;
}

// --- SE ---

void MySoundManager::uncache(std::string_view name) {
    // Removes just the cache entry; the registry still owns the sound, and stopping it is left to
    // the caller. A name that is not cached changes nothing.
    std::erase_if(cacheSEArray, [name](const auto& entry) { return entry.first == name; });
}

void MySoundManager::cacheSE(const std::string& name, const std::shared_ptr<MySound>& se) {
    const auto cached = [&name](const auto& entry) { return entry.first == name; };
    // A replayed effect keeps its place in the vector. Its age for eviction comes from
    // `lastPlayTime`, not from that place.
    if (std::any_of(cacheSEArray.begin(), cacheSEArray.end(), cached)) return;
    // The test for an empty cache protects the use of `begin()` when the maximum is 0 or less; one
    // effect is still cached then.
    if (!cacheSEArray.empty() && static_cast<int>(cacheSEArray.size()) >= _cacheSEMax) {
        auto oldest = cacheSEArray.begin();
        for (auto it = cacheSEArray.begin(); it != cacheSEArray.end(); ++it) {
            // The strict comparison keeps the earlier entry on a tie: with times 40, 10, 10 the
            // second entry goes.
            if (it->second->lastPlayTime() < oldest->second->lastPlayTime()) oldest = it;
        }
        // Copied before the erase, which invalidates the iterator. The stop comes last, so a
        // completion it runs finds the cache already updated. An evicted effect is cut even if it
        // is still sounding.
        const auto evicted = oldest->second;
        cacheSEArray.erase(oldest);
        evicted->_stop();
    }
    cacheSEArray.emplace_back(name, se);
}

void MySoundManager::playSE(const std::string& name) {
    if (suspended()) return;
    const auto se = findSE(name);
    if (!se) return;
    se->_play();
    // Cached after the eviction search has run over the others, so the effect just started can
    // never be the one evicted.
    cacheSE(name, se);
}

void MySoundManager::stopSE(const std::string& name) {
    if (suspended()) return;
    const auto se = findSE(name);
    if (!se) return;
    se->_stop();
    uncache(name);
}

void MySoundManager::stopSEAll() {
    if (suspended()) return;
    for (const auto& [name, se] : mySoundSEArr) se->_stop();
    cacheSEArray.clear();
}

void MySoundManager::chudanSEAll(bool fromSystem) {
    (fromSystem ? _isChudanSEFromSystem : _isChudanSE) = true;
    for (const auto& [name, se] : mySoundSEArr) {
        if (se->isChudan()) continue;
        if (se->isPlay()) {
            se->_chudan();
        } else {
            se->_stop();
        }
        // Also takes suspended effects out of the cache; left in, a later `playSE` could evict one
        // and its `_stop` would end the suspension.
        uncache(name);
    }
}

void MySoundManager::rePlaySEAll(bool fromSystem) {
    (fromSystem ? _isChudanSEFromSystem : _isChudanSE) = false;
    if (_isChudanSE || _isChudanSEFromSystem) return;
    // Tested after the owner's flag is cleared, so a resume dropped here still gives up that
    // owner's hold.
    if (suspended()) return;
    // Resumed effects sound outside the cache until their next playSE.
    for (const auto& [name, se] : mySoundSEArr) se->_rePlay();
}

void MySoundManager::volOffSE() {
    if (suspended()) return;
    for (const auto& [name, se] : mySoundSEArr) {
        se->volumeDisable();
        if (se->isPlay() && se->soundChannel()) se->setChannelVolume(0);
    }
}

void MySoundManager::volOnSE() {
    if (suspended()) return;
    for (const auto& [name, se] : mySoundSEArr) {
        se->volumeEnable();
        giveCategoryVolume(*se);
    }
}

void MySoundManager::changeDefaultSeVol(const std::string& name, double vol) {
    if (const auto se = findSE(name)) se->changeDefaultVol(vol);
}

void MySoundManager::changeSeVol() {
    for (const auto& [name, se] : mySoundSEArr) se->changeMasterVol(_seVol);
}

void MySoundManager::resetSE(const std::string& name) {
    if (const auto se = findSE(name)) se->_reset_vol();
}

void MySoundManager::clearSE(const std::string& name) {
    const auto se = findSE(name);
    if (!se) return;
    se->soundDelete();
    uncache(name);
}

void MySoundManager::clearSEAll() {
    for (const auto& [name, se] : mySoundSEArr) se->soundDelete();
    cacheSEArray.clear();
}

void MySoundManager::startVolSE(const std::string& name, double volume) {
    if (const auto se = findSE(name)) se->_start_vol(volume);
}

void MySoundManager::endVolSE(const std::string& name, double volume) {
    if (const auto se = findSE(name)) se->_end_vol(volume);
}

void MySoundManager::insertVolSE(const std::string& name, double millisecond, double volume) {
    if (const auto se = findSE(name)) se->_insert_vol(millisecond, volume);
}

double MySoundManager::getSeDefaultVolPer(const std::string& name) const {
    const auto se = findSE(name);
    return se ? se->defVol() : 0;
}

double MySoundManager::getSeCurrentVolPer(const std::string& name) const {
    const auto se = findSE(name);
    return se ? se->currentVol() : 0;
}

// --- both kinds ---

void MySoundManager::changeMasterVol() {
    changeBgmVol();
    changeSeVol();
}

// Works during a suspension too. A muted sound keeps its own volume aside and reports a silent
// one, so `unMute` needs no volume to restore.
void MySoundManager::mute(bool fromSystem) {
    (fromSystem ? _isMutedFromSystem : _isMuted) = true;
    for (const auto& [name, bgm] : mySoundBGMArr) bgm->mute(true);
    for (const auto& [name, se] : mySoundSEArr) se->mute(true);
}

void MySoundManager::unMute(bool fromSystem) {
    (fromSystem ? _isMutedFromSystem : _isMuted) = false;
    for (const auto& [name, bgm] : mySoundBGMArr) bgm->mute(false);
    for (const auto& [name, se] : mySoundSEArr) se->mute(false);
}

// Releases memory by stopping each sound that is not playing; its data is made again on the next
// play.
void MySoundManager::no_play_del_all() {
    if (suspended()) return;
    for (const auto& [name, bgm] : mySoundBGMArr) {
        if (!bgm->isPlay()) bgm->_stop();
    }
    for (const auto& [name, se] : mySoundSEArr) {
        if (se->isPlay()) continue;
        se->_stop();
        uncache(name);
    }
}

void MySoundManager::traceEnable() {
    _isTrace = true;
    for (const auto& [name, bgm] : mySoundBGMArr) bgm->traceEnable();
    for (const auto& [name, se] : mySoundSEArr) se->traceEnable();
}

void MySoundManager::traceDisable() {
    _isTrace = false;
    for (const auto& [name, bgm] : mySoundBGMArr) bgm->traceDisable();
    for (const auto& [name, se] : mySoundSEArr) se->traceDisable();
}

// --- category volumes ---

void MySoundManager::storeVolume(const char* key, double vol) {
    host.so->data[key] = Value(vol);
    // Each change restarts the count, so a dragged slider causes one flush. With `soDelayMax` at
    // 24 and changes at ticks 0 and 10, the store is flushed at tick 34.
    soDelayFlg = 1;
    soDelayCnt = 0;
}

void MySoundManager::setBgmVol(double vol) {
    _bgmVol = categoryVolume(vol);
    storeVolume("bgmVol", _bgmVol);
    changeBgmVol();
}

void MySoundManager::setSeVol(double vol) {
    _seVol = categoryVolume(vol);
    storeVolume("seVol", _seVol);
    changeSeVol();
}

double MySoundManager::masterVol() {
    if (_bgmVol != _seVol) {
        // Taken before either setter runs, since `setBgmVol` overwrites one of the inputs. Volumes
        // of 0.5 and 1 both become 0.75. Both setters round the same mean the same way, so the
        // next call finds them equal and stores nothing.
        const double mean = (_bgmVol + _seVol) / 2;
        setBgmVol(mean);
        setSeVol(mean);
    }
    return _bgmVol;
}

void MySoundManager::setMasterVol(double vol) {
    setBgmVol(vol);
    setSeVol(vol);
    changeBgmVol();
    changeSeVol();
}

// --- frame tick ---

void MySoundManager::sound_loop() {
    // The delayed flush counts on also while the app is suspended.
    if (soDelayFlg) {
        ++soDelayCnt;
        // A maximum of 0 or less flushes on the first tick after a change.
        if (soDelayCnt >= soDelayMax) {
            host.so->flush();
            soDelayFlg = 0;
            soDelayCnt = 0;
        }
    }
    if (suspended()) return;
    for (const auto& [name, bgm] : mySoundBGMArr) {
        // Steps a track for a fade or for an envelope on a looping sound. A fade that ends here
        // may run the callback that empties `currentBGM`; this leaves the registry being walked
        // unchanged.
        if (bgm->isPlay() && ((bgm->isLoop() && bgm->isName()) || bgm->isFade())) bgm->sound_loop();
    }
    for (const auto& [name, se] : mySoundSEArr) {
        // No fade test is needed for effects: `playSE` starts them without a fade-in, and the
        // manager has no fade-out for them.
        if (se->isPlay() && se->isLoop() && se->isName()) se->sound_loop();
    }
}

} // namespace game
