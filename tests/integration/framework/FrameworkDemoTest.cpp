// The headless demo of the interface framework over the test clip library: a pop-up opening and
// closing, a typewriter line laid out by Pango, a list dragged by pointer events and a tween,
// one after another on one stage. Each step is checked on the display tree and shot as a PNG
// (into $VANTORO_DEMO_OUT, else a folder of the run's own, removed after it) for a person to look
// at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../../game/popup/FrameworkClips.h"
#include "../../game/shell/ShellFixture.h"
#include "game/util/AnimHelperManager.h"
#include "game/util/MyScroll.h"
#include "game/util/TextWrite.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Screenshot.h"
#include "support/UniqueTempDir.h"

namespace game::test {
namespace {

class FrameworkDemo : public ShellFixture {
protected:
    FrameworkDemo() {
        startRoot();
        library = installFrameworkClips(rt());
        rt::installPangoText(rt());
        layer = rt::make<rt::Container>();
        stage().addChild(layer);
        // A light ground, so the shade of the pop-up and black text show in the shots.
        backdrop = rt::make<rt::Container>();
        backdrop->graphics().beginFill(0xE8E4DC);
        backdrop->graphics().drawRect(0, 0, 640, 1120);
        backdrop->graphics().endFill();
        layer->addChild(backdrop);
    }
    ~FrameworkDemo() override { layer->removeFromParent(); }

    void step(double ms = 1000.0 / 24) {
        rt().virtualClock().advance(ms);
        rt().ticker().tick();
    }
    void shoot(const std::string& name) {
        const auto picture = rt::screenshot(stage());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), 640);
        EXPECT_EQ(picture->height(), 1120);
        const auto file = shots / (name + ".png");
        EXPECT_TRUE(picture->savePng(file.string())) << file;
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    }
    template <class T>
    std::shared_ptr<T> instance(const char* symbol) {
        auto node = std::dynamic_pointer_cast<T>(library->createInstance(symbol));
        EXPECT_NE(node, nullptr) << symbol;
        return node;
    }

    std::shared_ptr<rt::ClipLibrary> library;
    std::shared_ptr<rt::Container> layer, backdrop;
    ::test::ShotsDir shotsDir{"vantoro-framework-demo"};
    std::filesystem::path shots = shotsDir.path();
    rt::InputDispatcher input{stage()};
};

