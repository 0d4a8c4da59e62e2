#pragma once
// What the facility pop-ups share: the editor children they look up, money split over three
// texts, the dimmed-and-off look of an unavailable button, and picture holders fitted to a side.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

Main* root();
void playSE(const std::string& name);

// The child of that name and type, or none with a logged error naming the owner.
void logMissing(std::string_view name, std::string_view owner, bool wrongKind);
template <class T>
std::shared_ptr<T> require(const rt::Container* parent, std::string_view name, std::string_view owner);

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

// Empties the holder and gives it one smoothed picture node, reused by later calls.
std::shared_ptr<rt::PictureNode> preparePicture(const std::shared_ptr<rt::Container>& holder);
// The library picture `name` centred on the holder, shrunk so that its longer side is at most
// maxSide (0: its own size). An unknown name leaves the holder empty and is logged.
void showPicture(const std::shared_ptr<rt::Container>& holder, const std::string& name, double maxSide = 0);

} // namespace facility_parts
} // namespace game

#include "runtime/display/Container.h"

namespace game::facility_parts {
template <class T>
std::shared_ptr<T> require(const rt::Container* parent, std::string_view name, std::string_view owner) {
    const auto node = parent ? parent->getChildByName(name) : nullptr;
    auto typed = std::dynamic_pointer_cast<T>(node);
    if (!typed) logMissing(name, owner, node != nullptr);
    return typed;
}
} // namespace game::facility_parts
