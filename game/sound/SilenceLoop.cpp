/*
 * Ties a per-tick stop to a shared token: dropping the token ends the listener, and a runtime
 * without an audio device is left alone.
 */
#include "game/sound/SilenceLoop.h"

#include "runtime/Runtime.h"
#include "runtime/audio/AudioDevice.h"

namespace game {

void SilenceLoop::stopAllSound() {
    if (auto* audio = rt::Runtime::current().findService<rt::AudioDevice>()) audio->stopAll();
}

void SilenceLoop::hook() {
    unhook();
    owner_ = std::make_shared<int>(0);
    rt::Runtime::current().ticker().addTickListener(owner_, [] { stopAllSound(); });
}

void SilenceLoop::unhook() { owner_.reset(); }

} // namespace game
