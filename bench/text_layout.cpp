// A 400-character Japanese paragraph with 10 coloured ranges in a 600 px field, set and laid
// out again every iteration as a typewriter refresh does every tick. The "of_frame" counter is
// the share of one 24 fps frame (41.7 ms) an iteration takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/display/Picture.h"
#include "runtime/display/TextField.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Renderer.h"

namespace {

// The floating-point 1000.0 matters: 1000 / 24 in integers would give 41, not 41.67.
constexpr double kFrameMs = 1000.0 / 24;

// Only visible characters count towards the 400, not the FONT tags. The six phrases hold 35
// characters, so eleven rounds give 385 and three more phrases (6, 6, 4) end the loop at 401.
std::string paragraph() {
    const std::u8string words[] = {u8"今日の営業は", u8"とても順調で", u8"お客様が", u8"次々と来店し",
                                   u8"新しい料理を", u8"注文しました。"};
    std::string out;
    int chars = 0, ranges = 0, k = 0;
    while (chars < 400) {
        // The index uses k before the increment and the colour test below uses it after, so the
        // first coloured phrase is the fourth, at k = 4. Every fourth one follows until k = 40
        // uses up the ten ranges, and the rest stays plain.
        const std::u8string& w = words[k++ % 6];
        // A u8 literal holds char8_t, which does not convert to std::string, so the bytes are
        // copied across.
        const std::string word(w.begin(), w.end());
        // An 18-byte phrase counts as 6. A phrase with ASCII in it would be undercounted.
        const int n = static_cast<int>(w.size() / 3); // all three-byte characters
        if (ranges < 10 && k % 4 == 0) {
            out += "<FONT COLOR=\"#E72924\">" + word + "</FONT>";
            ++ranges;
        } else {
            out += word;
        }
        chars += n;
    }
    return out;
}

std::shared_ptr<rt::TextField> field() {
    auto f = rt::make<rt::TextField>();
    f->setBoxSize(600, 400);
    f->setWordWrap(true);
    f->setDefaultStyle(rt::TextStyle{.size = 24});
    return f;
}

using Clock = std::chrono::steady_clock;

// Call it after the loop, when iterations() covers all the work since start. For example, 417 ms
// over 100 iterations is 4.17 ms each, a share of about 0.1. No iterations gives 0 instead of a
// division by zero.
void setFrameShare(benchmark::State& state, Clock::time_point start) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.counters["of_frame"] = state.iterations() ? ms / double(state.iterations()) / kFrameMs : 0;
}

void BM_RelayoutParagraph(benchmark::State& state) {
    rt::Runtime runtime;
    rt::installPangoText(runtime);
    const std::string markup = paragraph();
    auto f = field();
    const auto start = Clock::now();
    for (auto _ : state) {
        f->setMarkup(markup);
        // Asking for the line count makes every pass use a layout result, not just set the markup.
        benchmark::DoNotOptimize(f->numLines());
    }
    setFrameShare(state, start);
}
BENCHMARK(BM_RelayoutParagraph)->Unit(benchmark::kMillisecond);

void BM_RelayoutAndPaintParagraph(benchmark::State& state) {
    rt::Runtime runtime;
    rt::installPangoText(runtime);
    const std::string markup = paragraph();
    auto f = field();
    // The picture matches the field's 600 by 400 box. It is made once, outside the loop, so
    // allocating it is not part of the measured work.
    rt::Picture target(600, 400, true, 0);
    rt::Renderer renderer;
    const auto start = Clock::now();
    for (auto _ : state) {
        f->setMarkup(markup);
        renderer.renderNode(*f, target, rt::Matrix{}, nullptr, nullptr, true);
    }
    setFrameShare(state, start);
}
BENCHMARK(BM_RelayoutAndPaintParagraph)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
