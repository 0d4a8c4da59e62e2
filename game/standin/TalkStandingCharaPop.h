#pragma once
// Placeholder of the standing characters and stills until the story player lands: it opens
// and closes and remembers the outside background and the night look; tags change nothing.
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class TalkStandingCharaPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "TalkStandingCharaPop";

    TalkStandingCharaPop() : StandInPop(CLASS_NAME) {}

    void tagSet(std::string_view /*speakerType*/, std::string_view /*tag*/) {}
    void outsidehaikei(bool on) { outside = on; }
    void nightFlg(bool on) { night = on; }

    bool outside = false;
    bool night = false;
};

} // namespace game
