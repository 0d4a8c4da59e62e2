#pragma once
// The full-screen ad's page loader: one web view of the kind "zengamen", a page of the app
// server in a 480 x 400 rectangle, judged by its title; a tapped link goes to the browser.
#include <string_view>

#include "game/ads/OwnAdLoader.h"

namespace game {

class AdZengamen : public OwnAdLoader {
public:
    static constexpr int AD_W = 480;
    static constexpr int AD_H = 400;
    static constexpr std::string_view PATH = "/app_cm/300x250_disp_ver2.php";

    AdZengamen(Clip clip, OwnAdHost host, int displayHeight, int displayWidth);

    void _set(double x, double y);
    void _start();
    void _stop();
    void _chudan() override;

private:
    // A page that completes after its failure stays parked.
    void onComplete() override;
};

} // namespace game
