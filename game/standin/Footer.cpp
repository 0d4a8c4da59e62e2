/*
 * Hands this clip to the disposer, but only while a shared_ptr still owns it.
 */
#include "game/standin/Footer.h"

#include "game/shell/McInBmpDisposer.h"

namespace game {

void Footer::remove() {
    const McInBmpDisposer disposer;
    if (auto self = weak_from_this().lock()) disposer.deleteDisplayObject(self);
}

} // namespace game
