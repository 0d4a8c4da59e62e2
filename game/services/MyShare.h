#pragma once
// The share sheet. Desktop stand-in until the device services land: the desktop has no share
// sheet, so nothing here suspends the app.
#include "game/shell/SystemBaseClass.h"

namespace game {

class MyShare : public SystemBaseClass {
public:
    MyShare() : SystemBaseClass("MyShare") { isSupportedPlatform = false; }
};

} // namespace game
