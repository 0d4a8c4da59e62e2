#include "runtime/render/Renderer.h"

#include <string>
#include <unordered_map>

#include "runtime/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/Stage.h"
#include "runtime/render/AdjustedPictureCache.h"
#include "runtime/render/CairoHandles.h"
#include "runtime/render/ColorMath.h"
#include "runtime/render/GraphicsReplay.h"
#include "runtime/render/MaskClip.h"
#include "runtime/render/TextRunLayouts.h"

namespace rt {

namespace {

bool finiteRect(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

void setMatrix(cairo_t* cr, const Matrix& m) {
    const cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr, &cm);
}

// An adjustment that only scales opacity can be folded into the paint's alpha.
bool onlyFades(const ColorAdjust& a) {
    return a.redMul == 1 && a.greenMul == 1 && a.blueMul == 1 && a.redOff == 0 && a.greenOff == 0 &&
           a.blueOff == 0 && a.alphaOff == 0 && a.alphaMul >= 0 && a.alphaMul <= 1;
}

} // namespace

// Alpha multiplies down the tree and is applied per leaf: the game's art is made for overlapping
// parts of a faded clip to show through each other. The colour adjustment concatenates (outer
// after inner) and is applied per leaf too. Neither needs an offscreen group.
struct Renderer::Impl {
    AdjustedPictureCache adjusted;
    TextRunLayouts texts;
    bool reportedError = false;

    // State of the render in progress.
    cairo_t* cr = nullptr;
    const Picture* target = nullptr;
    std::shared_ptr<Picture> targetSnapshot;
    bool forceSmoothing = false;
    // Surfaces over the pictures drawn this frame: a picture shown by many nodes is wrapped once.
    std::unordered_map<const Picture*, std::pair<std::shared_ptr<Picture>, SurfacePtr>> frameSurfaces;

    // Runs one render into `surface`; `paint` draws.
    template <class F>
    void render(cairo_surface_t* surface, const Picture* into, bool smoothing, F&& paint) {
        CairoPtr context(cairo_create(surface));
        cr = context.get();
        target = into;
        forceSmoothing = smoothing;
        paint();
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS && !reportedError) {
            reportedError = true;
            logError(std::string("Renderer: drawing failed: ") + cairo_status_to_string(cairo_status(cr)));
        }
        context.reset();
        cr = nullptr;
        target = nullptr;
        targetSnapshot.reset();
        frameSurfaces.clear();
        adjusted.sweep();
        texts.sweep();
    }

    void drawStageContent(const Stage& stage, const Matrix& base) {
        const ColorAdjust none;
        if (!stage.graphics().empty()) paintGraphics(stage.graphics(), base, none, 1);
        for (const auto& child : stage.children()) drawChild(*child, base, none, 1);
    }

    void drawChild(const Node& node, const Matrix& parentMatrix, const ColorAdjust& parentAdjust, double parentAlpha) {
        if (!node.visible() || node.isMask()) return;
        const double alpha = parentAlpha * node.alpha();
        if (!(alpha > 0)) return;
        const Matrix m = parentMatrix * node.matrix();
        if (!usableMatrix(m)) return;
        if (node.colorAdjust().isIdentity()) drawNode(node, m, parentAdjust, alpha);
        else drawNode(node, m, parentAdjust.concat(node.colorAdjust()), alpha);
    }

