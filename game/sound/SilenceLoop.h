#pragma once
// While the app is suspended nothing may sound: the life-cycle stops every channel at once
// (stopAllSound) and hooks this loop, which stops them again on every frame tick until the
// resume unhooks it. It cuts channels below the sound classes; their completions never fire.
#include <memory>

namespace game {

class SilenceLoop {
public:
    SilenceLoop() = default;
    SilenceLoop(const SilenceLoop&) = delete;
    SilenceLoop& operator=(const SilenceLoop&) = delete;

    // The global stop of every channel of the current runtime's audio device.
    static void stopAllSound();

    // Unhooks first, so it is never hooked twice. On the current runtime's ticker.
    void hook();
    void unhook();
    bool isHooked() const { return owner_ != nullptr; }

private:
    // The tick listener lives as long as this token.
    std::shared_ptr<int> owner_;
};

} // namespace game
