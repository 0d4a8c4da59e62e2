#pragma once
// The registry of named sounds and the policy over them: two registries (BGM and SE), at most
// one current BGM (switching cuts the previous one), a cache of five SEs whose data stays
// loaded, fades of the current BGM, suspend and mute with two owners each (the game and the
// life-cycle), the user's BGM and SE switches, and the two category volumes kept in the store
// with a delayed flush. It steps its fading sounds on the frame tick itself.
//
// Requests are fire-and-forget: unregistered or empty names do nothing, and the operations
// marked below do nothing at all while the app is suspended (dropped, not queued).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/sound/MySound.h"
#include "game/sound/SoundHost.h"

namespace game {

class MySoundManager {
public:
    // Base volumes of the sound table: the number in the name / 100. VOLME_250 is also the
    // upper limit of a registered base volume.
    static constexpr double VOLME_0 = 0.0;
    static constexpr double VOLME_10 = 0.1;
    static constexpr double VOLME_20 = 0.2;
    static constexpr double VOLME_30 = 0.3;
    static constexpr double VOLME_40 = 0.4;
    static constexpr double VOLME_50 = 0.5;
    static constexpr double VOLME_60 = 0.6;
    static constexpr double VOLME_70 = 0.7;
    static constexpr double VOLME_80 = 0.8;
    static constexpr double VOLME_90 = 0.9;
    static constexpr double VOLME_100 = 1.0;
    static constexpr double VOLME_110 = 1.1;
    static constexpr double VOLME_120 = 1.2;
    static constexpr double VOLME_130 = 1.3;
    static constexpr double VOLME_140 = 1.4;
    static constexpr double VOLME_150 = 1.5;
    static constexpr double VOLME_160 = 1.6;
    static constexpr double VOLME_170 = 1.7;
    static constexpr double VOLME_180 = 1.8;
    static constexpr double VOLME_190 = 1.9;
    static constexpr double VOLME_200 = 2.0;
    static constexpr double VOLME_210 = 2.1;
    static constexpr double VOLME_220 = 2.2;
    static constexpr double VOLME_230 = 2.3;
    static constexpr double VOLME_240 = 2.4;
    static constexpr double VOLME_250 = 2.5;
    // Reads (and on the first run writes and flushes) the category volumes; hooks the frame
    // tick of the current runtime.
    explicit MySoundManager(SoundHost host);
    ~MySoundManager();
    MySoundManager(const MySoundManager&) = delete;
    MySoundManager& operator=(const MySoundManager&) = delete;

    // Registration; also while suspended. The first registration of a name wins.
    void addBGM(const std::string& name, const std::string& SoundClass, double startTime, int loops, double volume,
                bool sugu = false);
    void addSE(const std::string& name, const std::string& SoundClass, double startTime, int loops, double volume,
               bool sugu = false);

    // BGM. Dropped while suspended: playBGM, playFadeBGM, stopBGM, stopFadeBGM, volOffBGM,
    // volOnBGM, setLoopFedeBGM.
    void playBGM(const std::string& name);
    void playFadeBGM(const std::string& name, double msec);
    void stopBGM();
    void stopFadeBGM(double msec);
    void chudanBGM(bool fromSystem = false);
    void rePlayBGM(bool fromSystem = false);
    void volOffBGM();
    void volOnBGM();
    void changeDefaultBgmVol(const std::string& name, double vol);
    void changeBgmVol();
    void resetBGM(const std::string& name);
    void clearBGM(const std::string& name);
    void clearBGMAll();
    void startVolBGM(const std::string& name, double volume);
    void endVolBGM(const std::string& name, double volume);
    void insertVolBGM(const std::string& name, double millisecond, double volume);
    void setLoopFedeBGM(const std::string& name, double msec = 1000);
    double getBgmDefaultVolPer(const std::string& name) const;
    double getBgmCurrentVolPer(const std::string& name) const;

