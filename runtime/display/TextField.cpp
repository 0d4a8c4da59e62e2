/*
 * Holds styled text, lays it out into lines within a box and lets the user edit it. Setters change
 * content, style or box and call invalidate(); layout() does the measuring when a query needs it
 * and reuses its result while that stays valid. Callers' indices and lengths count UTF-16 units,
 * while the caret and line ranges are code points, so values are converted on the way in and out.
 * Typing and keys edit at the caret and then send TextChange through editChanged(); the setters
 * send no such event.
 */
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>

#include "runtime/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/loop/LogSink.h"
#include "runtime/system/Clipboard.h"
#include "runtime/system/TextUtil.h"

namespace rt {

namespace {

// Cleans a box side: -5 becomes 0, while NaN or infinity keeps the fallback, which is the current
// size.
double sane(double v, double fallback) { return std::isfinite(v) ? std::max(0.0, v) : fallback; }

void noteFont(const TextStyle& style) {
    if (style.font) noteFontName(*style.font);
}

} // namespace

TextField::TextField() = default;

// The listeners are added once and stay when the type changes back, so typeText and pressKey test
// the type themselves. The editing_ flag stops a second switch to Input from adding them twice.
void TextField::setType(TextFieldType t) {
    type_ = t;
    if (t != TextFieldType::Input || editing_) return;
    // Only an input field takes focus and keys; a long list of plain labels carries no
    // listeners. They go first, so the game's listeners see the field already updated.
    for (const EventType e : {EventType::FocusIn, EventType::FocusOut, EventType::TextInput, EventType::KeyDown}) {
        if (hasListener(e)) logError("TextField::setType: a listener added before the field became an input runs before the field's own");
    }
    editing_ = true;
    addListener(EventType::FocusIn, [this](Event& e) { onFocus(e, true); });
    addListener(EventType::FocusOut, [this](Event& e) { onFocus(e, false); });
    addListener(EventType::TextInput, [this](Event& e) { typeText(e.text); });
    addListener(EventType::KeyDown, [this](Event& e) { pressKey(e.key); });
}

// ---- content ----------------------------------------------------------------------------

std::string TextField::text() const { return encodeUtf8(content_.text); }

void TextField::replaceContent(StyledText content) {
    content_ = std::move(content);
    // The new text may be shorter: a caret at 8 moves to 3 when three characters remain.
    caret_ = std::min(caret_, content_.text.size());
    changed();
}

void TextField::setText(std::string_view utf8) { replaceContent(plainStyledText(utf8, resolvedDefaultStyle())); }

void TextField::setMarkup(std::string_view markup) {
    replaceContent(parseMarkup(markup, resolvedDefaultStyle(), styleSheet_));
}

std::string TextField::markup() const { return writeMarkup(content_, resolvedDefaultStyle()); }

// A character outside the basic plane counts as two.
int TextField::length() const { return static_cast<int>(utf16Length(content_.text)); }

void TextField::changed() { invalidate(); }

// Zero and negative offsets give the start. In a text of "a", one character of two units and "b",
// offset 3 is code point 2.
std::size_t TextField::toCodePoint(int units) const {
    if (units <= 0) return 0;
    return codePointIndexOfUtf16(content_.text, static_cast<std::size_t>(units));
}

// ---- styles -----------------------------------------------------------------------------

void TextField::setDefaultStyle(const TextStyle& style) {
    noteFont(style);
    // Characters already in the field keep the styles they carry; the new default serves text set
    // later.
    defaultStyle_ = style;
    invalidate(); // an empty field's line and the alignment fallback follow it
}

void TextField::setStyle(const TextStyle& style) {
    noteFont(style);
    // Changes the present text only. The default stays, so the next setText starts from it again.
    content_.restyle(0, content_.text.size(), style);
    changed();
}

void TextField::setStyle(const TextStyle& style, int begin, int end) {
    if (begin > end) {
        logError("TextField::setStyle: range " + std::to_string(begin) + ".." + std::to_string(end) + " is reversed");
        return;
    }
    noteFont(style);
    content_.restyle(toCodePoint(begin), toCodePoint(end), style);
    changed();
}

ResolvedStyle TextField::styleAt(int index) const {
    if (index < 0) return resolvedDefaultStyle();
    const ResolvedStyle* s = content_.styleAt(toCodePoint(index));
    return s ? *s : resolvedDefaultStyle();
}

void TextField::setAlign(TextAlign a) {
    // Written to the default as well as the present text, so that text set later follows it too.
    // Letter spacing and leading work the same way.
    defaultStyle_.align = a;
    setStyle(TextStyle{.align = a});
}

void TextField::setLetterSpacing(double px) {
    defaultStyle_.letterSpacing = px;
    setStyle(TextStyle{.letterSpacing = px});
}

void TextField::setLeading(double px) {
    defaultStyle_.leading = px;
    setStyle(TextStyle{.leading = px});
}

// ---- box --------------------------------------------------------------------------------

double TextField::boxWidth() const {
    // Autosize changes the box inside layout(), so that has to run before the size is read.
    if (autoSize_ != TextAutoSize::None) layout();
    return boxWidth_;
}

double TextField::boxHeight() const {
    if (autoSize_ != TextAutoSize::None) layout();
    return boxHeight_;
}

Rect TextField::box() const {
    if (autoSize_ != TextAutoSize::None) layout(); // only autosize moves the box
    return {boxX_, 0, boxWidth_, boxHeight_};
}

void TextField::setBoxWidth(double w) {
    boxWidth_ = sane(w, boxWidth_);
    invalidate();
}

void TextField::setBoxHeight(double h) {
    boxHeight_ = sane(h, boxHeight_);
    invalidate();
}

void TextField::setBoxSize(double w, double h) {
    setBoxWidth(w);
    setBoxHeight(h);
}

void TextField::setAutoSize(TextAutoSize a) {
    autoSize_ = a;
    invalidate();
}

void TextField::setWordWrap(bool on) {
    wordWrap_ = on;
    invalidate();
}

// ---- layout -----------------------------------------------------------------------------

const TextLayout& TextField::layout() const {
    const Runtime* runtime = Runtime::currentOrNull();
    const TextMeasurer* service = runtime ? runtime->findService<TextMeasurer>() : nullptr;
    // The cache also belongs to one measurer: if a service appears, goes or is replaced, the
    // pointers differ and the text is measured again.
    if (layoutValid_ && service == layoutMeasurer_) return layout_;
    const FixedMeasurer fallback;
    const TextMeasurer& measurer = service ? *service : static_cast<const TextMeasurer&>(fallback);

    const ResolvedStyle def = resolvedDefaultStyle();
    LayoutRequest request{content_.text, content_.runs, def, 0};
    // Lines wrap inside the gutters. The small floor keeps the width above zero when the box is
    // narrower than its two gutters.
    if (wordWrap_) request.wrapWidth = std::max(boxWidth_ - 2 * kGutter, 0.001);
    std::vector<LineBox> boxes = measurer.breakLines(request);
    // There is at least one line even for empty text, with the height of the default style. The
    // caret and scrolling methods index the lines without checking for none.
    if (boxes.empty()) boxes.push_back(LineBox{0, 0, 0, measurer.measure({}, def).ascent, measurer.measure({}, def).descent, {0}});

    TextLayout out;
    double y = kGutter;
    for (auto& b : boxes) {
        TextLine line;
        // Ranges from the measurer are held within the text, with begin <= end, so the substrings
        // and subtractions made from them stay valid.
        line.begin = std::min(b.begin, content_.text.size());
        line.end = std::clamp(b.end, line.begin, content_.text.size());
        line.width = b.width;
        line.ascent = b.ascent;
        line.descent = b.descent;
        line.caretX = std::move(b.caretX);
        // A line needs one caret position per character plus one after the last. For a line from 4
        // to 7 that is four, so a short list of 0, 10 becomes 0, 10, 10, 10.
        line.caretX.resize(line.end - line.begin + 1, line.caretX.empty() ? 0 : line.caretX.back());
        const ResolvedStyle* s = content_.styleAt(line.begin);
        // An empty last line begins at the end of the text, where there is no character, so it
        // takes the leading of the character before it.
        if (!s && line.begin > 0) s = content_.styleAt(line.begin - 1);
        line.leading = s ? s->leading : def.leading;
        line.y = y;
        y += line.height();
        out.textWidth = std::max(out.textWidth, line.width);
        out.lines.push_back(std::move(line));
    }
    // Empty text reports no height although it has a line, so autosize then leaves just the two
    // gutters.
    out.textHeight = content_.text.empty() ? 0 : y - kGutter;

    if (autoSize_ != TextAutoSize::None) {
        // With word wrap the width is the caller's and only the height follows the text; otherwise
        // the box fits the widest line.
        const double w = wordWrap_ ? boxWidth_ : out.textWidth + 2 * kGutter;
        // The shift keeps the centre or the right edge in place: going from 200 wide to 120 moves
        // the box by 40 or 80. Afterwards boxWidth_ equals w, so laying out the same text again
        // moves nothing.
        const double shift = autoSize_ == TextAutoSize::Center  ? (boxWidth_ - w) / 2
                             : autoSize_ == TextAutoSize::Right ? boxWidth_ - w
                                                                : 0;
        boxX_ += shift;
        boxWidth_ = w;
        boxHeight_ = out.textHeight + 2 * kGutter;
    }
    // Lines are placed only now, because autosize may just have changed boxX_ and boxWidth_.
    const double area = boxWidth_ - 2 * kGutter;
    for (auto& line : out.lines) {
        const ResolvedStyle* s = content_.styleAt(line.begin);
        const TextAlign align = s ? s->align : def.align;
        // With an area of 196 and a line of 96 the room is 100, giving an offset of 50 centred or
        // 100 right. A line wider than the area gets no room and starts at the left edge.
        const double room = std::max(0.0, area - line.width);
        const double offset = align == TextAlign::Center ? room / 2 : align == TextAlign::Right ? room : 0;
        line.x = boxX_ + kGutter + offset;
    }
    layout_ = std::move(out);
    layoutValid_ = true;
    // Holds null for the fallback, not its address, since the fallback dies with this call.
    layoutMeasurer_ = service;
    return layout_;
}

LineMetrics TextField::lineMetrics(int line) const {
    const auto& lines = layout().lines;
    if (line < 0 || line >= static_cast<int>(lines.size())) return {};
    const TextLine& l = lines[static_cast<std::size_t>(line)];
    return {l.x, l.width, l.height(), l.ascent, l.descent, l.leading};
}

int TextField::lineOffset(int line) const {
    const auto& lines = layout().lines;
    if (line < 0 || line >= static_cast<int>(lines.size())) return -1;
    return static_cast<int>(utf16IndexOfCodePoint(content_.text, lines[static_cast<std::size_t>(line)].begin));
}

int TextField::lineLength(int line) const {
    const auto& lines = layout().lines;
    if (line < 0 || line >= static_cast<int>(lines.size())) return -1;
    const auto k = static_cast<std::size_t>(line);
    // Counts up to the start of the next line, so a break between the two is included here, while
    // lineText stops at the line's end.
    const std::size_t next = k + 1 < lines.size() ? lines[k + 1].begin : content_.text.size();
    return static_cast<int>(utf16Length(std::u32string_view(content_.text).substr(lines[k].begin, next - lines[k].begin)));
}

std::string TextField::lineText(int line) const {
    const auto& lines = layout().lines;
    if (line < 0 || line >= static_cast<int>(lines.size())) return {};
    const TextLine& l = lines[static_cast<std::size_t>(line)];
    return encodeUtf8(std::u32string_view(content_.text).substr(l.begin, l.end - l.begin));
}

int TextField::lineIndexOfChar(int index) const {
    if (index < 0 || index >= length()) return -1;
    const std::size_t cp = toCodePoint(index);
    const auto& lines = layout().lines;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // A character between one line's end and the next line's start belongs to the earlier
        // line.
        const std::size_t next = k + 1 < lines.size() ? lines[k + 1].begin : content_.text.size();
        if (cp < next) return static_cast<int>(k);
    }
    return static_cast<int>(lines.size()) - 1;
}

