/*
 * Breaks styled text into lines and provides a measurer with fixed metrics. breakLines first asks
 * measure() for the size of every character, then takes the text paragraph by paragraph, finds the
 * cuts and lets `emit` build each line from the stored sizes. Whether a character is wide affects
 * both its width in the fixed measurer and where a line may break.
 */
#include "runtime/display/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace rt {

bool isWideChar(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

RunMetrics FixedMeasurer::measure(std::u32string_view run, const ResolvedStyle& style) const {
    RunMetrics m{0, metrics_.ascent, metrics_.descent};
    // Spacing is added after each character, the last included: with an advance of 10 and spacing
    // 1, a narrow and a wide character make 11 + 21 = 32. Line breaks take no room. An empty run
    // still returns ascent and descent, which breakLines uses to get the font's height.
    for (const char32_t c : run) {
        if (c == U'\r' || c == U'\n') continue;
        m.advance += (isWideChar(c) ? 2 * metrics_.advance : metrics_.advance) + style.letterSpacing;
    }
    return m;
}

namespace {

bool isBlankChar(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Styles of the text by code point, found by walking the runs once.
class StyleCursor {
public:
    explicit StyleCursor(const LayoutRequest& r) : r_(r) {}
    const ResolvedStyle& at(std::size_t i) {
        if (r_.runs.empty()) return r_.fallback;
        // Looking up an earlier index starts again from the first run; this happens when an empty
        // line needs its style after the whole text was walked. An index past the end gives the
        // last run's style.
        if (i < r_.runs[k_].begin) k_ = 0;
        while (k_ + 1 < r_.runs.size() && i >= r_.runs[k_].end) ++k_;
        return r_.runs[k_].style;
    }

private:
    const LayoutRequest& r_;
    std::size_t k_ = 0;
};

} // namespace

std::vector<LineBox> TextMeasurer::breakLines(const LayoutRequest& request) const {
    const std::u32string_view text = request.text;
    const bool wrap = request.wrapWidth > 0 && std::isfinite(request.wrapWidth);
    StyleCursor styles(request);

    std::vector<double> advance(text.size()), ascent(text.size()), descent(text.size());
    {
        const ResolvedStyle* last = nullptr;
        RunMetrics font;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const ResolvedStyle& s = styles.at(i);
            // The cursor returns references into the runs, so the same address means the same run
            // and the font is measured once per run.
            if (&s != last) {
                font = measure({}, s);
                last = &s;
            }
            advance[i] = measure(text.substr(i, 1), s).advance;
            ascent[i] = font.ascent;
            descent[i] = font.descent;
        }
    }

    std::vector<LineBox> lines;
    const auto emit = [&](std::size_t begin, std::size_t end) {
        LineBox line;
        line.begin = begin;
        line.end = end;
        line.caretX.reserve(end - begin + 1);
        double x = 0;
        line.caretX.push_back(0);
        for (std::size_t i = begin; i < end; ++i) {
            x += advance[i];
            line.caretX.push_back(x);
            // Trailing blanks do not count in the width but keep their caret positions: "ab " at
            // 10 each has width 20 and carets at 0, 10, 20 and 30.
            if (!isBlankChar(text[i])) line.width = x;
            line.ascent = std::max(line.ascent, ascent[i]);
            line.descent = std::max(line.descent, descent[i]);
        }
        if (begin == end) {
            // An empty line is as high as the font at its place.
            const ResolvedStyle& s = begin < text.size() ? styles.at(begin)
                                     : begin > 0         ? styles.at(begin - 1)
                                                         : request.fallback;
            const RunMetrics font = measure({}, s);
            line.ascent = font.ascent;
            line.descent = font.descent;
        }
        lines.push_back(std::move(line));
    };

    std::size_t paragraph = 0;
    for (;;) {
        std::size_t paragraphEnd = text.find(U'\r', paragraph);
        if (paragraphEnd == std::u32string_view::npos) paragraphEnd = text.size();
        std::size_t lineStart = paragraph;
        if (wrap) {
            double x = 0;
            std::size_t lastBreak = lineStart; // none yet
            for (std::size_t i = lineStart; i < paragraphEnd;) {
                const char32_t c = text[i];
                const bool blank = isBlankChar(c);
                // Blanks are never tested against the width, so they hang past the edge and do not
                // start a new line. The first character of a line is not tested either, so each
                // line takes at least one and the loop advances in a box of any width.
                if (i > lineStart && !blank) {
                    const char32_t prev = text[i - 1];
                    if (isBlankChar(prev) || isWideChar(prev) || isWideChar(c)) lastBreak = i;
                    if (x + advance[i] > request.wrapWidth) {
                        // At 10 per character and a wrap width of 50, "abc defg" overflows at 'e'
                        // and is cut before 'd', the last break, where scanning resumes. "abcdefg"
                        // has no break and is cut at 'f'.
                        const std::size_t cut = lastBreak > lineStart ? lastBreak : i;
                        emit(lineStart, cut);
                        lineStart = cut;
                        lastBreak = cut;
                        x = 0;
                        i = cut;
                        continue;
                    }
                }
                x += advance[i];
                ++i;
            }
        }
        emit(lineStart, paragraphEnd);
        // Tested after emitting, so an empty text gives one line and "a\r" gives two, the second
        // one empty.
        if (paragraphEnd >= text.size()) break;
        paragraph = paragraphEnd + 1;
    }
    return lines;
}

} // namespace rt
