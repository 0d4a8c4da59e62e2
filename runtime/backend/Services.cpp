/*
 * Fills the runtime's service slots from the launch options, with the headless flag and the
 * presence of an input script choosing between variants.
 */
#include "runtime/backend/Services.h"

#include <memory>

#include "runtime/Runtime.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/ServerAddress.h"
#include "runtime/render/PangoText.h"
#include "runtime/system/Clipboard.h"
#include "runtime/system/FileSystem.h"
#include "runtime/system/MemoryClipboard.h"
#include "runtime/system/RecordingUrlOpener.h"
#include "runtime/system/SdlClipboard.h"
#include "runtime/system/SdlUrlOpener.h"
#include "runtime/system/UrlOpener.h"

namespace rt {

void installServices(Runtime& runtime, const LaunchOptions& options, const AppPaths& paths) {
    installPangoText(runtime);
    if (options.headless) {
        // Registered under the interface type, as in the other branch, so callers ask for
        // Clipboard without knowing which class answers.
        runtime.setService<Clipboard>(std::make_shared<MemoryClipboard>());
        runtime.setService<UrlOpener>(std::make_shared<RecordingUrlOpener>());
    } else {
        runtime.setService<Clipboard>(std::make_shared<SdlClipboard>());
        runtime.setService<UrlOpener>(std::make_shared<SdlUrlOpener>());
    }
    // A scripted run is a replay: its files arrive on the same tick whatever the disk's speed.
    const bool readsInline = options.headless || !options.inputScript.empty();
    runtime.setService(std::make_shared<FileSystem>(runtime.tasks(), readsInline));
    // Headless alone decides the flag here, unlike readsInline: a window playing a script reads
    // files inline but still passes true for audio.
    runtime.setService<AudioDevice>(createAudioDevice(AudioOptions{paths.appDir / "sounds", !options.headless}));
    runtime.setService(std::make_shared<ServerAddress>(ServerAddress::fromSetting(options.server)));
    runtime.setService<HttpClient>(createHttpClient(HttpOptions{options.caFile, {}}));
}

} // namespace rt
