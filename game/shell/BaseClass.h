#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/IFLogger.h"

namespace game {

// The small frame every long-lived service shares: a name in front of its log lines, a debug
// switch, an optional logger that gets a copy of each line, and the life-cycle hooks.
class BaseClass {
public:
    static constexpr std::string_view VERSION = "1.0.0";

    explicit BaseClass(std::string name, bool enableDebugLog = false, std::shared_ptr<IFLogger> logger = nullptr);
    virtual ~BaseClass() = default;

    virtual void exit();
    virtual void onActivate();
    virtual void onDeactivate();

    void setLogger(std::shared_ptr<IFLogger> logger);
    void setDebugLogEnabled() { isEnabledDebugLog = true; }
    void setDebugLogDisabled() { isEnabledDebugLog = false; }

protected:
    // Only while debug lines are on; reaches the logger through info.
    void logDebug(std::string_view text) const;
    void logInfo(std::string_view text) const;
    void logWarning(std::string_view text) const;
    void logError(std::string_view text) const;

    std::string name;
    bool isActive = true;
    bool isEnabledDebugLog = false;
    std::shared_ptr<IFLogger> logger;
};

} // namespace game
