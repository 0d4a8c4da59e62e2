#include "runtime/system/SdlClipboard.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "runtime/loop/LogSink.h"

namespace rt {

namespace {

struct SdlFree {
    void operator()(char* p) const { SDL_free(p); }
};

bool videoUp(const char* what) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    logError(std::string("clipboard ") + what + ": SDL video is not initialised");
    return false;
}

} // namespace

std::string SdlClipboard::get() {
    if (!videoUp("read")) return {};
    // SDL hands back an allocated string even on failure (then empty); it must be freed.
    const std::unique_ptr<char, SdlFree> text(SDL_GetClipboardText());
    if (!text) {
        logError(std::string("clipboard read failed: ") + SDL_GetError());
        return {};
    }
    return std::string(text.get());
}

bool SdlClipboard::set(std::string_view text) {
    if (!videoUp("write")) return false;
    // SDL takes a C string: text after an embedded NUL cannot reach the clipboard.
    const std::string copy(text.substr(0, text.find('\0')));
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        logError(std::string("clipboard write failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace rt
