/*
 * Turns table cells and scroll positions into what the book screens show, and gives them
 * null-tolerant access to the root's data. A price cell is trimmed, parsed as a whole number and
 * divided into its coin's unit, and the quotient is formatted without an exponent. The picture
 * helpers reuse the holder's prepared node, so scale, position and picture are set afresh on each
 * call.
 */
#include "game/book/BookLook.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "game/battle/BattleParts.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/util/Lightness.h"
#include "runtime/display/Node.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game::book {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

} // namespace

std::string shortestDecimal(double value) {
    std::array<char, 64> buffer{};
    // Whole prices have at most 19 digits and fit the buffer; a value too long for its 64
    // characters comes back as "0".
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc{}) return "0";
    return std::string(buffer.data(), end);
}

PriceFigure priceFigure(std::string_view cell) {
    const std::string_view text = trimmed(cell);
    std::int64_t v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check rejects trailing characters, so "12a" counts as 0 rather than 12. The "│" cell
    // also counts as 0 but isn't logged.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        if (text != "│") Log::logError("book", "price \"" + std::string(cell) + "\" is not a whole number: 0");
        v = 0;
    }
    const double price = static_cast<double>(v);
    // For example 1500 gives "1.5" with coin_SILVER, and 2000000 gives "2" with coin_GOLD.
    if (v >= 1000000) return {shortestDecimal(price / 1000000), "coin_GOLD"};
    if (v >= 1000) return {shortestDecimal(price / 1000), "coin_SILVER"};
    return {shortestDecimal(price), "coin_BRONZE"};
}

void tint(const std::shared_ptr<rt::Node>& node, double lightness, double alpha) {
    if (!node) return;
    node->setAlpha(1);
    applyLightness(*node, lightness);
    // Written last, so the requested opacity stands whatever the lightness step did to the node.
    node->setAlpha(alpha);
}

double stripAlpha(double fraction) {
    if (fraction > 0.2) return 1;
    // A fraction of 0.1 gives 0.5; scrolling past the end (below 0) stays at 0.
    return fraction <= 0 ? 0 : fraction / 0.2;
}

void setSpacedText(const std::shared_ptr<rt::TextField>& field, const std::string& text, double spacing) {
    if (!field) return;
    field->setLetterSpacing(spacing);
    field->setText(text);
}

std::shared_ptr<rt::PictureNode> showDrawnAt(const std::shared_ptr<rt::Container>& holder, const std::string& name,
                                             battle_parts::Place place,
                                             const std::function<double(double, double)>& scaleFor) {
    auto node = battle_parts::preparePicture(holder);
    if (!node) return nullptr;
    node->setScale(1);
    node->setPosition(0, 0);
    Main* m = battle_parts::root();
    BitmapDataMaster* pictures = m ? m->bitmapDataMaster.get() : nullptr;
    const auto size = pictures ? pictures->getGameBmpSize(name) : std::nullopt;
    // scaleFor needs the full size, so it is called only when the library knows the name;
    // otherwise a null picture clears the previous one.
    node->setPicture(size ? pictures->getGameBmpDrawnAt(name, scaleFor(size->first, size->second)) : nullptr);
    battle_parts::placePicture(*node, place);
    return node;
}

Pro* pro() {
    Main* m = battle_parts::root();
    return m ? m->pro.get() : nullptr;
}
Tables* tables() {
    Main* m = battle_parts::root();
    return m ? m->dataTable.get() : nullptr;
}
SaveDataManager* save() {
    Main* m = battle_parts::root();
    return m ? m->saveDataManager.get() : nullptr;
}

} // namespace game::book
