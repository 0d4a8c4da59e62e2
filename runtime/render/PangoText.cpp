/*
 * Measures, breaks and paints text fields with Pango and Cairo. One engine turns a range of code
 * points and its style runs into a Pango layout; measuring reads extents and caret positions from
 * it, and painting builds a layout for each visible line with colours added. Text arrives as
 * UTF-32 while Pango counts UTF-8 bytes, so a table of byte offsets links the two.
 * installPangoText() registers the measurer and the painter on one shared engine, and the painter
 * also offers a byte string that describes a field's look.
 */
#include "runtime/render/PangoText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "runtime/Runtime.h"
#include "runtime/display/ColorAdjust.h"
#include "runtime/display/TextField.h"
#include "runtime/render/CairoHandles.h"
#include "runtime/render/Renderer.h"
#include "runtime/system/TextUtil.h"

namespace rt {

namespace {

struct AttrListDeleter {
    void operator()(PangoAttrList* list) const { pango_attr_list_unref(list); }
};
using AttrListPtr = std::unique_ptr<PangoAttrList, AttrListDeleter>;

bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

double fromPango(int v) { return static_cast<double>(v) / PANGO_SCALE; }

// `begin` and `end` are byte offsets into the layout's UTF-8 text, not code points; `end` is
// exclusive.
void insertAttr(PangoAttrList* list, PangoAttribute* attr, std::size_t begin, std::size_t end) {
    attr->start_index = static_cast<guint>(begin);
    attr->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attr); // the list owns it now
}

FontDescriptionPtr fontFor(const ResolvedStyle& s) {
    FontDescriptionPtr font(pango_font_description_new());
    pango_font_description_set_family(font.get(), fontFamilyFor(s.font).c_str());
    // An absolute size is in device units, not points, so the context's resolution doesn't scale
    // it.
    pango_font_description_set_absolute_size(font.get(), s.size * PANGO_SCALE);
    pango_font_description_set_weight(font.get(), s.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    return font;
}

} // namespace

// One Pango context for measuring and drawing.
class PangoTextEngine {
public:
    PangoTextEngine() {
        context_.reset(pango_font_map_create_context(pango_cairo_font_map_get_default()));
        FontOptionsPtr options(cairo_font_options_create());
        // Without hinting, advances aren't rounded to whole pixels, so widths measured at one
        // scale still fit when the text is drawn at another.
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context_.get(), options.get());
    }

    // Colours of the runs for drawing.
    struct Paint {
        const ColorAdjust* color;
        double alpha;
    };

    // A layout of text[from, to) in the runs' styles; `byteOf` gets each code point's byte
    // offset (and the end's).
    PangoLayoutPtr build(std::u32string_view text, std::span<const StyledRun> runs, const ResolvedStyle& fallback,
                         std::size_t from, std::size_t to, const Paint* paint, std::vector<std::size_t>* byteOf) const {
        // Needs from <= to <= text.size(). For "aé" the offsets become {0, 1, 3}: one for each
        // code point and one for the end.
        std::string utf8;
        std::vector<std::size_t> offsets;
        offsets.reserve(to - from + 1);
        for (std::size_t i = from; i < to; ++i) {
            offsets.push_back(utf8.size());
            // Pango ends a paragraph at "\r" as we do; a NUL would end its text early.
            appendUtf8(utf8, text[i] == 0 ? kReplacementChar : text[i]);
        }
        offsets.push_back(utf8.size());

        PangoLayoutPtr layout(pango_layout_new(context_.get()));
        const FontDescriptionPtr base = fontFor(fallback);
        // Applies wherever no run does, and gives an empty text its line height.
        pango_layout_set_font_description(layout.get(), base.get());
        pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
        AttrListPtr attrs(pango_attr_list_new());
        for (const auto& run : runs) {
            // Runs are placed in the whole text, so each is cut to the range: run [2, 9) with from
            // 5 and to 8 gives [5, 8), read from offsets[0] and offsets[3].
            const std::size_t b = std::max(run.begin, from), e = std::min(run.end, to);
            if (b >= e) continue;
            const std::size_t bb = offsets[b - from], be = offsets[e - from];
            const ResolvedStyle& s = run.style;
            const FontDescriptionPtr font = fontFor(s);
            insertAttr(attrs.get(), pango_attr_font_desc_new(font.get()), bb, be);
            if (s.letterSpacing != 0) {
                insertAttr(attrs.get(), pango_attr_letter_spacing_new(static_cast<int>(s.letterSpacing * PANGO_SCALE)), bb, be);
            }
            if (paint) {
                const std::uint32_t c = paint->color->apply(0xFF000000u | s.color);
                // Widens 8 bits to 16 with both ends exact: 255 * 257 = 65535.
                const auto ch = [](std::uint32_t v) { return static_cast<guint16>(v * 257); };
                insertAttr(attrs.get(), pango_attr_foreground_new(ch((c >> 16) & 0xFF), ch((c >> 8) & 0xFF), ch(c & 0xFF)), bb, be);
                // Combines both alphas: 128 from the adjustment and a paint alpha of 0.5 give
                // about 0.251, written as 16448.
                const double a = std::clamp(((c >> 24) & 0xFF) / 255.0 * paint->alpha, 0.0, 1.0);
                insertAttr(attrs.get(), pango_attr_foreground_alpha_new(static_cast<guint16>(std::lround(a * 65535))), bb, be);
            }
        }
        pango_layout_set_attributes(layout.get(), attrs.get());
        if (byteOf) *byteOf = std::move(offsets);
        return layout;
    }

private:
    PangoContextPtr context_;
};

