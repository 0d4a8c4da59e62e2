#pragma once
// What the hunt's clips share: picture holders that show one library picture placed on their
// origin, the lookups of editor children they cannot do without, and the root's managers.
#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Clip;
class Container;
class Node;
class PictureNode;
} // namespace rt

namespace game {

class Main;

namespace battle_parts {

// How a holder's picture sits on the holder's origin.
enum class Place { Centre, BottomCentre, TopCentre, LeftMiddle };

// Empties the holder of its editor content and gives it one smoothed picture node, which later
// calls reuse. A missing holder gives none.
std::shared_ptr<rt::PictureNode> preparePicture(const std::shared_ptr<rt::Container>& holder);

// Shows the library picture `name` in the holder, shrunk (never enlarged) so that its longer
// side is at most maxSide when maxSide > 0, placed as told. An unknown name leaves the holder
// empty (the library logs it). Returns the picture node, or none without a holder.
std::shared_ptr<rt::PictureNode> showPicture(const std::shared_ptr<rt::Container>& holder, const std::string& name,
                                             Place place = Place::Centre, double maxSide = 0);
// The scale that shrinks a width x height picture (never enlarges it) to a longer side of at most
// maxSide; 1 when maxSide is not above 0.
double fitScale(double width, double height, double maxSide);
// Moves the node so that its picture, at the node's scale, sits on the holder's origin as told.
void placePicture(rt::PictureNode& node, Place place);

// The child of that name and type, or none with a logged error naming the owner.
std::shared_ptr<rt::Node> findChild(const rt::Container* parent, std::string_view name);
void logMissing(std::string_view name, std::string_view owner, bool wrongKind);
template <class T>
std::shared_ptr<T> require(const rt::Container* parent, std::string_view name, std::string_view owner) {
    const auto node = findChild(parent, name);
    auto typed = std::dynamic_pointer_cast<T>(node);
    if (!typed) logMissing(name, owner, node != nullptr);
    return typed;
}

// A handle on a node still being made (its shared owner does not exist yet), for the click
// manager, which holds it weakly: it lives exactly as long as `alive`, the node's own token.
std::shared_ptr<rt::Node> handleOf(rt::Node* node, const std::shared_ptr<bool>& alive);

// The root, or none (a clip made before the root, in a test).
Main* root();
void playSE(const std::string& name);

} // namespace battle_parts
} // namespace game
