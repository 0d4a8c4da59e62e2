/*
 * Hands a URL to SDL's browser launch and turns a non-zero result into a logged failure.
 */
#include "runtime/system/SdlUrlOpener.h"

#include <SDL.h>

#include "runtime/loop/LogSink.h"

namespace rt {

bool SdlUrlOpener::openWebUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        logError("could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace rt
