#pragma once
// Text fields through Pango: the measurer the game lays text out with and the painter the
// renderer draws fields with. Both share one Pango context with unhinted metrics, so a layout
// measured once holds under any transform. Game code never includes this header.
#include <memory>
#include <string>

#include "runtime/display/TextMeasurer.h"

typedef struct _cairo cairo_t;

namespace rt {

class Runtime;
class TextField;
struct ColorAdjust;
class PangoTextEngine;

class PangoMeasurer final : public TextMeasurer {
public:
    // How a line's caret positions are found: read off its glyphs where that is exact (asking
    // Pango elsewhere), or asked of Pango character by character, which is slow on long texts
    // and kept as the measure of the other.
    enum class CaretReading { FromGlyphs, AskPango };

    PangoMeasurer();
    explicit PangoMeasurer(std::shared_ptr<PangoTextEngine> engine, CaretReading carets = CaretReading::FromGlyphs);
    ~PangoMeasurer() override;
    RunMetrics measure(std::u32string_view run, const ResolvedStyle& style) const override;
    // Pango's own breaking (word, then character) at the wrap width.
    std::vector<LineBox> breakLines(const LayoutRequest& request) const override;
    const std::shared_ptr<PangoTextEngine>& engine() const { return engine_; }

private:
    std::shared_ptr<PangoTextEngine> engine_;
    CaretReading carets_ = CaretReading::FromGlyphs;
};

// Draws a field under the context's current transform (the field's space): background and
// border, then the lines that fall inside both the box and the context's clip, in their
// run colours adjusted by `color` and `alpha`, then the caret of a focused input field.
void paintTextField(cairo_t* cr, const TextField& field, const ColorAdjust& color, double alpha,
                    const PangoTextEngine& engine);

// Everything paintTextField reads of the field, as bytes: fields of equal looks paint equal
// pixels under the same transform and colours.
std::string textFieldLook(const TextField& field);

// Registers the Pango TextMeasurer and the TextPainter (runtime/render/Renderer.h) services.
void installPangoText(Runtime& runtime);

} // namespace rt
