#include "game/shell/McInBmpDisposer.h"

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/PictureNode.h"

namespace game {

void McInBmpDisposer::deleteDisplayObject(const std::shared_ptr<rt::Node>& obj, bool parentDelete) const {
    if (!obj) return;
    // Held here: detaching may drop the last other owner while the teardown still runs.
    const std::shared_ptr<rt::Node> keep = obj;
    try {
        if (auto* clip = dynamic_cast<rt::Clip*>(keep.get())) {
            clip->stop();
            clip->cacheAsBitmap = false;
            deleteChildren(*clip);
        } else if (auto* container = dynamic_cast<rt::Container*>(keep.get())) {
            deleteChildren(*container);
        } else if (auto* picture = dynamic_cast<rt::PictureNode*>(keep.get())) {
            picture->freePicture();
        } else {
            keep->removeFromParent();
            return;
        }
        if (parentDelete && keep->parent()) keep->removeFromParent();
    } catch (...) {
        // A failed teardown leaves this object as it stands; the caller's loop goes on.
    }
}

void McInBmpDisposer::deleteChildren(rt::Container& container) const {
    int position = 0;
    int steps = 0;
    while (container.numChildren() > position) {
        if (++steps > kMaxSteps) break;
        const auto child = container.getChildAt(position);
        if (!child) {
            ++position;
            continue;
        }
        // Detaches the child, so the next one moves up to this position.
        deleteDisplayObject(child, true);
    }
}

} // namespace game
