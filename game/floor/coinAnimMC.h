#pragma once
// The short pop over a seat showing what a guest just paid: one coin of the largest unit the
// amount reaches, the amount counted in that unit (at most three digits) and, for a tap bonus, the
// bonus mark. The floors make their pops once, hidden above their seats, and reuse them: a pop is
// set, shown and played from frame 2; at frame 18 it goes back to frame 1 and hides itself.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/floor/FloorPictures.h"
#include "runtime/display/Clip.h"

namespace rt {
class PictureNode;
}

namespace game {

class coinAnimMC : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "coinAnimMC";
    static constexpr std::int32_t AMOUNT_MAX = 999999999;
    // The aura of a bonus pop starts this far left of the origin.
    static constexpr double BONUS_AURA_X = -15;

    coinAnimMC();
    explicit coinAnimMC(std::shared_ptr<FloorPictures> pictures);

    // The pictures for an amount (held to 0..999,999,999), with the bonus mark when bonusFlg is
    // not 0. An amount of 0 shows one "0".
    void setdata(std::int32_t amount, std::int32_t bonusFlg);

    // What is shown, for tests: the coin kind's picture and the digits' pictures (hundreds, tens, ones).
    const std::shared_ptr<rt::PictureNode>& coinPicture() const { return coin_; }
    const std::shared_ptr<rt::PictureNode>& bonusPicture() const { return bonus_; }
    const std::shared_ptr<rt::PictureNode>& auraPicture() const { return aura_; }
    const std::shared_ptr<rt::PictureNode>& digitPicture(int i) const { return digits_[static_cast<std::size_t>(i)]; }
    // Every amount this pop was set to, summed apart for payments and tap bonuses, for tests
    // that hold the day's takings against the coins that came up.
    std::int64_t shownPayments() const { return shownPayments_; }
    std::int64_t shownBonuses() const { return shownBonuses_; }

private:
    void place(const std::shared_ptr<rt::PictureNode>& node, const FloorPictures::PicturePtr& picture, double left,
               bool centreY);
    void placeDigit(int index, int digit, double left);

    std::shared_ptr<FloorPictures> pictures_;
    std::shared_ptr<rt::Clip> coinMC;
    std::shared_ptr<rt::Clip> moneyAmountMC;
    std::shared_ptr<rt::PictureNode> aura_, bonus_, coin_;
    std::array<std::shared_ptr<rt::PictureNode>, 3> digits_{};
    std::int64_t shownPayments_ = 0;
    std::int64_t shownBonuses_ = 0;
};

} // namespace game
