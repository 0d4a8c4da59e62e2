#pragma once
// The platform services the game reaches through the runtime, chosen for the backend: a window
// gets the real clipboard, URL opener and mixer; a headless run gets in-memory and recording
// stand-ins and the clock-driven silent audio device, so runs repeat themselves.
#include "runtime/backend/LaunchOptions.h"
#include "runtime/system/AppPaths.h"

namespace rt {

class Runtime;

// Registers text layout and painting, clipboard, URL opener, file operations, audio, the HTTP
// client and the server address. Call once the backend is up (the SDL clipboard needs video).
void installServices(Runtime& runtime, const LaunchOptions& options, const AppPaths& paths);

} // namespace rt
