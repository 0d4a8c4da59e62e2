#pragma once
// Local notifications on "app_channel": the game never initialises them. Stand-in until the
// device services land.
#include "game/shell/SystemBaseClass.h"

namespace game {

class MyNotifications : public SystemBaseClass {
public:
    explicit MyNotifications(bool enableDebugLog = false) : SystemBaseClass("MyNotifications", enableDebugLog) {}

    // Nothing while not initialised.
    void cancelReservedNotifications() {}
    void dispose() override {
        if (isDisposed) return;
        SystemBaseClass::dispose();
    }
};

} // namespace game
