/*
 * Shapes static text runs with Pango and keeps the layouts in a list ordered by last use, with a
 * map from run address to list node for quick lookup. Drawing and measuring both go through the
 * same lookup, so whichever comes first pays for the shaping. List and map must change together:
 * an entry removed from one is removed from the other. Runs are held weakly, and a sweep drops the
 * layouts of those that died.
 */
#include "runtime/render/TextRunLayouts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/display/Graphics.h"
#include "runtime/render/ColorMath.h"

namespace rt {

TextRunLayouts::TextRunLayouts(std::size_t maxEntries) : maxEntries_(maxEntries) {
    context_.reset(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    FontOptionsPtr options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_.get(), options.get());
}

PangoLayoutPtr TextRunLayouts::build(const TextRun& run) const {
    PangoLayoutPtr layout(pango_layout_new(context_.get()));
    // Pango tries a comma-separated family list in order, so the default font supplies glyphs that
    // the run's own font lacks.
    const std::string family = run.font.empty() ? std::string(kDefaultFont) : run.font + "," + kDefaultFont;
    FontDescriptionPtr font(pango_font_description_new());
    pango_font_description_set_family(font.get(), family.c_str());
    // Infinity and NaN become 12, while 0.2 is raised to 1 and 5000 lowered to 1000. The finite
    // test comes first because clamp would let NaN through.
    const double size = std::isfinite(run.size) ? std::clamp(run.size, 1.0, 1000.0) : 12.0;
    pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
    pango_font_description_set_weight(font.get(), run.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_text(layout.get(), run.text.data(), static_cast<int>(run.text.size()));
    // Below the upper bound, the width times PANGO_SCALE (1024) stays under about 1.02 billion and
    // fits an int. Other widths, NaN included, leave the text unwrapped and left aligned.
    if (run.box.width > 0 && run.box.width < 1e6) {
        pango_layout_set_width(layout.get(), static_cast<int>(run.box.width * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout.get(), run.align == 1   ? PANGO_ALIGN_CENTER
                                                 : run.align == 2 ? PANGO_ALIGN_RIGHT
                                                                  : PANGO_ALIGN_LEFT);
    }
    return layout;
}

// The entry owns the returned layout, so use the pointer before another lookup can evict it.
PangoLayout* TextRunLayouts::layoutFor(const std::shared_ptr<const TextRun>& run) {
    if (const auto found = index_.find(run.get()); found != index_.end()) {
        const auto it = found->second;
        // A new run can take the address of a dead one; the weak pointer then no longer yields
        // this run, and the stale layout is replaced below.
        if (it->run.lock() == run) {
            // Splicing relinks the node without invalidating iterators, so the one stored in the
            // map stays good.
            entries_.splice(entries_.begin(), entries_, it);
            return it->layout.get();
        }
        index_.erase(found);
        entries_.erase(it);
    }
    entries_.push_front({run.get(), run, build(*run)});
    index_[run.get()] = entries_.begin();
    while (entries_.size() > maxEntries_) {
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return entries_.front().layout.get();
}

void TextRunLayouts::draw(cairo_t* cr, const std::shared_ptr<const TextRun>& run, const ColorAdjust& adjust,
                          double alpha) {
    if (!run || run->text.empty()) return;
    const Rgba c = adjustedColor(run->color, run->alpha, adjust, alpha);
    // Written as a negation so that a NaN alpha is skipped too, before any layout is built.
    if (!(c.a > 0)) return;
    PangoLayout* layout = layoutFor(run);
    cairo_move_to(cr, run->box.x, run->box.y);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    pango_cairo_show_layout(cr, layout);
    // Clears the current point set above, so that it cannot join the caller's next path.
    cairo_new_path(cr);
}

Rect TextRunLayouts::inkRect(const std::shared_ptr<const TextRun>& run) {
    if (!run || run->text.empty()) return {};
    PangoRectangle ink;
    pango_layout_get_extents(layoutFor(run), &ink, nullptr);
    const double scale = PANGO_SCALE;
    // Pango units become the run's units: ink.x of 512 with the box at 10 gives 10.5. Ink offsets
    // can be negative, putting the result left of or above the box.
    return {run->box.x + ink.x / scale, run->box.y + ink.y / scale, ink.width / scale, ink.height / scale};
}

void TextRunLayouts::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Taken before the erase, which invalidates the current iterator.
        const auto next = std::next(it);
        if (it->run.expired()) {
            // The stored address still finds the map entry when the run itself is gone; it is used
            // as a key and not dereferenced.
            index_.erase(it->key);
            entries_.erase(it);
        }
        it = next;
    }
}

} // namespace rt
