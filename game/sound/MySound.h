#pragma once
// One named sound of the registry: a BGM track or a sound effect. Its data is made from the
// sound asset of its name on first need and freed by every stop; it plays on one channel at a
// time, counts passes by completions, fades in and out in steps of 100 ms of channel position,
// may follow a per-slot volume envelope, keeps its position across a suspension, and sounds
// at base volume x category volume. The sound manager creates and drives it.
//
// Always made with std::make_shared: channel completions find it again through a weak
// reference, so a completion never reaches a sound that is gone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Channel;
class Sound;
} // namespace rt

namespace game {

// The volume a channel gets.
struct SoundTransform {
    double volume = 1;
};

class MySound : public std::enable_shared_from_this<MySound> {
public:
    static constexpr int FADE_NONE = 0;
    static constexpr int FADE_OUT = 1;
    static constexpr int FADE_IN = 2;
    static constexpr int VOL_SIGNIFICANT_DIGIT = 1000;

    // SoundClass: the name of the sound asset. loops below 1 count as 1; sugu is ignored
    // (data is made on first play).
    MySound(std::string SoundClass, double startTime, int loops, double volume, bool sugu, std::string name);
    MySound(const MySound&) = delete;
    MySound& operator=(const MySound&) = delete;

    // msec > 0 fades in over msec.
    void _play(double msec = 0);
    // Stops, frees the data, runs a pending completion.
    void _stop();
    // Fades out over msec, then stops and runs callback.
    void _stop_fade(double msec, std::function<void()> callback);
    // Suspends a playing sound, keeping its position and fade.
    void _chudan();
    // Resumes a suspended sound at its position.
    void _rePlay();
    // One frame step of a fade or an envelope.
    void sound_loop();
    void mute(bool flag);
    void volumeDisable() { volumeOffFlg = 1; }
    void volumeEnable() { volumeOffFlg = 0; }
    void changeMasterVol(double vol);
    void changeDefaultVol(double vol);
    void changeSoundTranVol(double vol);
    // _soundTran becomes vol, and the channel (if any) gets soundTran(): silent while muted.
    void setChannelVolume(double vol);
    // The envelope value of currentPos; -1 where none is set.
    double getCurrentVolumeArr() const;
    void soundDelete();
    void _start_vol(double vol);
    void _end_vol(double vol);
    void _insert_vol(double millisecond, double vol);
    void _reset_vol();
    void traceEnable() { _isTrace = true; }
    void traceDisable() { _isTrace = false; }

    const std::string& soundName() const { return _soundName; }
    int soundLen() const { return _soundLen; }
    const std::shared_ptr<rt::Channel>& soundChannel() const { return _soundChannel; }
    double currentVol() const { return _currentVol; }
    double defVol() const { return _defVol; }
    double lastPlayTime() const { return _lastPlayTime; }
    bool isTraceEnabled() const { return _isTrace; }
    bool isMuted() const { return _isMuted; }
    const SoundTransform& soundTran() const { return _isMuted ? mutedSoundTran : _soundTran; }
    void setSoundTran(SoundTransform tran) { _soundTran = tran; }
    bool isPlay() const { return playFlg > 0; }
    bool isVolumeOff() const { return volumeOffFlg > 0; }
    bool isChudan() const { return chudanFlg > 0; }
    bool isFade() const { return fadeFlg > 0; }
    bool isName() const { return namiFlg > 0; }
    bool isLoop() const { return loopFlg > 0; }

protected:
    void soundNew();
    void createSoundWaveArr();
    bool pos_check(int slot) const;
    void onSoundComplete(const std::shared_ptr<rt::Channel>& channel);
    void trace(const std::string&) const {}

    std::string SoundClass;
    std::shared_ptr<rt::Sound> sound;
    std::shared_ptr<rt::Channel> _soundChannel;
    SoundTransform _soundTran;
    SoundTransform mutedSoundTran{0};
    std::string _soundName;
    int _soundLen = 0;
    double startTime = 0;
    int loops = 1;
    int loop_cnt = 0;
    double _defVol = 0;
    double masterVol = 1;
    double _currentVol = 0;
    bool _isMuted = false;
    int playFlg = 0;
    int volumeOffFlg = 0;
    int chudanFlg = 0;
    int chudan_position = -1;
    int rePlayFlg = 0;
    int currentPos = 0;
    double _lastPlayTime = 0;
    int fadeFlg = FADE_NONE;
    double fadeVol = 0;
    int fadeLen = 0;
    int fadeCnt = 0;
    std::vector<double> fadeArray;
    std::function<void()> fadeCompletionCallback;
    int namiFlg = 0;
    std::vector<double> volumeArr;
    std::vector<int> posArr;
    int loopFlg = 0;
    bool _isTrace = false;

private:
    void detachChannel();
    void buildFadeArray();
    void addPoint(int slot, double vol);
};

} // namespace game
