#pragma once
// A back seat: the guest, seen from behind, over a chair with a backrest, both drawn by the
// seat from the chair pictures of a facility level. A new seat shows level 1.
#include <memory>
#include <string_view>

#include "game/floor/GuestSitPairMC.h"

namespace game {

class GuestSitBackMC : public GuestSitPairMC {
public:
    static constexpr std::string_view CLASS_NAME = "GuestSitBackMC";
    // At chair level 6 the chair stands this much further left.
    static constexpr double LEVEL_6_CHAIR_SHIFT = -45;

    GuestSitBackMC();

    void chairImageSet(std::int32_t num) override;
    std::int32_t chairLevel() const { return chairLevel_; }
    const std::shared_ptr<rt::PictureNode>& chairPicture() const { return chair_; }
    const std::shared_ptr<rt::PictureNode>& backrestPicture() const { return backrest_; }

protected:
    void picturesChanged() override;

private:
    std::shared_ptr<rt::Clip> mc_backrest;
    std::shared_ptr<rt::Clip> mc_chair;
    std::shared_ptr<rt::PictureNode> backrest_;
    std::shared_ptr<rt::PictureNode> chair_;
    std::int32_t chairLevel_ = 1;
};

} // namespace game