// ---- scrolling --------------------------------------------------------------------------

int TextField::maxScrollV() const {
    const auto& lines = layout().lines;
    const double visible = boxHeight_ - 2 * kGutter;
    double h = 0;
    // Walks up from the last line while whole lines fit, then returns the top one counted from 1.
    // Five lines of height 20 in 50 visible: two fit, k stops at 3 and the result is 4. If even
    // the last line is too tall, the last line is the answer.
    std::size_t k = lines.size();
    while (k > 0 && h + lines[k - 1].height() <= visible + 1e-9) h += lines[--k].height();
    return static_cast<int>(std::min(k, lines.size() - 1)) + 1;
}

// The upper limit is applied on reading, not in setScrollV, because it moves with the text and the
// box.
int TextField::scrollV() const { return std::clamp(scrollV_, 1, maxScrollV()); }

void TextField::setScrollV(int line) { scrollV_ = std::max(line, 1); }

int TextField::bottomScrollV() const {
    const auto& lines = layout().lines;
    const int first = scrollV();
    const double top = lines[static_cast<std::size_t>(first - 1)].y;
    const double visible = boxHeight_ - 2 * kGutter;
    int last = first;
    // As first counts from 1, it is also the zero-based index of the line after it. The first line
    // counts as shown even when it is too tall.
    for (std::size_t k = static_cast<std::size_t>(first); k < lines.size(); ++k) {
        if (lines[k].y + lines[k].height() - top > visible + 1e-9) break;
        last = static_cast<int>(k) + 1;
    }
    return last;
}

