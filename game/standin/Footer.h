#pragma once
// Placeholder of the footer bar shown under a story until it lands.
#include <string_view>

#include "game/shell/BaseMovieClipClass.h"

namespace game {

class Footer : public BaseMovieClipClass {
public:
    static constexpr std::string_view CLASS_NAME = "Footer";

    Footer() : BaseMovieClipClass(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {}

    void play_loop() {}
    void remove();
};

} // namespace game
