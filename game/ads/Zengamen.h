#pragma once
// The maker's own full-screen ad as drawn: a darkened background, a loading animation, then a
// frame with a close button around the page. It gives up after 3 seconds without a result and
// vanishes when the page fails; after a failure it never starts again.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/ads/AdZengamen.h"
#include "game/ads/OwnAdClip.h"

namespace rt {
class Container;
class Timer;
} // namespace rt

namespace game {

class Zengamen : public OwnAdClip {
public:
    static constexpr std::string_view CLASS_NAME = "Zengamen";
    static constexpr std::string_view VERSION = "2.0.2";
    static constexpr double TIMEOUT_MS = 3000;

    Zengamen();
    ~Zengamen() override;

    // Lays the clip out for the display and builds its loader; the clip is not yet on the root.
    void setup(rt::Container& root, OwnAdHost host = OwnAdHost::fromRoot(), std::string language = "ja");

    void set_alpha(double value = 0.6);

    void _start();
    void call_zengamen_stop(int flg);
    void _remove();
    void _complete();
    void _error();
    void onClose();

    bool timerFlg() const { return timerFlg_; }
    AdZengamen& adZengamen() const { return *adZengamen_; }
    std::shared_ptr<rt::Clip> mcAdFrame() const { return mcAdFrame_; }
    std::shared_ptr<rt::Node> buttonClose() const { return buttonClose_; }
    std::shared_ptr<rt::Clip> animLoading() const { return animLoading_; }

private:
    void onTimeout();
    void stopTimer();
    bool onRoot() const;

    bool timerFlg_ = false;
    std::unique_ptr<rt::Timer> timer_;
    std::unique_ptr<AdZengamen> adZengamen_;
    std::shared_ptr<rt::Node> mcHaikei_;
    std::shared_ptr<rt::Clip> mcAdFrame_;
    std::shared_ptr<rt::Node> mcAdDummy_;
    std::shared_ptr<rt::Clip> animLoading_;
    std::shared_ptr<rt::Node> buttonClose_;
    std::uint64_t closeListener_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace game
