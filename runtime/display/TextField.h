#pragma once
// A text field: plain text or the markup subset (TextMarkup.h) in a box, laid out by the
// runtime's TextMeasurer service. Indexes (ranges, caret, line offsets, maxChars) count 16-bit
// units, as the game counts them. Line breaks are stored and read back as "\r".
//
// Geometry, which the game's screens are laid out against: the text sits 2 px inside the box on
// every side; lines wrap at the box width less 4; autosize makes the box textWidth + 4 wide
// (unless the field wraps) and textHeight + 4 high. A line is ascent + descent + leading high;
// textHeight is the sum of the line heights (0 for an empty field, which still has one line).
// Leading and alignment of a line are those of its first character's style.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Clip.h" // rt::make
#include "runtime/display/Node.h"
#include "runtime/display/TextMarkup.h"
#include "runtime/display/TextMeasurer.h"
#include "runtime/display/TextStyle.h"

namespace rt {

enum class TextAutoSize { None, Left, Center, Right };
enum class TextFieldType { Dynamic, Input };

// One laid-out line in the field's own space, before scrolling.
struct TextLine {
    std::size_t begin = 0; // code points
    std::size_t end = 0;
    double x = 0; // left of the line's text (gutter and alignment included)
    double y = 0; // top of the line
    double width = 0;
    double ascent = 0;
    double descent = 0;
    double leading = 0;
    std::vector<double> caretX; // from x, one per caret position begin..end
    double height() const { return ascent + descent + leading; }
};

struct TextLayout {
    std::vector<TextLine> lines; // one at least
    double textWidth = 0;
    double textHeight = 0;
};

// What the game reads of a line.
struct LineMetrics {
    double x = 0;
    double width = 0;
    double height = 0; // ascent + descent + leading
    double ascent = 0;
    double descent = 0;
    double leading = 0;
};

class TextField : public Node {
public:
    static constexpr double kGutter = 2;

    TextField();
    NodeKind kind() const override { return NodeKind::Text; }
    bool isInteractive() const override { return true; }
    bool acceptsFocus() const override { return type_ == TextFieldType::Input; }

    // ---- content
    std::string text() const; // UTF-8, line breaks "\r"
    void setText(std::string_view utf8);
    // The text as markup, wrapped in the field's own font (see writeMarkup).
    std::string markup() const;
    void setMarkup(std::string_view markup);
    int length() const; // 16-bit units

    // ---- styles. Setting the text (plain or markup) resets every range to the default style.
    const TextStyle& defaultStyle() const { return defaultStyle_; }
    ResolvedStyle resolvedDefaultStyle() const { return defaultStyle_.resolve(); }
    void setDefaultStyle(const TextStyle& style);
    // Lays `style` over the whole text, or over [begin, end) (16-bit units, clamped).
    void setStyle(const TextStyle& style);
    void setStyle(const TextStyle& style, int begin, int end);
    // The style of the unit at `index`; the default style outside the text.
    ResolvedStyle styleAt(int index) const;
    // Class styles used by the next setMarkup.
    const StyleSheet& styleSheet() const { return styleSheet_; }
    void setStyleSheet(StyleSheet sheet) { styleSheet_ = std::move(sheet); }

    // ---- the box (local space; autosize moves it, the node's x and y stay).
    double boxWidth() const;
    double boxHeight() const;
    void setBoxWidth(double w);
    void setBoxHeight(double h);
    void setBoxSize(double w, double h);
    Rect box() const;
    TextAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextAutoSize a);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    // Whether Enter and pasted line breaks go into an input field (layout is not affected).
    bool multiline() const { return multiline_; }
    void setMultiline(bool on) { multiline_ = on; }
    // The field's alignment and letter spacing are those of its default style (and of the text).
    void setAlign(TextAlign a);
    void setLetterSpacing(double px);
    void setLeading(double px);

    // ---- measurement
    double textWidth() const { return layout().textWidth; }
    double textHeight() const { return layout().textHeight; }
    int numLines() const { return static_cast<int>(layout().lines.size()); }
    // Lines count from 0; out of range gives zeros / -1 / "".
    LineMetrics lineMetrics(int line) const;
    int lineOffset(int line) const; // 16-bit index of the line's first character
    int lineLength(int line) const; // 16-bit units, the line's break included
    std::string lineText(int line) const;
    int lineIndexOfChar(int index) const;
    const TextLayout& layout() const;

    // ---- scrolling by lines (from 1)
    int scrollV() const;
    void setScrollV(int line);
    int maxScrollV() const;
    int bottomScrollV() const;
    // How far the text is moved up by scrolling.
    double scrollOffset() const;

    // ---- input
    TextFieldType type() const { return type_; }
    // Make a field an input before adding focus or key listeners of your own.
    void setType(TextFieldType t);
    int maxChars() const { return maxChars_; } // 0: no limit; typing and paste only
    void setMaxChars(int n) { maxChars_ = n > 0 ? n : 0; }
    bool selectable = true; // stored
    int caretIndex() const; // 16-bit units
    void setCaretIndex(int index);
    bool hasFocus() const { return focused_; }
    // The caret's code point index while it shows (an input field with the keyboard).
    std::optional<std::size_t> visibleCaret() const;
    // Where the caret is drawn (field space, scrolling applied), while it shows.
    std::optional<Rect> caretRect() const;
    // Typing at the caret (IME text included) and editing keys; both dispatch TextChange after
    // a change. The field's own listeners call them for TextInput and KeyDown events.
    void typeText(std::string_view utf8);
    void pressKey(Key key);

    // ---- drawing
    bool border = false;
    std::uint32_t borderColor = 0x000000;
    bool background = false;
    std::uint32_t backgroundColor = 0xFFFFFF;
    bool embedFonts = false; // stored; every font is drawn from the installed families
    // Stored only: phone rendering controls.
    std::string antiAliasType = "normal";
    std::string gridFitType = "pixel";
    double sharpness = 0;
    double thickness = 0;

    // The text and its runs, for the painter.
    const StyledText& content() const { return content_; }

    Rect contentBounds() const override { return box(); }
    bool hitContent(Vec2 local) const override { return box().contains(local); }

private:
    void changed(); // the text or its styles changed
    void invalidate() { layoutValid_ = false; }
    std::size_t toCodePoint(int units) const;
    void replaceContent(StyledText content);
    void editChanged();
    void insertAtCaret(std::u32string_view text);
    std::size_t lineOfCaret() const;
    void onFocus(Event& e, bool in);

    StyledText content_;
    TextStyle defaultStyle_;
    StyleSheet styleSheet_;
    TextAutoSize autoSize_ = TextAutoSize::None;
    bool wordWrap_ = false;
    bool multiline_ = false;
    TextFieldType type_ = TextFieldType::Dynamic;
    bool editing_ = false; // the input listeners are on
    int maxChars_ = 0;
    std::size_t caret_ = 0;
    bool focused_ = false;
    int scrollV_ = 1;

    // Layout cache; autosize writes the box when the layout is made.
    mutable TextLayout layout_;
    mutable bool layoutValid_ = false;
    mutable const TextMeasurer* layoutMeasurer_ = nullptr;
    mutable double boxX_ = 0;
    mutable double boxWidth_ = 100;
    mutable double boxHeight_ = 100;
};

} // namespace rt
