#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/IFLogger.h"
#include "runtime/display/Clip.h"

namespace game {

// BaseClass for an editor-drawn clip: the same switches and hooks, with the writer's name kept
// as the clip's display name.
class BaseMovieClipClass : public rt::Clip {
public:
    static constexpr std::string_view VERSION = "1.0.0";

    // An empty one-frame clip.
    explicit BaseMovieClipClass(std::string name, bool enableDebugLog = false, std::shared_ptr<IFLogger> logger = nullptr);
    // A clip bound to the library symbol of a class.
    BaseMovieClipClass(rt::Clip::ForClass bound, std::string name, bool enableDebugLog = false,
                       std::shared_ptr<IFLogger> logger = nullptr);
    // A clip with a given timeline.
    BaseMovieClipClass(std::shared_ptr<const rt::Timeline> timeline, std::string name, bool enableDebugLog = false,
                       std::shared_ptr<IFLogger> logger = nullptr);

    virtual void exit();
    virtual void onActivate();
    virtual void onDeactivate();

    void setLogger(std::shared_ptr<IFLogger> logger);
    void setDebugLogEnabled() { isEnabledDebugLog = true; }
    void setDebugLogDisabled() { isEnabledDebugLog = false; }

protected:
    void logDebug(std::string_view text) const;
    void logInfo(std::string_view text) const;
    void logWarning(std::string_view text) const;
    void logError(std::string_view text) const;

    bool isActive = true;
    bool isEnabledDebugLog = false;
    std::shared_ptr<IFLogger> logger;
};

} // namespace game
