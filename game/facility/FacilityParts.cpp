#include "game/facility/FacilityParts.h"

#include <algorithm>

#include "game/shell/BitmapDataMaster.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
#include "game/util/Lightness.h"
#include "game/util/Tutility.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game::facility_parts {

namespace {
constexpr std::string_view kPictureName = "picture";
}

Main* root() { return Main::getInstance(); }

void playSE(const std::string& name) {
    if (Main* m = root(); m && m->soundMaster) m->soundMaster->playSE(name);
}

void logMissing(std::string_view name, std::string_view owner, bool wrongKind) {
    Log::logError(owner, std::string(wrongKind ? "child of another kind: \"" : "no child \"") + std::string(name) + "\"");
}

CoinTexts CoinTexts::of(const rt::Container* parent, std::string_view g, std::string_view s, std::string_view b,
                        std::string_view owner) {
    return {require<rt::TextField>(parent, g, owner), require<rt::TextField>(parent, s, owner),
            require<rt::TextField>(parent, b, owner)};
}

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

void setUsable(const std::shared_ptr<rt::Node>& node, bool usable) {
    if (!node) return;
    applyLightness(*node, usable ? 0 : DIMMED);
    Tutility::toEnabled(node, usable);
}

std::shared_ptr<rt::PictureNode> preparePicture(const std::shared_ptr<rt::Container>& holder) {
    if (!holder) return nullptr;
    if (auto kept = holder->child<rt::PictureNode>(kPictureName); kept && holder->numChildren() == 1) return kept;
    holder->removeChildren();
    auto node = std::make_shared<rt::PictureNode>(nullptr, true);
    node->setName(std::string(kPictureName));
    holder->addChild(node);
    return node;
}

void showPicture(const std::shared_ptr<rt::Container>& holder, const std::string& name, double maxSide) {
    auto node = preparePicture(holder);
    if (!node) return;
    Main* m = root();
    std::shared_ptr<rt::Picture> picture =
        m && m->bitmapDataMaster && !name.empty() ? m->bitmapDataMaster->getGameBmp(name) : nullptr;
    node->setPicture(picture);
    node->setScale(1);
    node->setPosition(0, 0);
    if (!picture) {
        if (!name.empty()) Log::logError("facility", "showPicture() @ no picture \"" + name + "\"; shown empty");
        return;
    }
    const double w = picture->width(), h = picture->height();
    const double longer = std::max(w, h);
    const double scale = maxSide > 0 && longer > maxSide ? maxSide / longer : 1;
    node->setScale(scale);
    node->setPosition(-w * scale / 2, -h * scale / 2);
}

} // namespace game::facility_parts
