// The renderer's options against its plain path (one band, no culling, no text pictures, no
// damage), frame by frame over the animated busy floor: bands and culling draw the same bytes,
// text pictures too where text stands on whole pixels, damage draws the same bytes as a full
// redraw, and text pictures at fractional places stay within the reference images' tolerance.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Renderer.h"
#include "support/BusyScene.h"
#include "support/RuntimeFixture.h"
#include "tests/runtime/render/RenderTestSupport.h"

namespace rt::test {
namespace {

// The reference images' tolerance: a pixel differs when a channel is off by more than 48, and
// at most half a percent of the pixels may.
constexpr int kChannelTolerance = 48;
constexpr double kMaxDifferent = 0.005;

RenderOptions plain() { return {.bands = 1, .cull = false, .cacheText = false, .damage = false}; }

struct Frame {
    std::vector<std::uint32_t> pixels;
    int width, height;
};

// The first pixel where two frames differ, as text; empty when they are equal.
std::string firstDifference(const Frame& a, const Frame& b) {
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] != b.pixels[i]) {
            return "at (" + std::to_string(i % std::size_t(a.width)) + "," + std::to_string(i / std::size_t(a.width)) +
                   "): " + std::to_string(a.pixels[i]) + " against " + std::to_string(b.pixels[i]);
        }
    }
    return {};
}

int differentPixels(const Frame& a, const Frame& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) n += !near(a.pixels[i], b.pixels[i], kChannelTolerance);
    return n;
}

class PipelineTest : public RuntimeFixture {
protected:
    PipelineTest() {
        installPangoText(rt());
        scene = std::make_unique<BusyScene>(rt());
    }

    Frame shot(Renderer& renderer) {
        auto pic = Picture::create(Stage::kWidth, Stage::kHeight, false);
        renderer.renderStage(stage(), *pic);
        return {{pic->data(), pic->data() + std::size_t(pic->width()) * pic->height()}, pic->width(), pic->height()};
    }

    std::unique_ptr<BusyScene> scene;
};

TEST_F(PipelineTest, EveryOptionDrawsThePlainPathsBytesOverTwoHundredFrames) {
    Renderer reference(plain());
    Renderer oneBand({.bands = 1, .cull = true, .cacheText = true});
    Renderer bands({.bands = 4, .cull = true, .cacheText = true});
    std::size_t culledOps = 0, plainOps = 0;
    for (int frame = 0; frame < 200; ++frame) {
        scene->advance();
        const Frame expected = shot(reference), single = shot(oneBand), banded = shot(bands);
        ASSERT_EQ(firstDifference(single, expected), "") << "one band, frame " << frame;
        ASSERT_EQ(firstDifference(banded, single), "") << "four bands, frame " << frame;
        plainOps += reference.frameStats().operations;
        culledOps += bands.frameStats().operations;
    }
    EXPECT_EQ(bands.frameStats().bands, 4);
    EXPECT_LT(culledOps, plainOps); // the masked lists and the guests at the edges lose leaves
    // The fields are drawn once and reused: the typewriter and the counters redraw theirs.
    EXPECT_LT(bands.cacheStats().textPictureBuilds, 200u * 4);
}