PangoMeasurer::PangoMeasurer() : engine_(std::make_shared<PangoTextEngine>()) {}
PangoMeasurer::PangoMeasurer(std::shared_ptr<PangoTextEngine> engine, CaretReading carets)
    : engine_(std::move(engine)), carets_(carets) {}
PangoMeasurer::~PangoMeasurer() = default;

RunMetrics PangoMeasurer::measure(std::u32string_view run, const ResolvedStyle& style) const {
    const StyledRun one{0, run.size(), style};
    // An empty run passes no styled run, but `style` is also the fallback, so the result still has
    // the font's height. Only the first line is read below, so a run with a line break is measured
    // up to the break.
    const PangoLayoutPtr layout =
        engine_->build(run, std::span<const StyledRun>(&one, run.empty() ? 0 : 1), style, 0, run.size(), nullptr, nullptr);
    PangoRectangle logical;
    pango_layout_line_get_extents(pango_layout_get_line_readonly(layout.get(), 0), nullptr, &logical);
    // y is measured down from the baseline, so the top is negative: y -12 and height 16 give
    // ascent 12 and descent 4.
    return {fromPango(logical.width), fromPango(-logical.y), fromPango(logical.height + logical.y)};
}

namespace {

// Carets of [begin, end) of a line, in Pango units from the line's start, as Pango's per-character
// query gives them. That query counts characters from the start of the whole text on every call,
// so a long text costs the square of its length.
std::vector<int> caretsAskingPango(PangoLayoutLine* line, const std::vector<std::size_t>& byteOf, std::size_t begin,
                                   std::size_t end) {
    std::vector<int> xs;
    xs.reserve(end - begin + 1);
    for (std::size_t i = begin; i < end; ++i) {
        int x = 0;
        pango_layout_line_index_to_x(line, static_cast<int>(byteOf[i]), FALSE, &x);
        xs.push_back(x);
    }
    int endX = 0;
    // The last caret is the trailing edge of the last character, so no byte beyond the line is
    // queried. An empty line gets the single caret 0.
    if (end > begin) pango_layout_line_index_to_x(line, static_cast<int>(byteOf[end - 1]), TRUE, &endX);
    xs.push_back(endX);
    return xs;
}

// The same carets read off the glyphs in one pass, where the query's answer is plainly the sum of
// the glyph widths before: left-to-right runs whose clusters are one character each, every one a
// cursor position. Empty for any other line (ligatures, combined marks, right-to-left runs).
std::vector<int> caretsFromGlyphs(PangoLayout* layout, PangoLayoutLine* line, const std::vector<std::size_t>& byteOf,
                                  std::size_t begin, std::size_t end) {
    int attrCount = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &attrCount);
    // Pango keeps one log attribute for each character plus one for the end, so `end` itself must
    // be a valid index in both tables.
    if (!attrs || end >= byteOf.size() || static_cast<std::size_t>(attrCount) <= end || !attrs[end].is_cursor_position)
        return {};
    // Success has at least one entry, even for an empty line, which lets an empty vector mean
    // failure.
    std::vector<int> xs(end - begin + 1, 0);
    std::size_t next = begin; // the character the next cluster must start at
    int x = 0;
    for (GSList* r = line->runs; r; r = r->next) {
        const auto* run = static_cast<const PangoGlyphItem*>(r->data);
        const PangoItem* item = run->item;
        const PangoGlyphString* glyphs = run->glyphs;
        // An odd embedding level means right to left, where x doesn't grow with the character
        // index.
        if (item->analysis.level % 2 != 0) return {};
        for (int k = 0; k < glyphs->num_glyphs;) {
            const int cluster = glyphs->log_clusters[k];
            int width = 0;
            int after = k;
            while (after < glyphs->num_glyphs && glyphs->log_clusters[after] == cluster)
                width += glyphs->glyphs[after++].geometry.width;
            // Cluster offsets count bytes from the item's start, so the last cluster ends at the
            // item's length.
            const int clusterEnd = after < glyphs->num_glyphs ? glyphs->log_clusters[after] : item->length;
            // The cluster must cover exactly the next character. An "fi" ligature at byte 0 ends
            // at byte 2 while byteOf[next + 1] is 1, so the line is left to Pango's query.
            if (next >= end || !attrs[next].is_cursor_position ||
                byteOf[next] != static_cast<std::size_t>(item->offset + cluster) ||
                byteOf[next + 1] != static_cast<std::size_t>(item->offset + clusterEnd))
                return {};
            xs[next - begin] = x;
            x += width;
            ++next;
            k = after;
        }
    }
    // Characters without a glyph would have no caret, so the glyphs must have reached `end`.
    if (next != end) return {};
    xs[end - begin] = end > begin ? x : 0;
    return xs;
}

} // namespace

