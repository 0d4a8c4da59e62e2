#pragma once
// Pango layouts of the static text runs drawn by Graphics, kept per run so that a label is
// shaped once. Layouts use unhinted metrics, so one layout serves any transform.
#include <cairo.h>

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

#include "runtime/display/ColorAdjust.h"
#include "runtime/display/Geometry.h"
#include "runtime/render/CairoHandles.h"

namespace rt {

struct TextRun;

class TextRunLayouts {
public:
    // The font used when a run names none.
    static constexpr const char* kDefaultFont = "IPAGothic";

    explicit TextRunLayouts(std::size_t maxEntries = 512);

    // Draws the run in its box under the context's current transform.
    void draw(cairo_t* cr, const std::shared_ptr<const TextRun>& run, const ColorAdjust& adjust, double alpha);
    // Where the run's ink lies, in the run's space (its box may be smaller than its text).
    Rect inkRect(const std::shared_ptr<const TextRun>& run);
    void sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        const TextRun* key;
        std::weak_ptr<const TextRun> run;
        PangoLayoutPtr layout;
    };
    using List = std::list<Entry>;
    PangoLayout* layoutFor(const std::shared_ptr<const TextRun>& run);
    PangoLayoutPtr build(const TextRun& run) const;

    std::size_t maxEntries_;
    PangoContextPtr context_;
    List entries_; // most recently used first
    std::unordered_map<const TextRun*, List::iterator> index_;
};

} // namespace rt