TEST_F(PipelineTest, DamageRedrawsOnlyWhatChangedAndMatchesAFullRedraw) {
    constexpr int kW = 800, kH = 1280;
    const double scale = kH / double(Stage::kHeight);
    const Matrix fit{scale, 0, 0, scale, (kW - Stage::kWidth * scale) / 2, 0};
    // Snapped or not, the frames drawn over the last are a full redraw's bytes; snapped, they stay
    // within the tolerance of the exact places.
    for (const bool snap : {false, true}) {
        SCOPED_TRACE(snap ? "snapped" : "exact");
        Renderer full({.bands = 4, .cull = true, .cacheText = true, .damage = false, .snapTurned = snap});
        Renderer damaged({.bands = 4, .cull = true, .cacheText = true, .damage = true, .snapTurned = snap});
        Renderer reference(plain());
        // Nothing left out: what opaque device pictures hide is drawn beneath them.
        Renderer unculled({.bands = 1, .cull = false, .cacheText = true, .damage = false, .snapTurned = snap});
        Frame kept{std::vector<std::uint32_t>(std::size_t(kW) * kH, 0), kW, kH};
        Frame whole = kept, direct = kept, everything = kept;
        double drawn = 0;
        for (int frame = 0; frame < 60; ++frame) {
            scene->advance();
            damaged.renderStageTo(stage(), kept.pixels.data(), kW, kH, kW * 4, fit, frame > 0);
            full.renderStageTo(stage(), whole.pixels.data(), kW, kH, kW * 4, fit, frame > 0);
            ASSERT_EQ(firstDifference(kept, whole), "") << "frame " << frame;
            unculled.renderStageTo(stage(), everything.pixels.data(), kW, kH, kW * 4, fit);
            ASSERT_EQ(firstDifference(everything, whole), "") << "unculled, frame " << frame;
            for (const Rect& r : damaged.frameStats().drawn) drawn += r.width * r.height;
            // Text pictures stand on whole pixels where the scaled field does not.
            reference.renderStageTo(stage(), direct.pixels.data(), kW, kH, kW * 4, fit);
            EXPECT_LE(differentPixels(whole, direct), kMaxDifferent * kW * kH) << "frame " << frame;
        }
        EXPECT_LT(drawn, 60.0 * kW * kH); // some tiles were left as they were
        if (snap) {
            EXPECT_LT(full.cacheStats().devicePictureBuilds, reference.cacheStats().devicePictureBuilds / 2);
        }

        // A frame over pixels that do not hold the last one draws everything.
        std::fill(kept.pixels.begin(), kept.pixels.end(), 0u);
        damaged.renderStageTo(stage(), kept.pixels.data(), kW, kH, kW * 4, fit, false);
        full.renderStageTo(stage(), whole.pixels.data(), kW, kH, kW * 4, fit, true);
        EXPECT_EQ(firstDifference(kept, whole), "");
    }
}

TEST_F(PipelineTest, DamageSeesEveryKindOfChange) {
    // A quiet stage: each change below must show in a frame drawn over the last one.
    stage().removeChildren();
    auto holder = make<Container>();
    stage().addChild(holder);
    auto pic = Picture::create(20, 20, false, 0xFF2040C0);
    auto a = holder->addChild(std::make_shared<PictureNode>(pic));
    auto b = holder->addChild(filledRect({0, 0, 30, 30}, 0xC02020));
    b->setPosition(10, 10);
    auto masked = std::static_pointer_cast<Container>(holder->addChild(make<Container>()));
    masked->addChild(filledRect({0, 0, 200, 200}, 0x20C020))->setPosition(100, 0);
    auto mask = filledRect({100, 0, 50, 50}, 0);
    masked->setMask(mask);
    // Half inside the mask's square once moved into its container.
    auto straddling = holder->addChild(std::make_shared<PictureNode>(pic));
    straddling->setPosition(120, 40);
    auto label = make<TextField>();
    label->setDefaultStyle(TextStyle{.size = 20});
    label->setBoxSize(200, 30);
    label->setPosition(0, 300);
    label->setText("いらっしゃいませ");
    holder->addChild(label);

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"move", [&] { a->setX(5); }},
        {"order", [&] { holder->swapChildren(a.get(), b.get()); }},
        {"pixels", [&] { pic->setPixel32(3, 3, 0xFFFFFFFF); }},
        {"alpha", [&] { b->setAlpha(0.5); }},
        {"hide", [&] { b->setVisible(false); }},
        {"mask", [&] { mask->setX(20); }},
        {"into a clip", [&] { masked->addChild(straddling); }},
        {"text", [&] { label->setText("ありがとう"); }},
        {"colour", [&] { stage().setBackgroundColor(0x102030); }},
        {"remove", [&] { holder->removeChild(masked); }},
    };
    constexpr int kW = 320, kH = 560;
    const Matrix fit{0.5, 0, 0, 0.5, 0, 0};
    Renderer damaged({.bands = 2, .cull = true, .cacheText = true, .damage = true});
    Renderer full(plain());
    Frame kept{std::vector<std::uint32_t>(std::size_t(kW) * kH, 0), kW, kH}, whole = kept;
    damaged.renderStageTo(stage(), kept.pixels.data(), kW, kH, kW * 4, fit, false);
    for (const auto& [name, change] : changes) {
        change();
        damaged.renderStageTo(stage(), kept.pixels.data(), kW, kH, kW * 4, fit, true);
        EXPECT_FALSE(damaged.frameStats().drawn.empty()) << name;
        full.renderStageTo(stage(), whole.pixels.data(), kW, kH, kW * 4, fit);
        EXPECT_EQ(firstDifference(kept, whole), "") << name;
    }
    // Nothing changed: nothing is drawn.
    damaged.renderStageTo(stage(), kept.pixels.data(), kW, kH, kW * 4, fit, true);
    EXPECT_TRUE(damaged.frameStats().drawn.empty());
}

