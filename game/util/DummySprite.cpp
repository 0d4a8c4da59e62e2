/*
 * Adds the sprite to an owner as its hidden hit area and undoes this again on removal.
 */
#include "game/util/DummySprite.h"

#include <algorithm>

namespace game {

void DummySprite::_start(rt::Container& owner, double x, double y, double width, double height, int layer) {
    const auto me = std::static_pointer_cast<DummySprite>(self());
    // An owner with 3 children including this one allows index 2 at most, since re-adding does not
    // lengthen the list.
    owner.addChildAt(me, std::clamp(layer, 0, owner.numChildren() - (parent() == &owner ? 1 : 0)));
    graphics().clear();
    graphics().beginFill(0xFFFFFF);
    graphics().drawRect(x, y, width, height);
    graphics().endFill();
    setVisible(false);
    owner.setHitArea(me);
}

void DummySprite::_remove() {
    rt::Container* owner = parent();
    if (!owner) return;
    if (owner->hitArea().get() == this) owner->setHitArea(nullptr);
    graphics().clear();
    owner->removeChild(this);
}

} // namespace game
