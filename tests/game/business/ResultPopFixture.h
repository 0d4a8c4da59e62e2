#pragma once
// The day's result pop-up on the main scene's root, over the shipped data: the tutorial done,
// a day of 4995 guests, and every draw scripted.
#include <initializer_list>
#include <memory>
#include <utility>

#include "game/business/MainResultPop.h"
#include "tests/game/mainscene/MainSceneFixture.h"
#include "tests/support/NodePath.h"
#include "tests/support/ScriptedDraws.h"

namespace game::test {

class ResultPopFixture : public MainSceneFixture {
protected:
    ResultPopFixture() {
        auto d = std::make_unique<rt::test::ScriptedDraws>();
        draws = d.get();
        rt().setRandom(std::move(d));
        save().setMainTutorialFlg(0);
        pro().guestMax = 4995;
        pop = rt::make<MainResultPop>();
        root->addChild(pop);
    }
    ~ResultPopFixture() override {
        if (pop) pop->removeFromParent();
    }

    // The node at `path` below the dialog; null where a name is missing.
    std::shared_ptr<rt::Node> at(std::initializer_list<const char*> path) {
        return ::test::nodeAt(pop->child<rt::Container>("mc_dialog"), path);
    }

    rt::test::ScriptedDraws* draws = nullptr;
    std::shared_ptr<MainResultPop> pop;
};

} // namespace game::test
