#pragma once
// The main scene under the real root object, the shipped data files and the whole game library:
// entered from the title (or made by hand, for what must be set before its start), driven by
// ticks, its pop-ups' reports and presses on its buttons.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/GameClasses.h"
#include "game/data/BaseSharedObject.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/data/Value.h"
#include "game/floor/MainPop.h"
#include "game/hud/Footer.h"
#include "game/hud/Header.h"
#include "game/hud/HomeButtonAllMC.h"
#include "game/scenes/MainScene.h"
#include "game/shell/Loading.h"
#include "game/shell/SceneController.h"
#include "game/business/ConfirmWorkPop.h"
#include "game/story/ConversationWindow.h"
#include "game/book/DetailALLPop.h"
#include "game/book/IllustratedBookPop.h"
#include "game/book/IngredientDetailsPop.h"
#include "game/story/LogPop.h"
#include "game/business/MainResultPop.h"
#include "game/hud/MainUIPop.h"
#include "game/menu/MenuPop.h"
#include "game/book/NewFoodPop.h"
#include "game/facility/ReFacilityPop.h"
#include "game/facility/ShopUpdateAnimMC.h"
#include "game/services/ReviewPop.h"
#include "game/story/TalkStandingCharaPop.h"
#include "game/facility/UpdateCheckPop.h"
#include "game/facility/UpdateResultPop.h"
#include "game/facility/WorkSkipPop.h"
#include "game/story/MainCutInPop.h"
#include "game/util/Str.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/system/Numbers.h"
#include "support/PressNode.h"
#include "tests/game/scenes/RepoRoot.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::test {

class MainSceneFixture : public ShellFixture {
protected:
    MainSceneFixture() : MainSceneFixture([] {}) {}
    // `beforeStart` may replace data files in appDir before the root starts.
    // `debug`: started with the debug tools.
    explicit MainSceneFixture(const std::function<void()>& beforeStart, bool debug = false) {
        useShippedDataFiles(repoRoot() / "assets/textfile");
        beforeStart();
        installGameClips();
        startRoot(debug);
        EXPECT_TRUE(tickUntil([this] { return titleStarted(); }));
        EXPECT_TRUE(tickUntil([this] { return !controller().loading->isShown(); }, 200));
        save().TutorialEndDataLoad();
        // A new save's interruption time is 0, which would make the first entry pay an idle bonus.
        root->so->set("chudanTime", static_cast<double>(rt().clock().wallMs()));
        root->so->flush();
    }

    SceneController& controller() { return *root->sceneController; }
    SaveDataManager& save() { return *root->saveDataManager; }
    Pro& pro() { return *root->pro; }
    Tables& tables() { return *root->dataTable; }

    // Into the main scene through the controller, from the title (mode 1) or as if from the
    // battle scene (mode 0); ticks until it has started and the curtain is open.
    std::shared_ptr<MainScene> enter(std::int32_t mode = 1) {
        pro().setTitleSceneToMainScene(mode);
        controller().toScene<MainScene>();
        EXPECT_TRUE(tickUntil([this] { return controller().getStartClass() == SceneClass::of<MainScene>(); }, 200));
        EXPECT_TRUE(tickUntil([this] { return !controller().loading->isShown(); }, 200));
        scene = std::dynamic_pointer_cast<MainScene>(controller().getStartScene());
        EXPECT_TRUE(scene);
        return scene;
    }
    // A scene made and started by hand, over the title (which keeps running), for the choices
    // that must be made before its start.
    std::shared_ptr<MainScene> startByHand(std::int32_t mode, const std::function<void(MainScene&)>& before = {}) {
        pro().setTitleSceneToMainScene(mode);
        scene = rt::make<MainScene>();
        root->addChild(scene);
        if (before) before(*scene);
        scene->_start();
        return scene;
    }

