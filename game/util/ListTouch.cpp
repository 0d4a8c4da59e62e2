/*
 * Keeps the place and time of the latest press and release, which wasTap() hands to the shared tap
 * rule.
 */
#include "game/util/ListTouch.h"

#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/util/MyScroll.h"
#include "game/util/Utility.h"
#include "runtime/Runtime.h"

namespace game {

namespace {
double appMs() { return rt::Runtime::currentOrNull() ? rt::Runtime::current().clock().nowMs() : 0; }
} // namespace

// The callbacks hold a bare this, so each first checks the weak flag, which expires with the
// owner's ListTouch; without that check a late click would write into a destroyed object.
void ListTouch::listen(const std::shared_ptr<rt::Node>& target) {
    Main* m = Main::getInstance();
    if (!m || !m->myClickManager || !target) return;
    std::weak_ptr<bool> alive = alive_;
    m->myClickManager->addEventListenerDownUp(
        target,
        [this, alive](rt::Event& e) {
            if (alive.expired()) return;
            down_ = e.stagePos;
            downMs_ = appMs();
        },
        [this, alive](rt::Event& e) {
            if (alive.expired()) return;
            up_ = e.stagePos;
            upMs_ = appMs();
        });
    m->myClickManager->setDownMeido(target, 0);
}

// A null scroller counts as standing still.
bool ListTouch::wasTap(const MyScroll* scroller) const {
    return Utility::isListTap(scroller && scroller->isMoving(), down_, up_, downMs_, upMs_);
}

void ListTouch::clear() {
    down_ = up_ = {};
    downMs_ = upMs_ = 0;
}

} // namespace game