TEST_F(FrameworkDemo, PopUpTypewriterScrolledListAndTween) {
    // 1. The pop-up: opens over eleven frames, closes by its button over seven.
    auto pop = makePop(kPop1118);
    layer->addChild(pop);
    int closed = 0;
    pop->setCallBackFunction([&] { ++closed; });
    pop->popOpen();
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(pop->frame(), 7);
    EXPECT_GT(pop->dialogMC->scaleX(), 0.5);
    EXPECT_LT(pop->dialogMC->scaleX(), 1);
    shoot("1-pop-opening");
    while (pop->isPlaying()) step();
    ASSERT_EQ(pop->frame(), 11);
    EXPECT_TRUE(pop->visible());
    EXPECT_DOUBLE_EQ(pop->dialogMC->scaleX(), 1);
    EXPECT_DOUBLE_EQ(pop->dialogMC->alpha(), 1);
    EXPECT_TRUE(pop->dialogMC->inputEnabled());
    shoot("2-pop-open");
    step(300);
    const rt::Vec2 close = pop->closeButton->localToGlobal({0, 0});
    EXPECT_NEAR(close.x, 490, 1e-9);
    EXPECT_NEAR(close.y, 440, 1e-9);
    input.pointerDown(close);
    input.pointerUp(close);
    step(1);
    pop->play_loop();
    EXPECT_EQ(pop->frameLabel(), "POP_CLOSE");
    for (int i = 0; i < 6; ++i) step();
    EXPECT_EQ(pop->stat(), 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(pop->visible());
    pop->remove();
    EXPECT_EQ(layer->numChildren(), 1) << "only the ground is left";

    // 2. The typewriter: a line with a coloured phrase into a field without SIZE, beside a
    // field whose markup gives its size.
    auto titleField = rt::make<rt::TextField>();
    titleField->setBoxSize(560, 60);
    titleField->setPosition(40, 60);
    rt::TextStyle titleStyle;
    titleStyle.size = 36;
    titleField->setDefaultStyle(titleStyle);
    titleField->setMarkup("<FONT COLOR=\"#884400\">本日のお客様</FONT>");
    layer->addChild(titleField);
    auto field = rt::make<rt::TextField>();
    field->setBoxSize(560, 160);
    field->setPosition(40, 140);
    rt::TextStyle style;
    style.size = 28;
    field->setDefaultStyle(style);
    field->setWordWrap(true);
    layer->addChild(field);
    const TextWrite sized(titleField);
    EXPECT_EQ(sized.getDefFontSize(), 36);
    TextWrite writer(field);
    EXPECT_EQ(writer.getDefFontSize(), 28);
    writer.setWriteSpeed(1);
    writer.clearText();
    writer.setColor("ドラゴン", "#FF0000");
    const std::string line = "伝説のドラゴンが店にやってきた！料理を出してもてなそう。";
    writer.addText(line);
    writer.writeStart();
    for (int i = 0; i < 6; ++i) writer.writeLoop();
    EXPECT_LT(field->text().size(), line.size()) << "typed at once";
    int guard = 0;
    while (writer.writeLoop() != TextWrite::PROCESS_OUTPUT_END && ++guard < 500) {
    }
    ASSERT_LT(guard, 500);
    std::string typed = field->text();
    std::erase(typed, '\r');
    EXPECT_EQ(typed, line);
    EXPECT_GE(field->numLines(), 2) << "the line was not wrapped";
    EXPECT_NE(field->markup().find("<FONT COLOR=\"#ff0000\">ドラゴン</FONT>"), std::string::npos) << field->markup();
    shoot("3-typewriter");

    // 3. The list: twelve rows behind a 400 px mask, with its scroll track, dragged up and flung.
    auto list = instance<rt::Container>("FwList");
    ASSERT_NE(list, nullptr);
    list->setPosition(40, 340);
    layer->addChild(list);
    const auto content = list->child<rt::Container>("mc_list");
    const auto mask = list->child<rt::Node>("mc_mask");
    ASSERT_TRUE(content && mask);
    content->setMask(mask);
    auto track = instance<rt::Container>("FwScrollTrack");
    track->setPosition(620, 340);
    layer->addChild(track);
    auto scroll = MyScroll::create(content);
    scroll->toUseDepthMeter(track->child<rt::Container>("bar"), track->child<rt::Container>("area"),
                            track->child<rt::Container>("btn_up"), track->child<rt::Container>("btn_down"));
    scroll->_start();
    EXPECT_DOUBLE_EQ(scroll->distance(), 11 * 90 + 82 - 400) << "rows of 80 px and their 2 px outline";
    const double barTop = track->child<rt::Node>("bar")->y();
    input.pointerMove({320, 700});
    input.pointerDown({320, 700});
    for (int i = 1; i <= 8; ++i) {
        input.pointerMove({320, 700 - 30.0 * i});
        step();
        scroll->play_loop();
    }
    input.pointerUp({320, 460});
    for (int i = 0; i < 60 && (scroll->isMoving() || i < 2); ++i) {
        step();
        scroll->play_loop();
    }
    EXPECT_LT(content->y(), -240) << "the drag did not move the list";
    EXPECT_GE(content->y(), scroll->minY() - 1e-9);
    EXPECT_GT(track->child<rt::Node>("bar")->y(), barTop) << "the thumb stayed put";
    EXPECT_FALSE(content->child<rt::Node>("row0")->visible()) << "a row far above the view was still shown";
    EXPECT_TRUE(content->child<rt::Node>("row6")->visible());
    shoot("4-scrolled-list");
    scroll->_remove();
    list->removeFromParent();
    track->removeFromParent();
    titleField->removeFromParent();
    field->removeFromParent();

    // 4. The tween: a cached coin eases to the lower right while a gem fades out.
    auto coin = std::make_shared<rt::PictureNode>(library->createPicture("fw_coin"));
    auto gem = std::make_shared<rt::PictureNode>(library->createPicture("fw_gem"));
    ASSERT_NE(coin->picture(), nullptr);
    coin->setPosition(40, 200);
    gem->setPosition(300, 600);
    layer->addChild(coin);
    layer->addChild(gem);
    AnimHelperManager tweens;
    tweens.setMoveEasing(coin, 500, 900, 0.8);
    tweens.setAlphaEasing(gem, 0, 0.8);
    double lastX = coin->x();
    for (int i = 0; i < 3; ++i) {
        step();
        tweens.play_loop();
        EXPECT_GT(coin->x(), lastX);
        lastX = coin->x();
    }
    EXPECT_LT(coin->x(), 500);
    EXPECT_GT(gem->alpha(), 0);
    EXPECT_LT(gem->alpha(), 1);
    shoot("5-tween");
    for (int i = 0; i < 200 && tweens.isMove(); ++i) {
        step();
        tweens.play_loop();
    }
    EXPECT_FALSE(tweens.isMove());
    EXPECT_DOUBLE_EQ(coin->x(), 500);
    EXPECT_DOUBLE_EQ(coin->y(), 900);
    EXPECT_DOUBLE_EQ(gem->alpha(), 0);
    tweens.remove();
}

// What the framework's other tests take from the library: the building's floors one page apart,
// the list's mask and rows, and pictures shared by name.
TEST_F(FrameworkDemo, TheLibraryHoldsTheBuildingTheListAndSharedPictures) {
    auto building = instance<rt::Container>("FwBuilding");
    ASSERT_NE(building, nullptr);
    for (int f = 0; f < 5; ++f) {
        const auto floor = building->child<rt::Node>("floor" + std::to_string(f));
        ASSERT_NE(floor, nullptr) << f;
        EXPECT_DOUBLE_EQ(floor->y(), (f - 1) * 1420.0) << f;
    }
    auto list = instance<rt::Container>("FwList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->child<rt::Container>("mc_list")->numChildren(), 12);
    EXPECT_NE(list->child<rt::Node>("mc_mask"), nullptr);
    for (const char* name : {"fw_coin", "fw_gem", "fw_banner"}) {
        const auto picture = library->createPicture(name);
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_EQ(library->createPicture(name), picture) << name;
    }
}

} // namespace
} // namespace game::test
