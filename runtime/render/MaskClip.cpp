/*
 * Builds a Cairo path that covers what a mask and its visible descendants draw, for the caller to
 * clip by. A lone filled rectangle is transformed and added directly; anything else is walked
 * recursively, with each node's drawing replayed into the path under its own matrix. Both ways end
 * with the identity matrix, and the path survives that because Cairo stores points already
 * transformed.
 */
#include "runtime/render/MaskClip.h"

#include <cmath>

#include "runtime/display/Container.h"
#include "runtime/display/PictureNode.h"
#include "runtime/render/CairoHandles.h"
#include "runtime/render/GraphicsReplay.h"

namespace rt {

namespace {

// The rectangle when the drawing is exactly one filled rectangle.
bool singleFilledRect(const Graphics& g, Rect* out) {
    if (!g.isSingleRect(out)) return false;
    bool filling = false;
    for (const auto& c : g.commands()) {
        // A rectangle drawn outside a fill is outline only and covers no area, so the fill state
        // at the rectangle decides.
        if (c.op == Graphics::Op::BeginFill) filling = true;
        else if (c.op == Graphics::Op::EndFill) filling = false;
        else if (c.op == Graphics::Op::Rect) return filling;
    }
    return false;
}

// Appends to the current path and never clears it, so the areas of successive nodes add up.
class AreaSink : public GraphicsSink {
public:
    explicit AreaSink(cairo_t* cr) : cr_(cr) {}
    // Colour and alpha don't matter: a fully transparent fill still masks.
    void fill(const VectorPath& path, std::uint32_t, double) override { path.emit(cr_); }
    void stroke(const VectorPath&, const LineStyle&) override {}
    void text(const std::shared_ptr<const TextRun>& run) override { rect(run->box); }
    void picture(const std::shared_ptr<Picture>&, const Rect& dest) override { rect(dest); }

private:
    void rect(const Rect& r) {
        if (!r.isEmpty()) cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    }
    cairo_t* cr_;
};

void addArea(cairo_t* cr, const Node& node, const Matrix& m, bool root) {
    // The mask itself masks even when hidden; hidden parts inside it do not.
    if (!root && (!node.visible() || node.isMask())) return;
    // Skips the children too, as their matrices are built on this one.
    if (!usableMatrix(m)) return;
    const cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr, &cm);
    if (const Graphics* g = graphicsOf(node)) {
        AreaSink sink(cr);
        replayGraphics(*g, sink);
    } else if (node.kind() == NodeKind::Picture || node.kind() == NodeKind::Text) {
        const Rect r = node.contentBounds();
        if (!r.isEmpty()) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    if (const auto* c = dynamic_cast<const Container*>(&node)) {
        for (const auto& child : c->children()) addArea(cr, *child, m * child->matrix(), false);
    }
}

} // namespace

void maskArea(cairo_t* cr, const Node& mask, const Matrix& maskToDevice) {
    cairo_new_path(cr);
    const Graphics* g = graphicsOf(mask);
    const auto* container = dynamic_cast<const Container*>(&mask);
    Rect r;
    // Children would add area of their own, and a rotated rectangle isn't a box, so both take the
    // general way.
    if (g && (!container || container->numChildren() == 0) && maskToDevice.isAxisAligned() &&
        singleFilledRect(*g, &r)) {
        const Rect d = maskToDevice.apply(r);
        cairo_identity_matrix(cr);
        // An empty or unplaceable rectangle leaves no area: everything is clipped away.
        if (!d.isEmpty() && std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.width) &&
            std::isfinite(d.height)) {
            cairo_rectangle(cr, d.x, d.y, d.width, d.height);
        }
    } else {
        addArea(cr, mask, maskToDevice, true);
        cairo_identity_matrix(cr);
    }
}

} // namespace rt
