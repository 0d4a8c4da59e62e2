#pragma once
// What the facility pop-ups share: the editor children they look up, money split over three
// texts, the dimmed-and-off look of an unavailable button, and picture holders fitted to a side.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/battle/BattleParts.h"

namespace rt {
class Container;
class Node;
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class Main;

namespace facility_parts {

// The longest side of a look's picture in the check and the result.
constexpr double PICTURE_SIDE = 254;
constexpr double DIMMED = -0.5;

using battle_parts::logMissing;
using battle_parts::playSE;
using battle_parts::preparePicture;
using battle_parts::require;
using battle_parts::root;

// Gold value / 1000000, silver value % 1000000 / 1000, bronze value % 1000, in plain decimals.
struct CoinTexts {
    std::shared_ptr<rt::TextField> gold, silver, bronze;
    // The three fields named `g`, `s` and `b` of `parent`.
    static CoinTexts of(const rt::Container* parent, std::string_view g, std::string_view s, std::string_view b,
                        std::string_view owner);
    void show(std::int64_t value) const;
    void showText(std::string_view all) const;
};

void setText(const std::shared_ptr<rt::TextField>& field, std::string_view text);
void setVisible(const std::shared_ptr<rt::Node>& node, bool visible);
// Normal lightness and input on, or dimmed and input off (the node and its children).
void setUsable(const std::shared_ptr<rt::Node>& node, bool usable);

// The library picture `name` centred on the holder, shrunk so that its longer side is at most
// maxSide (0: its own size). An unknown name leaves the holder empty and is logged.
void showPicture(const std::shared_ptr<rt::Container>& holder, const std::string& name, double maxSide = 0);

} // namespace facility_parts
} // namespace game
