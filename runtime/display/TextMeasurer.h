#pragma once
// Every text layout goes through a TextMeasurer: the Pango one in the game (a runtime service,
// see runtime/render/PangoText.h), a fixed-advance one in unit tests so that wrapping can be
// asserted exactly. A text field without a measurer service uses a FixedMeasurer.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/display/TextMarkup.h"

namespace rt {

struct RunMetrics {
    double advance = 0; // letter spacing included
    double ascent = 0;
    double descent = 0;
};

// One line as a measurer breaks it, in its own coordinates (x from 0 at the line's start).
struct LineBox {
    std::size_t begin = 0; // code points; the line break is in no line
    std::size_t end = 0;
    double width = 0; // the advance of the line, blanks at its end not counted
    double ascent = 0;
    double descent = 0;
    std::vector<double> caretX; // end - begin + 1 caret positions from the line's start
};

struct LayoutRequest {
    std::u32string_view text;       // "\r" ends a paragraph
    std::span<const StyledRun> runs; // cover the text
    ResolvedStyle fallback;          // the style of an empty text
    double wrapWidth = 0;            // > 0: lines wrap at this width
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Advance, ascent and descent of a run in one style; an empty run gives the font's
    // ascent and descent.
    virtual RunMetrics measure(std::u32string_view run, const ResolvedStyle& style) const = 0;
    // Breaks the text into lines: one at least (an empty text is one empty line), a new one at
    // every "\r" (a final "\r" opens an empty last line). With a wrap width, a line ends
    // before the character that would pass it, at the last break opportunity: after blanks
    // (which hang at the line's end), and before and after a CJK character; a word longer
    // than the line breaks between characters, and a character wider than the line stands on
    // a line of its own. Every line holds at least one character, so breaking always ends.
    // The default implementation does this with measure(); the Pango measurer uses Pango's.
    virtual std::vector<LineBox> breakLines(const LayoutRequest& request) const;
};

// Characters that take two columns: CJK ideographs, kana, Hangul, full-width forms.
bool isWideChar(char32_t c);

// Fixed advance: every character is `advance` px wide (wide characters 2 x advance, line
// breaks 0), plus the style's letter spacing; every line is ascent + descent high. Font,
// size and weight are ignored.
class FixedMeasurer final : public TextMeasurer {
public:
    struct Metrics {
        double advance = 10;
        double ascent = 16;
        double descent = 4;
    };
    FixedMeasurer() = default;
    explicit FixedMeasurer(Metrics metrics) : metrics_(metrics) {}
    RunMetrics measure(std::u32string_view run, const ResolvedStyle& style) const override;

private:
    Metrics metrics_;
};

} // namespace rt