std::vector<LineBox> PangoMeasurer::breakLines(const LayoutRequest& request) const {
    const std::u32string_view text = request.text;
    std::vector<std::size_t> byteOf;
    const PangoLayoutPtr layout =
        engine_->build(text, request.runs, request.fallback, 0, text.size(), nullptr, &byteOf);
    if (request.wrapWidth > 0 && std::isfinite(request.wrapWidth)) {
        // The cap keeps the product within int: 1e6 * 1024 is about 1.02e9. The floor of 1 keeps a
        // tiny width from becoming 0.
        pango_layout_set_width(layout.get(), std::max(1, static_cast<int>(std::min(request.wrapWidth, 1e6) * PANGO_SCALE)));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    // Turns a byte offset back into a code point index; the offsets rise strictly, so a binary
    // search works. With {0, 1, 3}, byte 3 gives 2, and a byte inside a character gives the next
    // one.
    const auto cpOf = [&](int byte) {
        const auto it = std::lower_bound(byteOf.begin(), byteOf.end(), static_cast<std::size_t>(std::max(byte, 0)));
        return static_cast<std::size_t>(it - byteOf.begin());
    };
    std::vector<LineBox> lines;
    for (GSList* l = pango_layout_get_lines_readonly(layout.get()); l; l = l->next) {
        auto* line = static_cast<PangoLayoutLine*>(l->data);
        LineBox box;
        box.begin = std::min(cpOf(line->start_index), text.size());
        box.end = std::clamp(cpOf(line->start_index + line->length), box.begin, text.size());
        // Pango leaves the paragraph's "\r" out of the line; be sure of it.
        while (box.end > box.begin && text[box.end - 1] == U'\r') --box.end;
        PangoRectangle logical;
        pango_layout_line_get_extents(line, nullptr, &logical);
        box.ascent = fromPango(-logical.y);
        box.descent = fromPango(logical.height + logical.y);
        std::vector<int> xs;
        if (carets_ == CaretReading::FromGlyphs) xs = caretsFromGlyphs(layout.get(), line, byteOf, box.begin, box.end);
        if (xs.empty()) xs = caretsAskingPango(line, byteOf, box.begin, box.end);
        box.caretX.reserve(xs.size());
        for (const int x : xs) box.caretX.push_back(fromPango(x));
        // Trailing blanks keep their carets but don't count in the width: for "ab" and two spaces
        // it is caretX[2]. A line of blanks takes caretX[0].
        std::size_t last = box.end;
        while (last > box.begin && isBlank(text[last - 1])) --last;
        box.width = box.caretX[last - box.begin];
        lines.push_back(std::move(box));
    }
    return lines;
}

void paintTextField(cairo_t* cr, const TextField& field, const ColorAdjust& color, double alpha,
                    const PangoTextEngine& engine) {
    const Rect box = field.box();
    // Written this way round, the test also rejects a NaN alpha.
    if (box.isEmpty() || !(alpha > 0)) return;
    const auto setColor = [&](std::uint32_t rgb) {
        const std::uint32_t c = color.apply(0xFF000000u | rgb);
        cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                              ((c >> 24) & 0xFF) / 255.0 * std::min(alpha, 1.0));
    };
    cairo_save(cr);
    if (field.background) {
        setColor(field.backgroundColor);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_fill(cr);
    }
    if (field.border) {
        setColor(field.borderColor);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, box.x + 0.5, box.y + 0.5, std::max(0.0, box.width - 1), std::max(0.0, box.height - 1));
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    double x1, y1, x2, y2;
    // The extents take in the caller's clip as well, so lines outside the part being redrawn are
    // skipped below.
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);

    const TextLayout& layout = field.layout();
    const StyledText& content = field.content();
    const double offset = field.scrollOffset();
    const PangoTextEngine::Paint paint{&color, std::min(alpha, 1.0)};
    const ResolvedStyle fallback = field.resolvedDefaultStyle();
    for (const TextLine& line : layout.lines) {
        const double top = line.y - offset;
        // Relies on the lines being in order from the top.
        if (top > y2) break;
        if (top + line.height() < y1 || line.end <= line.begin) continue;
        // Built from this line alone and without a wrap width, so the layout doesn't wrap it
        // again.
        const PangoLayoutPtr pl =
            engine.build(content.text, content.runs, fallback, line.begin, line.end, &paint, nullptr);
        cairo_move_to(cr, line.x, top + line.ascent);
        pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(pl.get(), 0));
    }
    if (const auto caret = field.caretRect()) {
        const std::optional<std::size_t> at = field.visibleCaret();
        // The caret takes the colour of the character before it, or of the first one at the start
        // of the text.
        const ResolvedStyle* s = *at > 0 ? content.styleAt(*at - 1) : content.styleAt(0);
        setColor(s ? s->color : fallback.color);
        cairo_rectangle(cr, caret->x, caret->y, caret->width, caret->height);
        cairo_fill(cr);
    }
    // cairo_restore() doesn't bring back the path, so the point left by cairo_move_to() is dropped
    // here.
    cairo_new_path(cr);
    cairo_restore(cr);
}

