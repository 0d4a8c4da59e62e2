#pragma once
// One running alpha fade. The object is watched, not owned: a fade never keeps a display object
// alive, and a destroyed object ends its fade without a callback.
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/display/Node.h"

namespace game {

struct FadeProcess {
    // Drawn from the runtime's random source between 1 and 2^32 - 1.
    static std::uint32_t newId();

    std::uint32_t id = 0;
    bool isFadeOut = false; // only picks the wording of the debug lines
    std::weak_ptr<rt::Node> obj;
    std::uint32_t duration = 0;
    std::uint32_t current = 0;
    double startAlpha = 0;
    double endAlpha = 0;
    double diffAlpha = 0; // start - end fading out, end - start fading in
    std::function<void()> callback;
    // Finished or replaced: leaves the list at the end of the current walk.
    bool done = false;
};

} // namespace game
