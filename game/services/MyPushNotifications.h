#pragma once
// Push through this service is sealed off in the game. Stand-in until the device services
// land.
#include <memory>

#include "game/shell/SystemBaseClass.h"

namespace game {

class MyPushNotifications : public SystemBaseClass {
public:
    explicit MyPushNotifications(bool enableDebugLog = false, std::shared_ptr<IFLogger> logger = nullptr)
        : SystemBaseClass("MyPushNotifications", enableDebugLog, std::move(logger)) {}

    // Logs that the service is sealed off; nothing else.
    void initialize() { logInfo("initialize() @ このサービスでのプッシュ通知は封印されています。"); }
    // Nothing while not initialised, which is always.
    void checkAuthStatusUpdate() {}
    bool initialized() const { return false; }
};

} // namespace game
