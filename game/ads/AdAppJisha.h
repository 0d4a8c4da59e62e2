#pragma once
// The app wall's page loader: one web view of the kind "wall" over the wall's inner area. A
// good page is kept for the next opening; a failed one is asked for again.
#include <string_view>

#include "game/ads/OwnAdLoader.h"

namespace game {

class AdAppJisha : public OwnAdLoader {
public:
    static constexpr std::string_view PATH = "/prof/index_ver3.php";
    // The page is asked for the stage's width less the wall's margins, on every display.
    static constexpr int PAGE_WIDTH = 620;

    AdAppJisha(Clip clip, OwnAdHost host, int displayWidth, int displayHeight);

    void _set(double x, double y, double width, double height);
    void _start();
    void _stop();
    void _chudan() override;
};

} // namespace game
