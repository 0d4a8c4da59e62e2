#include "game/shell/McInBmpDisposer.h"

#include <exception>
#include <string>
#include <vector>

#include "game/shell/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/PictureNode.h"

namespace game {
namespace {

std::string describe(const rt::Node& node) {
    return node.name().empty() ? std::string("an unnamed object") : "\"" + node.name() + "\"";
}

} // namespace

void McInBmpDisposer::deleteDisplayObject(const std::shared_ptr<rt::Node>& obj, bool parentDelete) const {
    if (!obj) return;
    // Held here: detaching may drop the last other owner while the teardown still runs.
    const std::shared_ptr<rt::Node> keep = obj;
    bool detach = parentDelete;
    try {
        detach = tearDown(*keep) ? parentDelete : true;
    } catch (const std::exception& e) {
        Log::logError("McInBmpDisposer", "deleteDisplayObject() @ " + describe(*keep) + ": " + e.what());
        detach = true; // a half-torn object never stays on the tree
    } catch (...) {
        Log::logError("McInBmpDisposer", "deleteDisplayObject() @ " + describe(*keep) + ": unknown error");
        detach = true;
    }
    if (detach && keep->parent()) keep->removeFromParent();
}

bool McInBmpDisposer::tearDown(rt::Node& node) const {
    if (auto* clip = dynamic_cast<rt::Clip*>(&node)) {
        clip->stop();
        clip->cacheAsBitmap = false;
        deleteChildren(*clip);
    } else if (auto* container = dynamic_cast<rt::Container*>(&node)) {
        deleteChildren(*container);
    } else if (auto* picture = dynamic_cast<rt::PictureNode*>(&node)) {
        picture->freePicture();
    } else {
        return false;
    }
    return true;
}

void McInBmpDisposer::deleteChildren(rt::Container& container) const {
    // A copy: each teardown detaches its child, and a failed one must not stop the walk.
    const std::vector<std::shared_ptr<rt::Node>> children = container.children();
    for (const auto& child : children) {
        if (child) deleteDisplayObject(child, true);
    }
}

} // namespace game
