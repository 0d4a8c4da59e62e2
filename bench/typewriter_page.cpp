// The typewriter writing a 2,000-character script page with 20 colour phrases into a story
// window's field, measured by Pango: one character a tick, lines wrapped by measuring and
// scrolled when the window is full. "of_frame" is the share of one 24 fps frame (41.7 ms) a
// tick takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/util/TextWrite.h"
#include "runtime/Runtime.h"
#include "runtime/display/TextField.h"
#include "runtime/render/PangoText.h"
#include "runtime/system/TextUtil.h"

namespace {

constexpr double kFrameMs = 1000.0 / 24;
constexpr int kPageChars = 2000;
using Clock = std::chrono::steady_clock;

std::string utf8(const std::u8string& s) { return std::string(s.begin(), s.end()); }

std::vector<std::string> phrases() {
    const std::u8string names[] = {u8"店長", u8"看板娘", u8"常連さん", u8"新メニュー", u8"特製カレー",
                                   u8"売上", u8"開店", u8"閉店", u8"お客様", u8"厨房",
                                   u8"仕入れ", u8"料理長", u8"大繁盛", u8"行列", u8"限定品",
                                   u8"魔法のスパイス", u8"秘伝のタレ", u8"商店街", u8"大会", u8"優勝"};
    std::vector<std::string> out;
    for (const auto& n : names) out.push_back(utf8(n));
    return out;
}

// Sentences that name the phrases, with a line break every few sentences.
std::string page(const std::vector<std::string>& names) {
    const std::string filler = utf8(u8"は今日もとても忙しそうです。");
    std::string out;
    std::size_t chars = 0;
    for (std::size_t k = 0; chars < kPageChars; ++k) {
        std::string sentence = names[k % names.size()] + filler;
        if (k % 3 == 2) sentence += "\n";
        chars += rt::decodeUtf8(sentence).size();
        out += sentence;
    }
    return out;
}

std::shared_ptr<rt::TextField> window() {
    auto f = rt::make<rt::TextField>();
    f->setBoxSize(600, 180);
    f->setMultiline(true);
    f->setWordWrap(true);
    f->setDefaultStyle(rt::TextStyle{.size = 26});
    return f;
}

void BM_TypewriterScriptPage(benchmark::State& state) {
    rt::Runtime runtime;
    rt::installPangoText(runtime);
    const auto names = phrases();
    const std::string text = page(names);
    const auto field = window();
    game::TextWrite writer(field);
    writer.setWriteSpeed(1);
    writer.setMachiKai(2);
    for (const auto& n : names) writer.setColor(n, "#E72924");
    const auto begin = [&] {
        writer.clearText();
        writer.addText(text);
        writer.writeStart();
    };
    begin();
    double ms = 0;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const int result = writer.writeLoop();
        ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++ticks;
        if (result == game::TextWrite::PROCESS_OUTPUT_END) begin();
    }
    state.counters["of_frame"] = ticks ? ms / double(ticks) / kFrameMs : 0;
    state.counters["page_chars"] = static_cast<double>(rt::decodeUtf8(text).size());
}
BENCHMARK(BM_TypewriterScriptPage)->Unit(benchmark::kMicrosecond)->Iterations(2500);

} // namespace

BENCHMARK_MAIN();
