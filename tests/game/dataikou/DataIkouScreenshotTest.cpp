// The six looks of the pop-up, rendered headless and compared with the reviewed pictures in
// tests/data/game/dataikou (VANTORO_UPDATE_SCREENSHOTS=1 writes them afresh for review).
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/display/Picture.h"
#include "runtime/render/Screenshot.h"
#include "tests/game/dataikou/DataIkouFixture.h"

namespace game::test {
namespace {

// Pixels whose channels differ by more than this count as different; at most kMaxDifferent of
// them may differ (font rendering moves a few edge pixels between machines).
constexpr int kChannelTolerance = 48;
constexpr double kMaxDifferent = 0.005;

int channelDifference(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        worst = std::max(worst, d < 0 ? -d : d);
    }
    return worst;
}

class DataIkouScreenshotTest : public DataIkouFixture {
protected:
    // The pop-up over a plain grey ground in place of the scene, so the scene beneath can change
    // without touching these pictures (and the indicator's dimming shows).
    void shoot(const std::string& name) {
        for (int i = 0; i < root->numChildren(); ++i) {
            const auto child = root->getChildAt(i);
            if (child != mc() && child != ground) child->setVisible(false);
        }
        if (!ground) {
            ground = rt::make<rt::Clip>();
            ground->graphics().beginFill(0xB8C4D0);
            ground->graphics().drawRect(0, 0, 640, 1120);
            ground->graphics().endFill();
            root->addChildAt(ground, 0);
        }
        const auto shot = rt::screenshot(stage());
        ASSERT_TRUE(shot);
        const auto reference = repoRoot() / "tests/data/game/dataikou" / (name + ".png");
        if (std::getenv("VANTORO_UPDATE_SCREENSHOTS")) {
            ASSERT_TRUE(shot->savePng(reference.string()));
            return;
        }
        const auto expected = rt::Picture::loadPng(reference.string());
        ASSERT_TRUE(expected) << "no reviewed picture " << reference;
        ASSERT_EQ(expected->width(), shot->width());
        ASSERT_EQ(expected->height(), shot->height());
        int different = 0;
        for (int y = 0; y < shot->height(); ++y) {
            for (int x = 0; x < shot->width(); ++x) {
                different += channelDifference(shot->getPixel32(x, y), expected->getPixel32(x, y)) > kChannelTolerance;
            }
        }
        EXPECT_LE(different, kMaxDifferent * shot->width() * shot->height()) << name << " looks different";
    }

    std::shared_ptr<rt::Clip> ground;
};

TEST_F(DataIkouScreenshotTest, SixPanels) {
    DataIkouPop::show();
    shoot("first");

    press({"top_in", "okuruBtn"});
    press({"sousin_in", "sendBtn"});
    ASSERT_EQ(shownParts(), (std::vector<std::string>{"sousin_in", "tushinchu"}));
    shoot("indicator-over-send");
    transfer->answerSend(0);
    ASSERT_TRUE(visible({"sousin_in", "ng_mc"}));
    shoot("send-failed");

    press({"sousin_in", "sendBtn"});
    transfer->answerSend(1, "Q7x9K2mP", "z8Y1", "Q7x9K2mP", "z8Y1");
    ASSERT_EQ(shownParts(), std::vector<std::string>{"sousin2_in"});
    ASSERT_EQ(field({"sousin2_in", "send_ok_mc", "savekey_txt"})->text(), "Q7x9K2mP");
    shoot("issued");

    press({"sousin2_in", "canBtn"});
    transfer->answerCancel(1);
    press({"sousin_in", "closeBtn"});
    DataIkouPop::show();
    press({"top_in", "torikomuBtn"});
    type({"jusin_in", "input_mc", "savekey_txt"}, "Q7x9K2mP");
    type({"jusin_in", "input_mc", "rand_id_txt"}, "z8Y1");
    press({"jusin_in", "jusinBtn"});
    transfer->answerImport(0);
    field({"jusin_in", "input_mc", "savekey_txt"})->setText("Q7x9K2");
    field({"jusin_in", "input_mc", "rand_id_txt"})->setText("z8");
    press({"jusin_in", "jusinBtn"});
    ASSERT_TRUE(visible({"jusin_in", "ng_mc"}) && visible({"jusin_in", "ng_mc2"}) && visible({"jusin_in", "ng_mc3"}));
    shoot("import-marks");

    field({"jusin_in", "input_mc", "savekey_txt"})->setText("Q7x9K2mP");
    field({"jusin_in", "input_mc", "rand_id_txt"})->setText("z8Y1");
    press({"jusin_in", "jusinBtn"});
    transfer->answerImport(1);
    ASSERT_EQ(shownParts(), std::vector<std::string>{"jusin2_in"});
    shoot("import-done");
}

} // namespace
} // namespace game::test