    const MainScene::Parts& parts() { return scene->parts(); }
    // The label of the frame the header's shop status stands on.
    std::string shopStatus() {
        const auto status = std::dynamic_pointer_cast<rt::Clip>(scene->parts().headerMC->getChildByName("mc_shopStatus"));
        return status ? std::string(status->frameLabel()) : "";
    }
    MainPop& floor() { return *scene->parts().mainPop; }

    // Ticks until the scene is in `state` (at most `limit`); the ticks taken, or -1.
    int ticksUntilState(std::int32_t state, int limit = 400) {
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (scene->sceneStat() == state) return i;
        }
        return -1;
    }

    // The dish's ingredients found and the dish not yet announced: the next start counts it new.
    void dishWaitsToBeAnnounced(std::int32_t dish) {
        for (const auto& cell : Str::splitAndTrim(tables().getcookingItems(dish)))
            save().itemFlgFalse(rt::toInt32(Value(cell).toNumber()));
        Value flags = root->so->get("newFoodPopFlgDatas");
        flags.set(static_cast<std::size_t>(dish), Value(1));
        root->so->set("newFoodPopFlgDatas", flags);
        root->so->flush();
    }
    // Every dish announced, so that no start finds one new.
    void nothingToAnnounce() {
        Value flags = root->so->get("newFoodPopFlgDatas");
        for (std::size_t i = 0; i < flags.size(); ++i) flags.set(i, Value(0));
        root->so->set("newFoodPopFlgDatas", flags);
        root->so->flush();
    }
    // Into the scene with no dish to announce, on until home has settled.
    void enterHome() {
        nothingToAnnounce();
        enter();
        ASSERT_GE(ticksUntilState(MainScene::STAT_MAIN), 0) << scene->sceneStat();
        tick(30);
    }
    // Home -> the preparation -> its start -> the opening cut-in -> business.
    void openShop() {
        parts().homeButtonAll->notifyParentWork = HomeButtonAllMC::BUTTON_WORK;
        tick();
        ASSERT_TRUE(parts().confirmWorkPop->isDisp());
        tick(20); // opened: a start comes only once its dialog takes presses
        parts().confirmWorkPop->notifyParentStart = 1;
        ASSERT_GT(ticksUntilState(MainScene::STAT_BUSINESS), 0);
    }
    // Business -> the door closed -> the closing cut-in -> the result.
    void closeShop() {
        floor().setNotifyParentBours(1);
        ASSERT_GT(ticksUntilState(MainScene::STAT_RESULT), 0);
        tick(20);
    }
    void toResult() {
        ASSERT_NO_FATAL_FAILURE(openShop());
        closeShop();
    }
    // Some of every ingredient in the saved stock, for the preparation's plan.
    void stockEverything(std::int32_t n) {
        for (std::int32_t item = 1; item <= Pro::ITEM_MAX; ++item) save().changedInventoryItem(item, n);
        save().battleDataSave();
    }
    // Away for three hours: an idle bonus is due at the next start from the title.
    void idleBonusDue() {
        root->so->set("chudanTime", static_cast<double>(rt().clock().wallMs()) - SaveDataManager::CHUDAN_TIME_MAX);
        root->so->flush();
    }

    // Presses and releases a button (any node) in the middle of its bounds.
    void tap(const std::shared_ptr<rt::Node>& button) {
        ASSERT_NO_FATAL_FAILURE(rt::test::tapMiddle(input, stage(), button, [this] { tick(); }));
        tick(3); // the click manager hands the release over on a 1 ms timer, the owner reads it next
    }

    bool playedSound(const std::string& sound) const {
        for (const auto& c : audio->callsOf(rt::AudioCall::Kind::Play)) {
            if (c.sound == sound) return true;
        }
        return false;
    }
    int adCalls(std::string_view name) const { return ads->countOf(name); }

    rt::InputDispatcher input{stage()};
    std::shared_ptr<MainScene> scene;
};

} // namespace game::test
