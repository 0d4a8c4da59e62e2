#pragma once
// The hunt's pop-ups under the real root, the shipped data files and the whole game library,
// each made by hand and put on the stage above the title.
#include <algorithm>
#include <memory>
#include <string>

#include "game/services/MyAnalytics.h"
#include "game/shell/MainShori.h"
#include "runtime/display/Stage.h"
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {

class BattleFixture : public MainSceneFixture {
protected:
    // Taps a button of the pop-up, then lets the pop-up take the press as its owner would.
    template <class T>
    void tapAndStep(T& pop, const std::shared_ptr<rt::Node>& button) {
        tap(button);
        pop.play_loop();
    }
    int eventsNamed(const std::string& name) const {
        const auto queued = root->mainShori->analytics->sentAndWaiting();
        return static_cast<int>(std::count(queued.begin(), queued.end(), name));
    }
    bool anyMissingChild() const {
        return logged("no child \"") || logged("child of another kind") || logged("fewer than");
    }
};

} // namespace game::test
