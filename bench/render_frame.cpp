// Render time of one busy 640x1120 frame against a plain full-frame Cairo fill.
#include <benchmark/benchmark.h>
#include <cairo/cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace {

// A sprite-like picture: an opaque disc with a soft edge on a transparent square.
std::shared_ptr<rt::Picture> sprite(int side, std::uint32_t rgb) {
    auto pic = rt::Picture::create(side, side, true, 0);
    const double r = side / 2.0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Measured from the pixel's centre, hence the 0.5, so the disc is symmetric. With side
            // 64, r is 32; pixel (0, 32) has d of about 31.50, so a is about 0.496 and its alpha
            // byte 126.
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
            const double a = std::clamp(r - d, 0.0, 1.0);
            // The colour goes in at full strength whatever the alpha. rgb must stay within 24
            // bits, or the OR would change the alpha byte.
            pic->setPixel32(x, y, (std::uint32_t(a * 255) << 24) | rgb);
        }
    }
    return pic;
}

// The scene is built once, in the constructor, and nothing in it moves afterwards, so every render
// of it draws the same content. All groups go into one layer.
struct BusyFrame {
    rt::Runtime runtime;

    BusyFrame() {
        rt::Stage& stage = runtime.stage();
        rt::RandomSource& random = runtime.random();
        // Each call takes the next number from the runtime's random source, so adding or removing
        // one shifts every position, angle and scale drawn after it, and timings before and after
        // no longer compare the same scene.
        auto at = [&](double span) { return random.next() * span; };
        auto layer = std::make_shared<rt::Container>();
        stage.addChild(layer);

        const auto shared = sprite(64, 0x3366CC);
        for (int i = 0; i < 500; ++i) {
            // One in ten shows a picture of its own; the rest share one, as clips of a symbol do.
            auto node = std::make_shared<rt::PictureNode>(i % 10 == 0 ? sprite(48, 0xCC6633 + i) : shared, i % 3 == 0);
            node->setPosition(at(600), at(1080));
            // The strides 4 and 5 overlap at every twentieth node, so 25 of the 500 are both
            // turned and scaled.
            if (i % 4 == 0) node->setRotation(at(360));
            if (i % 5 == 0) node->setScale(0.5 + at(1));
            layer->addChild(node);
        }
        for (int i = 0; i < 100; ++i) {
            auto shape = std::make_shared<rt::Shape>();
            auto& g = shape->graphics();
            if (i % 3 == 0) g.lineStyle(2, 0x222222);
            // Adding i * 97 changes only green and blue: i = 99 gives 0x20C5C3. Odd and even i
            // line up with the switch below, so rectangles and circles are the translucent ones,
            // rounded rectangles and curved paths the opaque ones.
            g.beginFill(0x20A040 + i * 97, i % 2 ? 1.0 : 0.6);
            switch (i % 4) {
            case 0: g.drawRect(0, 0, 80, 40); break;
            case 1: g.drawRoundRect(0, 0, 90, 50, 20); break;
            case 2: g.drawCircle(20, 20, 20); break;
            default:
                g.moveTo(0, 0);
                g.curveTo(40, -30, 80, 0);
                g.lineTo(40, 50);
                break;
            }
            g.endFill();
            shape->setPosition(at(560), at(1080));
            layer->addChild(shape);
        }
        for (int i = 0; i < 30; ++i) {
            auto label = std::make_shared<rt::Shape>();
            rt::TextRun run;
            // The number makes each of the 30 texts different, so no label repeats another's
            // string.
            run.text = "本日の売上 " + std::to_string(1200 * i) + " 円";
            // Sizes run 18, 22, 26 in step with the alignment: i = 4 gives size 22 with align 1.
            run.size = 18 + i % 3 * 4;
            run.box = {0, 0, 220, 60};
            run.align = i % 3;
            run.color = 0x101010;
            label->graphics().drawText(run);
            label->setPosition(at(420), at(1060));
            layer->addChild(label);
        }
        for (int i = 0; i < 20; ++i) {
            auto panel = std::make_shared<rt::Container>();
            for (int k = 0; k < 3; ++k) {
                // Three 64 px pictures stepped by (40, 20) overlap and span 144 x 104, more than
                // either mask below covers, so each panel is really cut.
                auto pic = std::make_shared<rt::PictureNode>(shared);
                pic->setPosition(k * 40, k * 20);
                panel->addChild(pic);
            }
            auto mask = std::make_shared<rt::Shape>();
            mask->graphics().beginFill(0);
            if (i % 4 == 3) mask->graphics().drawCircle(60, 50, 45);
            else mask->graphics().drawRect(0, 0, 120, 80);
            // The mask is handed over here only and is not added as a child.
            panel->setMask(mask);
            panel->setPosition(at(500), at(1020));
            layer->addChild(panel);
        }
        for (int i = 0; i < 50; ++i) {
            auto clip = std::make_shared<rt::Container>();
            clip->addChild(std::make_shared<rt::PictureNode>(shared));
            rt::ColorAdjust adjust;
            adjust.redMul = adjust.greenMul = adjust.blueMul = i % 2 ? 0.7 : 0.4; // darkened and greyed clips
            // Odd clips are only multiplied; even ones also get a red offset, so the frame holds
            // both kinds of adjustment.
            adjust.redOff = i % 2 ? 0 : 60;
            clip->setColorAdjust(adjust);
            clip->setPosition(at(580), at(1060));
            layer->addChild(clip);
        }
    }
};

// state.range(0): bands (0: what the window draws with on this machine).
void BM_RenderBusyFrame(benchmark::State& state) {
    BusyFrame frame;
    rt::RenderOptions options = rt::RenderOptions::forFrames();
    if (state.range(0) > 0) options.bands = int(state.range(0));
    rt::Renderer renderer(options);
    auto target = rt::Picture::create(rt::Stage::kWidth, rt::Stage::kHeight, false);
    renderer.renderStage(frame.runtime.stage(), *target); // caches warm, as on every frame after the first
    for (auto _ : state) {
        renderer.renderStage(frame.runtime.stage(), *target);
        // Together with the clobber below, this makes the compiler treat the pixels as read, so
        // the drawing cannot be dropped as unused.
        benchmark::DoNotOptimize(target->data());
        benchmark::ClobberMemory();
    }
}
// One band runs first, then the default count, so the two results show what the bands gain.
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(0);

// The yardstick: one opaque colour over a surface of the stage's size, timed in the same process.
// The ratio to the busy frame is left to the reader.
void BM_PlainCairoFill(benchmark::State& state) {
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surfaceOwner(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rt::Stage::kWidth, rt::Stage::kHeight), cairo_surface_destroy);
    // Declared after the surface, so the context is destroyed before it.
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> crOwner(cairo_create(surfaceOwner.get()), cairo_destroy);
    cairo_surface_t* surface = surfaceOwner.get();
    cairo_t* cr = crOwner.get();
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
        cairo_paint(cr);
        // Cairo may hold back drawing until a flush, so the flush belongs inside the timed loop,
        // ahead of the direct access to the data.
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCairoFill)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
