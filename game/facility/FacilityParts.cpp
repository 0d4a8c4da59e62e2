/*
 * Helpers through which the facility pop-ups write texts, money, visibility and availability to
 * parts that may be missing: the setters skip a null field or node. CoinTexts sends its three
 * parts through setText(), so one absent coin field does not stop the other two.
 */
#include "game/facility/FacilityParts.h"

#include "game/shell/Log.h"
#include "game/util/Lightness.h"
#include "game/util/Tutility.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game::facility_parts {

CoinTexts CoinTexts::of(const rt::Container* parent, std::string_view g, std::string_view s, std::string_view b,
                        std::string_view owner) {
    return {require<rt::TextField>(parent, g, owner), require<rt::TextField>(parent, s, owner),
            require<rt::TextField>(parent, b, owner)};
}

// 1234567 shows as 1, 234 and 567. The parts are not padded, so 5000 shows as 0, 5 and 0, and gold
// takes whatever lies above the lower six digits.
void CoinTexts::show(std::int64_t value) const {
    setText(gold, std::to_string(value / 1000000));
    setText(silver, std::to_string(value % 1000000 / 1000));
    setText(bronze, std::to_string(value % 1000));
}

void CoinTexts::showText(std::string_view all) const {
    setText(gold, all);
    setText(silver, all);
    setText(bronze, all);
}

void setText(const std::shared_ptr<rt::TextField>& field, std::string_view text) {
    if (field) field->setText(text);
}

void setVisible(const std::shared_ptr<rt::Node>& node, bool visible) {
    if (node) node->setVisible(visible);
}

// Look and input change in one call, so a dimmed button does not go on taking taps.
void setUsable(const std::shared_ptr<rt::Node>& node, bool usable) {
    if (!node) return;
    applyLightness(*node, usable ? 0 : DIMMED);
    Tutility::toEnabled(node, usable);
}

void showPicture(const std::shared_ptr<rt::Container>& holder, const std::string& name, double maxSide) {
    const auto node = battle_parts::showPicture(holder, name, battle_parts::Place::Centre, maxSide);
    // Logged only if a node came back without a picture for a name that was given; an empty name
    // passes silently.
    if (node && !node->picture() && !name.empty())
        Log::logError("facility", "showPicture() @ no picture \"" + name + "\"; shown empty");
}

} // namespace game::facility_parts
