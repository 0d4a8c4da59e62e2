/*
 * Gives the battle clips their common helpers: picture nodes inside holders, child lookups and
 * access to the root's managers. showPicture is the main path: preparePicture supplies the node,
 * the library supplies the picture, fitScale picks the scale and placePicture shifts the node.
 * Scaling has to come before placing, because the offsets are computed from the scaled size. The
 * helpers that reach the managers do nothing, or show no picture, when the root or the manager is
 * absent.
 */
#include "game/battle/BattleParts.h"

#include <algorithm>

#include "game/shell/BitmapDataMaster.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
#include "runtime/display/Container.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game::battle_parts {

namespace {
constexpr std::string_view kPictureName = "picture";
}

// Builds an aliasing shared_ptr: it points at the node but shares the count of `alive`, so
// releasing it never deletes the node.
std::shared_ptr<rt::Node> handleOf(rt::Node* node, const std::shared_ptr<bool>& alive) {
    return std::shared_ptr<rt::Node>(alive, node);
}

Main* root() { return Main::getInstance(); }

void playSE(const std::string& name) {
    if (Main* m = root(); m && m->soundMaster) m->soundMaster->playSE(name);
}

std::shared_ptr<rt::PictureNode> preparePicture(const std::shared_ptr<rt::Container>& holder) {
    if (!holder) return nullptr;
    // The node is reused only while it is the sole child; any other child causes a full wipe and a
    // new node.
    if (auto kept = holder->child<rt::PictureNode>(kPictureName); kept && holder->numChildren() == 1) return kept;
    holder->removeChildren();
    auto node = std::make_shared<rt::PictureNode>(nullptr, true);
    node->setName(std::string(kPictureName));
    holder->addChild(node);
    return node;
}

std::shared_ptr<rt::PictureNode> showPicture(const std::shared_ptr<rt::Container>& holder, const std::string& name,
                                             Place place, double maxSide) {
    auto node = preparePicture(holder);
    if (!node) return nullptr;
    Main* m = root();
    std::shared_ptr<rt::Picture> picture =
        m && m->bitmapDataMaster && !name.empty() ? m->bitmapDataMaster->getGameBmp(name) : nullptr;
    node->setPicture(picture);
    // Resets what an earlier picture left on a reused node, even when no new picture is found.
    node->setScale(1);
    node->setPosition(0, 0);
    if (!picture) return node;
    node->setScale(fitScale(picture->width(), picture->height(), maxSide));
    placePicture(*node, place);
    return node;
}

double fitScale(double width, double height, double maxSide) {
    // For example, 300 x 200 with maxSide 150 gives 0.5, while 100 x 80 keeps 1.
    const double longer = std::max(width, height);
    return maxSide > 0 && longer > maxSide ? maxSide / longer : 1;
}

void placePicture(rt::PictureNode& node, Place place) {
    const auto& picture = node.picture();
    if (!picture) return;
    const double sw = picture->width() * node.scaleX(), sh = picture->height() * node.scaleY();
    switch (place) {
    case Place::Centre: node.setPosition(-sw / 2, -sh / 2); break;
    case Place::BottomCentre: node.setPosition(-sw / 2, -sh); break;
    case Place::TopCentre: node.setPosition(-sw / 2, 0); break;
    case Place::LeftMiddle: node.setPosition(0, -sh / 2); break;
    }
}

std::shared_ptr<rt::Node> findChild(const rt::Container* parent, std::string_view name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

void logMissing(std::string_view name, std::string_view owner, bool wrongKind) {
    Log::logError(owner, std::string(wrongKind ? "child of another kind: \"" : "no child \"") + std::string(name) + "\"");
}

} // namespace game::battle_parts
