#pragma once
// The phone's mediation extension as the binding sees it: functions called by name, and status
// reports (a code and a level text) sent back through one handler. The desktop build has none;
// a phone build (or a test) registers a MaxNativeProvider on the runtime.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/NativeExtensions.h"

namespace game {

class MaxNative {
public:
    using StatusHandler = std::function<void(const std::string& code, const std::string& level)>;
    virtual ~MaxNative() = default;
    // The function's answer taken as a flag; no answer is false.
    virtual bool call(const std::string& function, const std::vector<NativeArg>& args) = 0;
    // None detaches.
    virtual void setStatusHandler(StatusHandler handler) = 0;
    virtual void dispose() = 0;
};

struct MaxNativeProvider {
    // Makes a context; throws when it cannot be made.
    std::function<std::shared_ptr<MaxNative>()> createContext;
    // The installed extension's descriptor (empty when it cannot be read).
    std::string descriptor;
};

} // namespace game
