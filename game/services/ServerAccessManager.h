#pragma once
// The server-access layer stays dormant in this game: the root never makes one.
#include <optional>
#include <string>

#include "game/data/Value.h"
#include "game/shell/SystemBaseClass.h"

namespace game {

class ServerAccessManager : public SystemBaseClass {
public:
    ServerAccessManager() : SystemBaseClass("ServerAccessManager") {}
    void getTimeApiRequest() {}
    std::optional<std::string> userId() const { return std::nullopt; }
    void sendDebugData(const std::string&, const Value&) {}
};

} // namespace game
