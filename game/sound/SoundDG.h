#pragma once
// A static front over the sound master of the root, for code that has no root at hand. Until
// regist() has run (or after the master is gone) every call does nothing.
#include <memory>
#include <string>

namespace game {

class SoundMaster;

class SoundDG {
public:
    // The root calls it once at start-up with its sound master.
    static void regist(const std::shared_ptr<SoundMaster>& master);
    // Tests only: forgets the registered master.
    static void resetInstance();

    static void playSE(const std::string& name);
    static void playBGM(const std::string& name);
    static void stopBGM();
    static void stopSE(const std::string& name);
    static void playFadeBGM(const std::string& name);
    static void stopFadeBGM();
    static void setLoopFade(const std::string& name, double msec = 1000);
    static void addBGM(const std::string& name, const std::string& SoundClass, double startTime, int loops,
                       double volume = 0.3, bool sugu = false);
    static void addSE(const std::string& name, const std::string& SoundClass, double startTime, int loops,
                      double volume = 0.8, bool sugu = false);
};

} // namespace game
