#pragma once
// A front seat: the guest, seen from the front across a table, as one picture cycling through
// three poses on a 12-count cycle; its chair is the floor's.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/floor/GuestSitBaseMC.h"

namespace game {

class GuestSitFrontMC : public GuestSitBaseMC {
public:
    static constexpr std::string_view CLASS_NAME = "GuestSitFrontMC";

    GuestSitFrontMC();

    const std::shared_ptr<rt::PictureNode>& guestPicture() const { return image_; }
    std::int32_t imageType() const { return imageType_; }
    std::int32_t image_posY = 0;

protected:
    void seatGuest(std::int32_t type) override;
    void eatStep(std::int32_t magnification) override;

private:
    std::shared_ptr<rt::Clip> mc_Container;
    std::shared_ptr<rt::PictureNode> image_;
    std::int32_t imageType_ = -1;
};

} // namespace game
