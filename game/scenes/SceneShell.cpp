#include "game/scenes/SceneShell.h"

#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "runtime/Runtime.h"

namespace game {

SceneShell::~SceneShell() { unhookLoop(); }

void SceneShell::hookLoop() {
    if (loopListener_ != 0) return;
    loopListener_ = rt::Runtime::current().ticker().addTickListener(weak_from_this(), [this] { play_loop(); });
}

void SceneShell::unhookLoop() {
    if (loopListener_ == 0) return;
    if (auto* runtime = rt::Runtime::currentOrNull()) runtime->ticker().removeTickListener(loopListener_);
    loopListener_ = 0;
}

void SceneShell::dropClicks() {
    if (Main* m = Main::getInstance(); m && m->myClickManager) m->myClickManager->removeEventListenerAll(self());
}

void SceneShell::stopAll() {
    const auto stopTree = [](const auto& recurse, rt::Container& node) -> void {
        if (auto* clip = dynamic_cast<rt::Clip*>(&node)) clip->stop();
        for (const auto& child : node.children()) {
            if (auto* c = dynamic_cast<rt::Container*>(child.get())) recurse(recurse, *c);
        }
    };
    stopTree(stopTree, *this);
    removeChildren();
}

} // namespace game
