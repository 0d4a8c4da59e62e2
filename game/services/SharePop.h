#pragma once
// Shows the share picture with the game's share text and hands both to the system share sheet.
// It stays open while the sheet is up and after it closes; only its close button closes it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/services/ServicePop.h"

namespace rt {
class Clip;
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class SharePop : public ServicePop {
public:
    static constexpr std::string_view CLASS_NAME = "SharePop";
    static constexpr std::string_view SHARE_PICTURE = "share_Image";

    static constexpr std::int32_t BUTTON_SHARE = 1;

    SharePop();

    // Three lines: the catch phrase, the game's name and its landing page on the app server;
    // the last is left out while no server is set.
    static std::string shareText();

    void popOpen();
    void play_loop() override;
    void popClose();
    void remove() override;

private:
    std::string shareText_;
    std::shared_ptr<rt::TextField> text_;
    std::shared_ptr<rt::Clip> holder_;
    std::shared_ptr<rt::PictureNode> picture_;
};

} // namespace game
