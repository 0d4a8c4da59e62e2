#pragma once
// The plain bar at the bottom of the main and replay scenes, moved down into the extra height of
// a tall screen.
#include <string_view>

#include "game/shell/BaseMovieClipClass.h"

namespace game {

class Footer : public BaseMovieClipClass {
public:
    static constexpr std::string_view CLASS_NAME = "Footer";

    Footer();

    void play_loop() {}
    // Frees the footer's display subtree.
    void remove();
};

} // namespace game
