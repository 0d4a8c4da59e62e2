/*
 * Chooses between the mixer and the silent clock device, both driven by the current runtime's
 * ticker; a mixer that fails to open leads to the silent one.
 */
#include <cstdlib>
#include <string_view>

#include "runtime/Runtime.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/ClockAudioDevice.h"
#include "runtime/audio/MixerAudioDevice.h"

namespace rt {

std::shared_ptr<AudioDevice> createAudioDevice(const AudioOptions& options) {
    Ticker& ticker = Runtime::current().ticker();
    if (options.tryMixer) {
        // SDL's dummy driver opens without error and discards its output, so a failed open would
        // not reveal it.
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        if (driver && std::string_view(driver) == "dummy") {
            logWarning("audio: SDL_AUDIODRIVER=dummy; sound runs silent on the clock");
        } else {
            std::string error;
            if (auto mixer = MixerAudioDevice::open(ticker, options, &error)) return mixer;
            logWarning("audio: no sound output (" + error + "); sound runs silent on the clock");
        }
    }
    return std::make_shared<ClockAudioDevice>(ticker, options);
}

} // namespace rt
