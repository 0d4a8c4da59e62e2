#pragma once
// The maker's own app wall as drawn: a background, a title and a close button handed in by the
// facade around a web view of the wall's inner area. No time limit; a failed page leaves the
// wall up until the player closes it, and a loaded page is kept for the next opening.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/ads/AdAppJisha.h"
#include "game/ads/OwnAdClip.h"

namespace rt {
class Container;
class Picture;
} // namespace rt

namespace game {

class Appjisha : public OwnAdClip {
public:
    static constexpr std::string_view CLASS_NAME = "Appjisha";
    static constexpr std::string_view VERSION = "2.0.2";

    Appjisha();
    ~Appjisha() override;

    // Dresses and lays out the clip, builds the loader and parks the clip on the root. The mode
    // changes nothing.
    void setup(rt::Container& root, int mode, std::shared_ptr<rt::Picture> haikei,
               std::shared_ptr<rt::Picture> closeButton, std::shared_ptr<rt::Picture> title,
               OwnAdHost host = OwnAdHost::fromRoot(), std::string language = "ja");

    void _start();
    void call_stop(int flg);
    void _remove();
    void _complete();
    void _error();
    void onClose();

    AdAppJisha& adAppJisha() const { return *adAppJisha_; }
    std::shared_ptr<rt::Node> buttonClose() const { return buttonClose_; }
    std::shared_ptr<rt::Node> mcIn() const { return mcIn_; }
    std::shared_ptr<rt::Clip> animLoading() const { return animLoading_; }

private:
    std::unique_ptr<AdAppJisha> adAppJisha_;
    std::shared_ptr<rt::Container> mcHaikei_;
    std::shared_ptr<rt::Node> mcBlackCover_;
    std::shared_ptr<rt::Container> mcMoji_;
    std::shared_ptr<rt::Node> mcIn_;
    std::shared_ptr<rt::Container> buttonClose_;
    std::shared_ptr<rt::Clip> animLoading_;
    std::uint64_t closeListener_ = 0;
};

} // namespace game