    // `m`, `adjust` and `alpha` already include the node's own.
    void drawNode(const Node& node, const Matrix& m, const ColorAdjust& adjust, double alpha) {
        const auto& mask = node.mask();
        if (mask) {
            cairo_save(cr);
            // A mask on the tree keeps its own place; a loose one is placed relative to its user.
            const Matrix maskMatrix =
                mask->parent() ? m * node.globalMatrix().inverted() * mask->globalMatrix() : m * mask->matrix();
            if (!usableMatrix(maskMatrix) || !clipToMask(cr, *mask, maskMatrix)) {
                cairo_restore(cr);
                return;
            }
        }
        switch (node.kind()) {
        case NodeKind::Container:
            if (const auto* c = dynamic_cast<const Container*>(&node)) {
                if (!c->graphics().empty()) paintGraphics(c->graphics(), m, adjust, alpha);
                for (const auto& child : c->children()) drawChild(*child, m, adjust, alpha);
            }
            break;
        case NodeKind::Shape:
            if (const Graphics* g = graphicsOf(node)) paintGraphics(*g, m, adjust, alpha);
            break;
        case NodeKind::Picture:
            if (const auto* p = dynamic_cast<const PictureNode*>(&node); p && p->picture()) {
                drawPicture(p->picture(), p->picture()->rect(), m, adjust, alpha, p->smoothing() || forceSmoothing);
            }
            break;
        case NodeKind::Text: paintText(node, m, adjust, alpha); break;
        }
        if (mask) cairo_restore(cr);
    }

    void paintText(const Node& node, const Matrix& m, const ColorAdjust& adjust, double alpha) {
        Runtime* runtime = Runtime::currentOrNull();
        const TextPainter* painter = runtime ? runtime->findService<TextPainter>() : nullptr;
        if (!painter || !painter->paint) return;
        cairo_save(cr);
        setMatrix(cr, m);
        cairo_new_path(cr);
        painter->paint(cr, node, adjust, std::min(alpha, 1.0));
        cairo_restore(cr);
    }

