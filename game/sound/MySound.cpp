/*
 * Plays one sound and works out its volume in slots of 100 ms of playing position. _play() loads
 * the sound if needed, picks the first volume and starts a channel; sound_loop(), which has to be
 * called regularly, then moves a fade or the envelope on when the channel enters a new slot. A set
 * envelope (namiFlg) takes precedence over a fade-in. _chudan() is a _stop() that keeps enough
 * state for _rePlay() to go on from the same position.
 */
#include "game/sound/MySound.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/sound/SoundVolume.h"
#include "runtime/Runtime.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/system/Numbers.h"

namespace game {

namespace {

rt::AudioDevice& audio() { return rt::Runtime::current().service<rt::AudioDevice>(); }

// Steps of a fade of msec: one per 100 ms slot.
int fadeSteps(double msec) { return std::max(rt::toInt32(msec / 100), 0); }

} // namespace

MySound::MySound(std::string SoundClass_, double startTime_, int loops_, double volume, bool, std::string name)
    : SoundClass(std::move(SoundClass_)),
      _soundName(std::move(name)),
      startTime(std::isfinite(startTime_) && startTime_ > 0 ? startTime_ : 0),
      loops(std::max(loops_, 1)),
      _defVol(nonNegativeVolume(volume)),
      _currentVol(_defVol * 1) {}

void MySound::soundNew() {
    if (sound) return;
    sound = audio().loadSound(SoundClass);
    // Whole slots left after startTime: 1050 ms from 0 gives _soundLen 10 and eleven slots, 0 to
    // 10. A sound shorter than one slot still gets slot 0.
    _soundLen = std::max(rt::toInt32((sound->lengthMs() - startTime) / 100), 0);
    const auto slots = static_cast<std::size_t>(_soundLen) + 1;
    if (!namiFlg) {
        volumeArr.assign(slots, -1);
    } else {
        // An envelope kept over a soundDelete has lost its values: unset slots read -1.
        volumeArr.resize(slots, -1);
    }
}

void MySound::detachChannel() {
    if (!_soundChannel) return;
    _soundChannel->setOnComplete(nullptr);
    _soundChannel.reset();
}

// Holds fadeLen + 1 volumes, both ends included: fadeVol 0.8 over 4 steps gives 0.8, 0.6, 0.4,
// 0.2, 0 for a fade-out and the reverse for a fade-in. The limits absorb rounding at the ends.
void MySound::buildFadeArray() {
    fadeArray.assign(static_cast<std::size_t>(fadeLen) + 1, 0);
    if (fadeLen <= 0) return;
    for (int i = 0; i <= fadeLen; ++i) {
        const double step = fadeVol / fadeLen * i;
        fadeArray[static_cast<std::size_t>(i)] =
            fadeFlg == FADE_OUT ? std::max(fadeVol - step, 0.0) : std::min(step, fadeVol);
    }
}

void MySound::_play(double msec) {
    soundNew();
    if (_soundChannel) {
        if (_soundChannel->isPlaying()) _soundChannel->stop();
        detachChannel();
    }

    double vol = 0;
    if (!volumeOffFlg) {
        if (!rePlayFlg) currentPos = 0;
        if (namiFlg) {
            vol = getCurrentVolumeArr() * masterVol;
        } else if (msec > 0) {
            fadeLen = fadeSteps(msec);
            if (fadeLen == 0) {
                // Shorter than one slot: there is no step to take, so it is over at once.
                fadeFlg = FADE_NONE;
                vol = _currentVol;
            } else {
                fadeFlg = FADE_IN;
                fadeCnt = 0;
                fadeVol = _currentVol;
                buildFadeArray();
                vol = 0;
            }
        } else if (fadeFlg != FADE_NONE && fadeCnt >= 0 && fadeCnt < static_cast<int>(fadeArray.size())) {
            // No new fade was asked for, but one is still set: a repeat or a resume in the middle
            // of a fade carries on at fadeCnt.
            vol = fadeArray[static_cast<std::size_t>(fadeCnt)];
        } else {
            vol = _currentVol;
        }
    }
    changeSoundTranVol(vol);

    const double start = rePlayFlg ? chudan_position : startTime;
    // Repeats do not rest on the device: onSoundComplete() counts each finished pass and calls
    // _play(0) again, which, with rePlayFlg cleared below, starts from startTime even after a
    // resume.
    _soundChannel = audio().play(sound, start, 1, soundTran().volume);
    // The channel holds this callback and this object holds the channel, so strong pointers would
    // form a cycle and keep both alive.
    std::weak_ptr<MySound> self = weak_from_this();
    std::weak_ptr<rt::Channel> channel = _soundChannel;
    _soundChannel->setOnComplete([self, channel] {
        const auto s = self.lock();
        const auto c = channel.lock();
        if (s && c) s->onSoundComplete(c);
    });
    playFlg = 1;
    rePlayFlg = 0;
    _lastPlayTime = static_cast<double>(rt::Runtime::current().clock().wallMs());
}

void MySound::onSoundComplete(const std::shared_ptr<rt::Channel>& channel) {
    // A channel forgotten by a reset sounds to its end; its completion is not ours any more.
    if (channel != _soundChannel) return;
    ++loop_cnt;
    if (loop_cnt >= loops) {
        detachChannel();
        playFlg = 0;
        return;
    }
    _play(0);
}

void MySound::_stop() {
    playFlg = 0;
    chudanFlg = 0;
    loop_cnt = 0;
    fadeFlg = FADE_NONE;
    if (_soundChannel) {
        chudan_position = rt::toInt32(_soundChannel->positionMs());
        _soundChannel->stop();
        detachChannel();
    }
    sound.reset();
    if (fadeCompletionCallback) {
        // Emptied before the call, so the callback runs once and may itself start or stop the
        // sound without being called again.
        const auto fn = std::exchange(fadeCompletionCallback, nullptr);
        fn();
    }
}

void MySound::_stop_fade(double msec, std::function<void()> callback) {
    fadeCompletionCallback = std::move(callback);
    if (!_soundChannel) {
        _stop();
        return;
    }
    fadeLen = fadeSteps(msec);
    if (fadeLen == 0) {
        // Shorter than one slot: it has reached silence already.
        _stop();
        return;
    }
    fadeFlg = FADE_OUT;
    fadeCnt = 0;
    // Starts from the channel's present volume, not _currentVol, so a fade-out that cuts into a
    // fade-in begins without a jump.
    fadeVol = _soundChannel->volume();
    buildFadeArray();
}

void MySound::_chudan() {
    if (!isPlay()) return;
    // _stop() clears fadeFlg and chudanFlg, so the fade is saved here and both are set after it;
    // _play() then finds the fade again on resume.
    const int fade = fadeFlg;
    _stop();
    chudanFlg = 1;
    fadeFlg = fade;
}

void MySound::_rePlay() {
    if (!isChudan()) return;
    chudanFlg = 0;
    if (chudan_position >= 0) rePlayFlg = 1;
    _play(0);
}

void MySound::sound_loop() {
    if (!_soundChannel) return;
    // Rounded up, so 230 ms is slot 3. A step is taken only when the slot changes, and a late call
    // that skips slots still takes just one.
    const int slot = rt::toInt32(std::ceil(_soundChannel->positionMs() / 100));
    if (slot == currentPos) return;
    // With the volume off the channel needs silencing once; until it is back on, neither
    // currentPos nor a fade moves.
    if (volumeOffFlg && _soundChannel->volume() == 0) return;
    if (!volumeOffFlg) {
        currentPos = slot;
        if (fadeFlg == FADE_OUT) {
            ++fadeCnt;
            if (fadeCnt >= fadeLen) {
                _stop();
            } else {
                setChannelVolume(fadeArray[static_cast<std::size_t>(fadeCnt)]);
            }
            return;
        }
        if (fadeFlg == FADE_IN) {
            ++fadeCnt;
            if (fadeCnt >= fadeLen) {
                setChannelVolume(fadeVol);
                fadeFlg = FADE_NONE;
            } else {
                setChannelVolume(fadeArray[static_cast<std::size_t>(fadeCnt)]);
            }
            return;
        }
        // Nothing varies: no envelope to follow.
        if (!namiFlg) return;
        if (_soundChannel->volume() == nonNegativeVolume(getCurrentVolumeArr() * masterVol)) return;
    }
    if (volumeOffFlg) {
        setChannelVolume(0);
        return;
    }
    setChannelVolume(getCurrentVolumeArr() * masterVol);
}

void MySound::mute(bool flag) {
    _isMuted = flag;
    if (_soundChannel) _soundChannel->setVolume(soundTran().volume);
}

// A running fade is rebuilt around the new volume but keeps its step: at step 2 of 4 of a
// fade-out, _defVol 0.5 and vol 0.8 give a fadeVol of about 0.4 and a step volume of about 0.2.
void MySound::changeMasterVol(double vol) {
    masterVol = vol;
    _currentVol = truncateVolume(_defVol * vol, VOL_SIGNIFICANT_DIGIT);
    if (fadeFlg != FADE_NONE) {
        fadeVol = _currentVol;
        buildFadeArray();
        if (!_isMuted && !volumeOffFlg && _soundChannel && fadeCnt >= 0 &&
            fadeCnt < static_cast<int>(fadeArray.size())) {
            setChannelVolume(fadeArray[static_cast<std::size_t>(fadeCnt)]);
        }
    } else if (namiFlg) {
        // The next envelope step multiplies by the new category volume.
    } else if (playFlg) {
        if (!_isMuted && !volumeOffFlg) setChannelVolume(_currentVol);
    }
}

void MySound::changeDefaultVol(double vol) {
    _defVol = nonNegativeVolume(vol);
    changeMasterVol(masterVol);
}

void MySound::changeSoundTranVol(double vol) { _soundTran = SoundTransform{nonNegativeVolume(vol)}; }

void MySound::setChannelVolume(double vol) {
    changeSoundTranVol(vol);
    if (_soundChannel) _soundChannel->setVolume(soundTran().volume);
}

double MySound::getCurrentVolumeArr() const {
    if (currentPos < 0 || currentPos >= static_cast<int>(volumeArr.size())) return -1;
    return volumeArr[static_cast<std::size_t>(currentPos)];
}

void MySound::soundDelete() {
    if (!sound) return;
    _stop();
    _soundLen = 0;
    volumeArr.clear();
}

bool MySound::pos_check(int slot) const { return std::find(posArr.begin(), posArr.end(), slot) != posArr.end(); }

void MySound::addPoint(int slot, double vol) {
    if (slot < 0 || slot >= static_cast<int>(volumeArr.size())) return;
    volumeArr[static_cast<std::size_t>(slot)] = nonNegativeVolume(vol);
    // posArr stays sorted and free of duplicates, which createSoundWaveArr() relies on: it divides
    // by the distance between neighbours. A slot set twice just gets the new volume.
    if (!pos_check(slot)) posArr.insert(std::upper_bound(posArr.begin(), posArr.end(), slot), slot);
    createSoundWaveArr();
}

void MySound::_start_vol(double vol) {
    soundNew();
    namiFlg = 1;
    addPoint(0, vol);
}

void MySound::_end_vol(double vol) {
    soundNew();
    namiFlg = 1;
    addPoint(_soundLen, vol);
}

void MySound::_insert_vol(double millisecond, double vol) {
    soundNew();
    namiFlg = 1;
    // Anything below 100 ms, or not finite, lands in slot 1, since slot 0 belongs to _start_vol();
    // 250 ms is slot 2.
    const double ms = std::isfinite(millisecond) && millisecond >= 100 ? millisecond : 100;
    const int slot = rt::toInt32(ms / 100);
    if (slot > _soundLen) {
        _end_vol(vol);
        return;
    }
    addPoint(slot, vol);
}

void MySound::createSoundWaveArr() {
    const int last = static_cast<int>(volumeArr.size()) - 1;
    for (std::size_t p = 0; p + 1 < posArr.size(); ++p) {
        const int a = posArr[p];
        const int b = posArr[p + 1];
        if (a < 0 || b > last) continue;
        const double va = volumeArr[static_cast<std::size_t>(a)];
        const double vb = volumeArr[static_cast<std::size_t>(b)];
        // Fills the straight line between two points: 0 at slot 0 and 0.8 at slot 4 give 0, 0.2,
        // 0.4, 0.6, 0.8.
        for (int k = 0; k <= b - a; ++k) {
            volumeArr[static_cast<std::size_t>(a + k)] = std::max(va + (vb - va) / (b - a) * k, 0.0);
        }
    }
    loopFlg = (posArr.size() > 2 || (!volumeArr.empty() && volumeArr.front() != volumeArr.back())) ? 1 : 0;
}

void MySound::_reset_vol() {
    posArr.clear();
    volumeArr.clear();
    namiFlg = 0;
    loopFlg = 0;
    playFlg = 0;
    chudanFlg = 0;
    sound.reset();
    // Forgotten, not stopped: the channel sounds to its end and its completion is ignored.
    _soundChannel.reset();
}

} // namespace game
