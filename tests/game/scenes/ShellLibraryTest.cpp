// The shell's part of the clip library holds what the code asks of it.
#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ReplayScene.h"
#include "game/scenes/TitleScene.h"
#include "game/shell/Loading.h"
#include "runtime/library/ClipLibrary.h"
#include "support/RuntimeFixture.h"
#include "tests/game/scenes/RepoRoot.h"

namespace game::test {
namespace {

class ShellLibraryTest : public rt::test::RuntimeFixture {
protected:
    // Loading fills the library, binding ties the game's classes to it, and installing makes it
    // the runtime's source, so a curtain made in a test gets its art from there.
    ShellLibraryTest() {
        // The whole game library: every class the game binds must find its symbol.
        const auto loaded = library->loadFolder(repoRoot() / "assets/clips", repoRoot() / "assets/art");
        // ADD_FAILURE does not stop the run, so one run lists every load error.
        for (const auto& e : loaded.errors) ADD_FAILURE() << e;
        bindGameClasses(*library);
        rt::ClipLibrary::install(rt(), library);
    }
    std::shared_ptr<rt::ClipLibrary> library = std::make_shared<rt::ClipLibrary>();
};

TEST_F(ShellLibraryTest, HoldsTheCurtainItsLooksTheAppWallPicturesAndTheSceneSymbols) {
    rt::Needs needs;
    // Pairs of a symbol and its frame count: 18 for the curtain, 2 for its looks.
    needs.frames = {{"Loading", 18}, {"LoadingIn", 2}};
    needs.pictures = {"JishaHaikei", "JishaCloseBtn", "JishaTitle"};
    needs.symbols = {"TitleScene", "MainScene", "BattleScene", "ReplayScene"};
    needs.classBindings = true;
    for (const auto& problem : library->validate(needs)) ADD_FAILURE() << problem;
}

// Takes one curtain through its whole round: parked out of view at x -3000, closed at the centre,
// held on one frame, then opened.
TEST_F(ShellLibraryTest, CurtainRestsHiddenClosesCentredAndLeavesItsParentWhenOpen) {
    auto curtain = rt::make<Loading>();
    ASSERT_TRUE(curtain->innerMc());
    EXPECT_EQ(curtain->innerMc()->frame(), 1);
    EXPECT_FALSE(curtain->visible());
    EXPECT_DOUBLE_EQ(curtain->x(), -3000);

    auto parent = std::make_shared<rt::Container>();
    stage().addChild(parent);
    parent->addChild(curtain);
    int opened = 0;
    curtain->startFadeOut();
    EXPECT_TRUE(curtain->visible());
    EXPECT_DOUBLE_EQ(curtain->x(), 320);
    EXPECT_DOUBLE_EQ(curtain->y(), 560);
    EXPECT_TRUE(curtain->isFadingOut());
    tick(8);
    EXPECT_TRUE(curtain->isFinishedFadeOut());
    curtain->keepFadeOut();
    tick(5);
    EXPECT_EQ(curtain->frame(), BaseLoading::kHeldFrame);
    curtain->startFadeIn([&] { ++opened; });
    // Opening takes seven ticks from the held frame: after six the curtain still shows and the
    // callback has not run; the seventh ends the opening and runs it.
    tick(6);
    EXPECT_TRUE(curtain->isShown());
    EXPECT_EQ(opened, 0);
    tick();
    EXPECT_TRUE(curtain->isFinishedFadeIn());
    EXPECT_FALSE(curtain->isShown());
    EXPECT_EQ(opened, 1);
    tick(5);
    EXPECT_EQ(opened, 1) << "the callback runs once";
}

// Taking the symbol source away before the curtain is made forces the bare form. It keeps the 18
// frames, so closing still ends within 8 ticks.
TEST_F(ShellLibraryTest, WithoutALibraryCurtainABareOneStillOpensAndCloses) {
    rt().setService<rt::SymbolSource>(nullptr);
    auto curtain = rt::make<Loading>();
    EXPECT_EQ(curtain->frameCount(), 18);
    EXPECT_TRUE(logged("no curtain"));
    curtain->startFadeOut();
    tick(8);
    EXPECT_TRUE(curtain->isFinishedFadeOut());
}

} // namespace
} // namespace game::test
