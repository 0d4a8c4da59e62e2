#pragma once
// The server-access layer stays dormant in this game: the root never makes one. Stand-in with
// the one call the root would make.
#include "game/shell/SystemBaseClass.h"

namespace game {

class ServerAccessManager : public SystemBaseClass {
public:
    ServerAccessManager() : SystemBaseClass("ServerAccessManager") {}
    void getTimeApiRequest() {}
};

} // namespace game
