#pragma once
#include "runtime/system/UrlOpener.h"

namespace rt {

// The desktop browser through SDL_OpenURL (no shell is involved).
class SdlUrlOpener final : public UrlOpener {
protected:
    bool openWebUrl(const std::string& url) override;
};

} // namespace rt