double TextField::scrollOffset() const {
    const auto& lines = layout().lines;
    return lines[static_cast<std::size_t>(scrollV() - 1)].y - lines.front().y;
}

// ---- input ------------------------------------------------------------------------------

int TextField::caretIndex() const { return static_cast<int>(utf16IndexOfCodePoint(content_.text, caret_)); }

void TextField::setCaretIndex(int index) { caret_ = toCodePoint(index); }

// Without focus, or in a field that is not an input, there is no caret to show.
std::optional<std::size_t> TextField::visibleCaret() const {
    if (!focused_ || type_ != TextFieldType::Input) return std::nullopt;
    return std::min(caret_, content_.text.size());
}

std::optional<Rect> TextField::caretRect() const {
    const auto caret = visibleCaret();
    if (!caret) return std::nullopt;
    const TextLine& line = layout().lines[lineOfCaret()];
    // Taking both minimums keeps the difference from wrapping: for a line from 4 to 7, a caret at
    // 9 gives 3 and one at 2 gives 0.
    const std::size_t k = std::min(*caret, line.end) - std::min(line.begin, *caret);
    return Rect{line.x + line.caretX[std::min(k, line.caretX.size() - 1)], line.y - scrollOffset(), 1,
                line.ascent + line.descent};
}

void TextField::onFocus(Event& e, bool in) {
    if (e.target.get() != this) return; // a descendant's focus bubbling: not ours
    focused_ = in;
    // Gaining focus puts the caret after the last character; losing it leaves the caret where it
    // was.
    if (in) caret_ = content_.text.size();
}

