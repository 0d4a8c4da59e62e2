// Markup from game data and player-made text must never crash the parser, the writer or the
// line breaker, and what the writer gives back must read in as the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/display/TextMarkup.h"
#include "runtime/display/TextMeasurer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rt;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    StyleSheet sheet;
    sheet.set("info", TextStyle{.color = 0x123456});
    sheet.set("warning", TextStyle{.size = 30, .color = 0xf3981d});
    const ResolvedStyle base;
    const StyledText parsed = parseMarkup(input, base, sheet);

    std::size_t at = 0;
    for (const auto& run : parsed.runs) {
        if (run.begin != at || run.end <= run.begin) std::abort();
        if (run.style.size < TextStyle::kMinSize || run.style.size > TextStyle::kMaxSize) std::abort();
        at = run.end;
    }
    if (at != parsed.text.size()) std::abort();

    const StyledText again = parseMarkup(writeMarkup(parsed, base), base);
    if (again.text != parsed.text) std::abort();

    const FixedMeasurer measurer;
    const auto lines = measurer.breakLines(LayoutRequest{parsed.text, parsed.runs, base, 55});
    if (lines.empty()) std::abort();
    for (const auto& line : lines) {
        if (line.end < line.begin || line.end > parsed.text.size()) std::abort();
        if (line.caretX.size() != line.end - line.begin + 1) std::abort();
    }
    return 0;
}