    // SE. Dropped while suspended: playSE, stopSE, stopSEAll, volOffSE, volOnSE, and
    // rePlaySEAll after it has cleared its owner's flag.
    void playSE(const std::string& name);
    void stopSE(const std::string& name);
    void stopSEAll();
    void chudanSEAll(bool fromSystem = false);
    void rePlaySEAll(bool fromSystem = false);
    void volOffSE();
    void volOnSE();
    void changeDefaultSeVol(const std::string& name, double vol);
    void changeSeVol();
    void resetSE(const std::string& name);
    void clearSE(const std::string& name);
    void clearSEAll();
    void startVolSE(const std::string& name, double volume);
    void endVolSE(const std::string& name, double volume);
    void insertVolSE(const std::string& name, double millisecond, double volume);
    double getSeDefaultVolPer(const std::string& name) const;
    double getSeCurrentVolPer(const std::string& name) const;

    // Both kinds.
    void changeMasterVol();
    void mute(bool fromSystem = false);
    // Gives every sound its volume back whatever the other owner's flag says (isMuted stays
    // true while that flag is set).
    void unMute(bool fromSystem = false);
    // Dropped while suspended.
    void no_play_del_all();
    void traceEnable();
    void traceDisable();

    // Category volumes, 0 ... 1 in two decimals. The setters store them under "bgmVol" /
    // "seVol" and flush the store soDelayMax ticks after the last change.
    double bgmVol() const { return _bgmVol; }
    void setBgmVol(double vol);
    double seVol() const { return _seVol; }
    void setSeVol(double vol);
    // Evens the two category volumes out to their mean first (stored like any change).
    double masterVol();
    void setMasterVol(double vol);
    int cacheSEMax() const { return _cacheSEMax; }
    void setCacheSEMax(int max) { _cacheSEMax = max; }
    bool isMuted() const { return _isMuted || _isMutedFromSystem; }
    bool isMutedFromSystem() const { return _isMutedFromSystem; }
    bool isTraceEnabled() const { return _isTrace; }

    // The frame tick; the manager subscribes it itself.
    void sound_loop();

    // Read access for the sound front and tests.
    const std::string& getCurrentBGM() const { return currentBGM; }
    std::shared_ptr<MySound> findBGM(std::string_view name) const;
    std::shared_ptr<MySound> findSE(std::string_view name) const;
    std::vector<std::string> bgmNames() const;
    std::vector<std::string> seNames() const;
    // The cached SE names, oldest entry first.
    std::vector<std::string> cachedSENames() const;
    bool isFlushPending() const { return soDelayFlg != 0; }

private:
    using Registry = std::map<std::string, std::shared_ptr<MySound>, std::less<>>;

    bool suspended() const;
    void add(Registry& registry, const std::string& name, const std::string& SoundClass, double startTime, int loops,
             double volume);
    void playCurrent(const std::string& name, double msec);
    void uncache(std::string_view name);
    void cacheSE(const std::string& name, const std::shared_ptr<MySound>& se);
    void storeVolume(const char* key, double vol);
    double readStoredVolume(const char* key) const;
    static void giveCategoryVolume(MySound& s);

    SoundHost host;
    double _bgmVol = 1;
    double _seVol = 1;
    std::string currentBGM;
    int _cacheSEMax = 5;
    bool _isChudanBGM = false;
    bool _isChudanBGMFromSystem = false;
    bool _isChudanSE = false;
    bool _isChudanSEFromSystem = false;
    bool _isMuted = false;
    bool _isMutedFromSystem = false;
    int soDelayFlg = 0;
    int soDelayCnt = 0;
    int soDelayMax = 24;
    bool _isTrace = false;
    Registry mySoundBGMArr;
    Registry mySoundSEArr;
    // In the order names entered: ties of lastPlayTime evict the earliest entry.
    std::vector<std::pair<std::string, std::shared_ptr<MySound>>> cacheSEArray;
    // The tick listener lives as long as this token.
    std::shared_ptr<int> tickOwner = std::make_shared<int>(0);
};

} // namespace game