void TextField::editChanged() {
    changed();
    Event e;
    e.type = EventType::TextChange;
    e.target = std::static_pointer_cast<Node>(weak_from_this().lock());
    // The path is fixed first: a listener that moves the field does not cut it.
    std::vector<std::shared_ptr<Node>> path;
    // Runs from the field up to the root. The shared pointers keep each node alive while listeners
    // run, even if one removes it from the tree.
    for (Node* n = this; n; n = n->parent()) {
        if (auto p = n->weak_from_this().lock()) path.push_back(std::move(p));
    }
    // With no node on the path under shared ownership, the field's own listeners still run.
    if (path.empty()) {
        e.currentTarget = this;
        runListeners(e);
        return;
    }
    for (const auto& n : path) {
        if (e.propagationStopped) break;
        n->runListeners(e);
    }
}

void TextField::insertAtCaret(std::u32string_view typed) {
    std::u32string clean;
    for (const char32_t c : normalizeLineBreaks(typed)) {
        // A line break is kept only in a multiline field. Tabs pass, and other control characters
        // are dropped.
        if (c == U'\r' ? multiline_ : (c >= 0x20 && c != 0x7F) || c == U'\t') clean += c;
    }
    if (maxChars_ > 0) {
        const std::size_t used = utf16Length(content_.text);
        // The limit counts UTF-16 units and applies to typed text, not to setText, so the text may
        // already be over it; the room is then 0 instead of wrapping. With 9 of 10 used, a
        // character of two units does not fit, and nothing after it is taken either.
        const std::size_t room = used >= static_cast<std::size_t>(maxChars_) ? 0 : maxChars_ - used;
        std::size_t units = 0, keep = 0;
        while (keep < clean.size() && units + utf16Units(clean[keep]) <= room) units += utf16Units(clean[keep++]);
        clean.resize(keep);
    }
    if (clean.empty()) return;
    caret_ = std::min(caret_, content_.text.size());
    // Typed text continues the style before the caret, or takes the first character's style at the
    // start.
    const ResolvedStyle* s = caret_ > 0 ? content_.styleAt(caret_ - 1) : content_.styleAt(0);
    content_.insert(caret_, clean, s ? *s : resolvedDefaultStyle());
    caret_ += clean.size();
    editChanged();
}

