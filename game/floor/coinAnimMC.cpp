/*
 * Pops up an amount as a coin with an aura and up to three digits, then hides itself. The picture
 * nodes are made once, and setdata only swaps and places their pictures. The caller then shows the
 * clip and plays it from frame 2; frame 18 rewinds and hides it for the next pop.
 */
#include "game/floor/coinAnimMC.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/shell/DialogParts.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game {

namespace {

std::shared_ptr<rt::PictureNode> smoothPicture() { return std::make_shared<rt::PictureNode>(nullptr, true); }

double widthOf(const FloorPictures::PicturePtr& p) { return p ? p->width() : 0; }
double heightOf(const FloorPictures::PicturePtr& p) { return p ? p->height() : 0; }

} // namespace

coinAnimMC::coinAnimMC() : coinAnimMC(nullptr) {}

coinAnimMC::coinAnimMC(std::shared_ptr<FloorPictures> pictures)
    : rt::Clip(rt::Clip::ForClass{CLASS_NAME}),
      pictures_(pictures ? std::move(pictures) : std::make_shared<FloorPictures>()),
      aura_(smoothPicture()),
      bonus_(smoothPicture()),
      coin_(smoothPicture()) {
    setName(std::string(CLASS_NAME));
    coinMC = dialog_parts::requireClip(*this, "mc_coin", CLASS_NAME);
    moneyAmountMC = dialog_parts::requireClip(*this, "mc_moneyAmount", CLASS_NAME);
    coinMC->removeChildren();
    moneyAmountMC->removeChildren();
    // Children added later draw on top, so the aura goes in first and lies behind the coin.
    coinMC->addChild(aura_);
    coinMC->addChild(bonus_);
    coinMC->addChild(coin_);
    for (auto& d : digits_) {
        d = smoothPicture();
        moneyAmountMC->addChild(d);
    }
    setInputEnabled(false);
    setChildrenInputEnabled(false);
    onFrame(1, [this] { stop(); });
    if (frameCount() >= 18) {
        onFrame(18, [this] {
            stopAt(1);
            setVisible(false);
        });
    }
}

void coinAnimMC::place(const std::shared_ptr<rt::PictureNode>& node, const FloorPictures::PicturePtr& picture,
                       double left, bool centreY) {
    node->setPicture(picture);
    // A null picture has height 0, so passing one simply empties the node.
    node->setPosition(left, centreY ? -heightOf(picture) / 2 : -heightOf(picture));
}

void coinAnimMC::placeDigit(int index, int digit, double left) {
    const auto& picture = pictures_->digit(digit);
    place(digits_[static_cast<std::size_t>(index)], picture, left, false);
}

void coinAnimMC::setdata(std::int32_t amount, std::int32_t bonusFlg) {
    // The limit must stay below 1,000,000,000, or n could pass 999 and h would no longer be a
    // single digit.
    const std::int32_t value = std::clamp(amount, 0, AMOUNT_MAX);
    (bonusFlg != 0 ? shownBonuses_ : shownPayments_) += value;
    FloorPictures::Coin kind = FloorPictures::COIN_BRONZE;
    std::int32_t n = value;
    if (value >= 1000000) {
        kind = FloorPictures::COIN_GOLD;
        n = value / 1000000;
    } else if (value >= 1000) {
        kind = FloorPictures::COIN_SILVER;
        // The division drops the rest: 12,345 shows a silver coin with 12, and 2,500,000 a gold
        // one with 2.
        n = value / 1000;
    }

    const auto& coin = pictures_->coin(kind);
    // A payment centres the coin on its aura. A bonus sets the mark and the coin side by side,
    // meeting at x 0.
    if (bonusFlg == 0) {
        const auto& aura = pictures_->coin(FloorPictures::AURA_PLAIN);
        place(bonus_, nullptr, 0, true);
        place(aura_, aura, -widthOf(aura) / 2, true);
        place(coin_, coin, -widthOf(coin) / 2, true);
    } else {
        const auto& mark = pictures_->coin(FloorPictures::BONUS_ICON);
        place(aura_, pictures_->coin(FloorPictures::AURA_BONUS), BONUS_AURA_X, true);
        place(bonus_, mark, -widthOf(mark), true);
        place(coin_, coin, 0, true);
    }

    const int h = n / 100;
    const int t = n % 100 / 10;
    const int o = n % 10;
    const double tensWidth = widthOf(pictures_->digit(t));
    // Three digits are centred on the tens digit, so 105 keeps its middle 0. Two digits meet at x
    // 0: for 12, the 1 ends there and the 2 begins.
    if (h != 0) {
        const double tensLeft = -tensWidth / 2;
        placeDigit(1, t, tensLeft);
        placeDigit(0, h, tensLeft - widthOf(pictures_->digit(h)));
        placeDigit(2, o, tensLeft + tensWidth);
    } else if (t != 0) {
        place(digits_[0], nullptr, 0, false);
        placeDigit(1, t, -tensWidth);
        placeDigit(2, o, 0);
    } else {
        // Also for 0: one digit, so a pop never keeps the digits of the one before.
        place(digits_[0], nullptr, 0, false);
        place(digits_[1], nullptr, 0, false);
        placeDigit(2, o, -widthOf(pictures_->digit(o)) / 2);
    }
}

} // namespace game