    class Painter : public GraphicsSink {
    public:
        Painter(Impl& impl, const Matrix& m, const ColorAdjust& adjust, double alpha)
            : impl_(impl), cr_(impl.cr), m_(m), adjust_(adjust), alpha_(alpha) {}
        void fill(const VectorPath& path, std::uint32_t rgb, double colorAlpha) override {
            const Rgba c = adjustedColor(rgb, colorAlpha, adjust_, alpha_);
            if (!(c.a > 0)) return;
            cairo_new_path(cr_);
            path.emit(cr_);
            cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr_);
        }
        void stroke(const VectorPath& path, const LineStyle& style) override {
            const Rgba c = adjustedColor(style.rgb, style.alpha, adjust_, alpha_);
            if (!(c.a > 0) || !(style.width > 0)) return;
            cairo_new_path(cr_);
            path.emit(cr_);
            cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
            cairo_set_line_width(cr_, style.width);
            cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr_);
        }
        void text(const std::shared_ptr<const TextRun>& run) override { impl_.texts.draw(cr_, run, adjust_, alpha_); }
        void picture(const std::shared_ptr<Picture>& picture, const Rect& dest) override {
            impl_.drawPicture(picture, dest, m_, adjust_, alpha_, true);
            setMatrix(cr_, m_);
        }

    private:
        Impl& impl_;
        cairo_t* cr_;
        const Matrix& m_;
        const ColorAdjust& adjust_;
        double alpha_;
    };

    void paintGraphics(const Graphics& g, const Matrix& m, const ColorAdjust& adjust, double alpha) {
        setMatrix(cr, m);
        Painter painter(*this, m, adjust, alpha);
        replayGraphics(g, painter);
    }

    // The picture's pixels as a paint source. Drawing a picture into itself reads a copy made
    // when first needed.
    cairo_surface_t* plainSurface(const std::shared_ptr<Picture>& picture) {
        auto& slot = frameSurfaces[picture.get()];
        if (!slot.second) slot = {picture, wrapPictureAsSource(*picture)};
        return slot.second.get();
    }

    void drawPicture(std::shared_ptr<Picture> picture, const Rect& dest, const Matrix& m, const ColorAdjust& adjust,
                     double alpha, bool smoothing) {
        if (dest.isEmpty() || !finiteRect(dest)) return;
        if (picture.get() == target) {
            if (!targetSnapshot) targetSnapshot = target->clone();
            picture = targetSnapshot;
        }
        cairo_surface_t* source;
        if (adjust.isIdentity()) {
            source = plainSurface(picture);
        } else if (onlyFades(adjust)) {
            alpha *= adjust.alphaMul;
            source = plainSurface(picture);
        } else {
            source = adjusted.get(picture, adjust);
        }
        alpha = std::min(alpha, 1.0);
        if (!source || !(alpha > 0)) return;
        const double w = picture->width(), h = picture->height();
        if (!(w > 0) || !(h > 0)) return;
        setMatrix(cr, m);
        cairo_translate(cr, dest.x, dest.y);
        cairo_scale(cr, dest.width / w, dest.height / h);
        cairo_set_source_surface(cr, source, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        // A paint of a bounded source touches only the picture's footprint; a rectangle fill
        // under rotation costs a full-target mask in Cairo.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_NONE);
        if (alpha >= 1) cairo_paint(cr);
        else cairo_paint_with_alpha(cr, alpha);
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::renderStage(const Stage& stage, Picture& target) {
    const SurfacePtr surface = wrapPicture(target);
    impl_->render(surface.get(), &target, false, [&] {
        const std::uint32_t bg = stage.backgroundColor();
        cairo_set_source_rgb(impl_->cr, ((bg >> 16) & 0xFF) / 255.0, ((bg >> 8) & 0xFF) / 255.0, (bg & 0xFF) / 255.0);
        cairo_paint(impl_->cr);
        impl_->drawStageContent(stage, Matrix::identity());
    });
    target.touch();
}

void Renderer::renderStageTo(const Stage& stage, std::uint32_t* pixels, int width, int height, int strideBytes,
                             const Matrix& stageToPixels) {
    if (!pixels || width < 1 || height < 1 || strideBytes < width * 4 || strideBytes % 4 != 0) {
        logError("Renderer: bad target buffer " + std::to_string(width) + "x" + std::to_string(height) + " stride " +
                 std::to_string(strideBytes));
        return;
    }
    const SurfacePtr surface = wrapPixels(pixels, width, height, strideBytes);
    impl_->render(surface.get(), nullptr, false, [&] {
        cairo_t* cr = impl_->cr;
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        if (!usableMatrix(stageToPixels)) return;
        setMatrix(cr, stageToPixels);
        cairo_rectangle(cr, 0, 0, stage.stageWidth(), stage.stageHeight());
        cairo_clip(cr);
        const std::uint32_t bg = stage.backgroundColor();
        cairo_set_source_rgb(cr, ((bg >> 16) & 0xFF) / 255.0, ((bg >> 8) & 0xFF) / 255.0, (bg & 0xFF) / 255.0);
        cairo_paint(cr);
        impl_->drawStageContent(stage, stageToPixels);
    });
}

void Renderer::renderNode(const Node& node, Picture& target, const Matrix& matrix, const ColorAdjust* adjust,
                          const Rect* clip, bool smoothing) {
    // The subtree is drawn in its own space: its own transform, opacity and colour adjustment
    // give way to the arguments, and it is drawn even when hidden or serving as a mask, because
    // the game draws clips into pictures to snapshot them wherever they stand.
    if (clip && (clip->isEmpty() || !finiteRect(*clip))) return;
    const SurfacePtr surface = wrapPicture(target);
    impl_->render(surface.get(), &target, smoothing, [&] {
        if (clip) {
            cairo_rectangle(impl_->cr, clip->x, clip->y, clip->width, clip->height);
            cairo_clip(impl_->cr);
        }
        if (!usableMatrix(matrix)) return;
        impl_->drawNode(node, matrix, adjust ? *adjust : ColorAdjust{}, 1);
    });
    target.touch();
}

} // namespace rt

namespace rt {

Renderer::CacheStats Renderer::cacheStats() const {
    return {impl_->adjusted.size(), impl_->adjusted.bytes(), impl_->adjusted.builds(), impl_->texts.size()};
}

} // namespace rt