TEST_F(PipelineTest, AChangeUnderAFullStageVeilRedrawsOnlyAroundIt) {
    stage().removeChildren();
    auto walker = stage().addChild(filledRect({0, 0, 40, 40}, 0xC02020));
    walker->setPosition(100, 100);
    auto veil = stage().addChild(filledRect({0, 0, double(Stage::kWidth), double(Stage::kHeight)}, 0x000000));
    veil->setAlpha(0.5);
    constexpr int kW = 640, kH = 1120;
    Renderer damaged({.bands = 2, .cull = true, .cacheText = true, .damage = true});
    Renderer full(plain());
    Frame kept{std::vector<std::uint32_t>(std::size_t(kW) * kH, 0), kW, kH}, whole = kept;
    damaged.renderStageTo(stage(), kept.pixels.data(), kW, kH, kW * 4, Matrix::identity(), false);
    for (int step = 1; step <= 3; ++step) {
        walker->setX(100 + step * 7);
        damaged.renderStageTo(stage(), kept.pixels.data(), kW, kH, kW * 4, Matrix::identity(), true);
        full.renderStageTo(stage(), whole.pixels.data(), kW, kH, kW * 4, Matrix::identity());
        ASSERT_EQ(firstDifference(kept, whole), "") << "step " << step;
        double drawn = 0;
        for (const Rect& r : damaged.frameStats().drawn) drawn += r.width * r.height;
        EXPECT_LE(drawn, 4.0 * 64 * 64) << "step " << step; // the old and the new place, in whole tiles
    }
}

TEST_F(PipelineTest, CullingLeavesOutWhatIsOffTheTargetOrOutsideItsMask) {
    stage().removeChildren();
    auto inside = filledRect({0, 0, 10, 10}, 0xFF0000);
    auto outside = filledRect({0, 0, 10, 10}, 0x00FF00);
    outside->setPosition(-50, 2000);
    auto masked = make<Container>();
    masked->addChild(filledRect({300, 300, 10, 10}, 0x0000FF));
    masked->setMask(filledRect({0, 0, 100, 100}, 0));
    for (const auto& n : {std::shared_ptr<Node>(inside), std::shared_ptr<Node>(outside), std::shared_ptr<Node>(masked)})
        stage().addChild(n);
    Renderer culled;
    Renderer everything(plain());
    const Frame a = shot(culled), b = shot(everything);
    EXPECT_EQ(firstDifference(a, b), "");
    EXPECT_EQ(culled.frameStats().operations, 2u); // the background and the red square
    EXPECT_EQ(everything.frameStats().operations, 6u); // and the green one, the blue one in its clip
}

} // namespace
} // namespace rt::test