void TextField::typeText(std::string_view utf8) {
    if (type_ != TextFieldType::Input) return;
    insertAtCaret(decodeUtf8(utf8));
}

std::size_t TextField::lineOfCaret() const {
    const auto& lines = layout().lines;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const bool last = k + 1 == lines.size();
        if (caret_ < lines[k].end || (caret_ == lines[k].end && (last || lines[k + 1].begin > caret_))) return k;
        if (!last && caret_ < lines[k + 1].begin) return k;
    }
    return lines.size() - 1;
}

void TextField::pressKey(Key key) {
    if (type_ != TextFieldType::Input) return;
    // Clamped first, so that the erase ranges below stay inside the text.
    caret_ = std::min(caret_, content_.text.size());
    switch (key) {
    case Key::Backspace:
        if (caret_ > 0) {
            // Removes one code point, so a character of two UTF-16 units goes whole.
            content_.erase(caret_ - 1, caret_);
            --caret_;
            editChanged();
        }
        break;
    case Key::Delete:
        if (caret_ < content_.text.size()) {
            content_.erase(caret_, caret_ + 1);
            editChanged();
        }
        break;
    case Key::Left:
        if (caret_ > 0) --caret_;
        break;
    case Key::Right:
        if (caret_ < content_.text.size()) ++caret_;
        break;
    // Home and End work on the laid-out line, so in wrapped text they stop at the wrap.
    case Key::Home: caret_ = layout().lines[lineOfCaret()].begin; break;
    case Key::End: caret_ = layout().lines[lineOfCaret()].end; break;
    case Key::Enter:
        // Goes through insertAtCaret, so the length limit holds for breaks too.
        if (multiline_) insertAtCaret(U"\r");
        break;
    case Key::Paste:
        if (Runtime* runtime = Runtime::currentOrNull()) {
            if (Clipboard* clipboard = runtime->findService<Clipboard>()) {
                insertAtCaret(decodeUtf8(clipboard->get()));
                break;
            }
        }
        logDebug("TextField: no clipboard, paste ignored");
        break;
    case Key::Copy:
    case Key::Escape:
    case Key::None: break;
    }
}

} // namespace rt