namespace {

// Bytes of plain values, for comparing looks.
class LookWriter {
public:
    template <class T>
    void put(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        out_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void put(const std::string& s) {
        // The length first keeps neighbours apart: "ab" then "c" differs from "a" then "bc".
        put(s.size());
        out_ += s;
    }
    // Goes field by field, since padding between fields could make equal styles differ.
    void put(const ResolvedStyle& s) {
        put(s.font);
        put(s.size);
        put(s.color);
        put(s.bold);
        put(s.letterSpacing);
        put(s.leading);
        put(s.align);
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

} // namespace

// Has to hold whatever paintTextField() reads from the field; something painted but not put here
// could change without the look changing. The colour adjustment and alpha aren't part of it, so
// they have to be compared separately.
std::string textFieldLook(const TextField& field) {
    LookWriter w;
    const Rect box = field.box();
    w.put(box.x);
    w.put(box.y);
    w.put(box.width);
    w.put(box.height);
    w.put(field.background);
    w.put(field.backgroundColor);
    w.put(field.border);
    w.put(field.borderColor);
    w.put(field.scrollOffset());
    w.put(field.resolvedDefaultStyle());
    const StyledText& content = field.content();
    w.put(content.text.size());
    for (const char32_t c : content.text) w.put(c);
    for (const auto& run : content.runs) {
        w.put(run.begin);
        w.put(run.end);
        w.put(run.style);
    }
    for (const TextLine& line : field.layout().lines) {
        w.put(line.begin);
        w.put(line.end);
        w.put(line.x);
        w.put(line.y);
        w.put(line.ascent);
        w.put(line.height());
    }
    const auto caret = field.caretRect();
    w.put(caret.has_value());
    if (caret) {
        w.put(caret->x);
        w.put(caret->y);
        w.put(caret->width);
        w.put(caret->height);
        // The caret's index picks its colour, so it belongs to the look as well.
        w.put(field.visibleCaret().value_or(0));
    }
    return w.take();
}

void installPangoText(Runtime& runtime) {
    // Shared by both services so that text is painted with the font options it was measured with.
    // Each holds a reference, the painter through its lambda.
    auto engine = std::make_shared<PangoTextEngine>();
    runtime.setService<TextMeasurer>(std::make_shared<PangoMeasurer>(engine));
    auto painter = std::make_shared<TextPainter>();
    painter->paint = [engine](cairo_t* cr, const Node& node, const ColorAdjust& color, double alpha) {
        if (const auto* field = dynamic_cast<const TextField*>(&node)) paintTextField(cr, *field, color, alpha, *engine);
    };
    painter->look = [](const Node& node) {
        const auto* field = dynamic_cast<const TextField*>(&node);
        return field ? textFieldLook(*field) : std::string();
    };
    runtime.setService<TextPainter>(std::move(painter));
}

} // namespace rt
