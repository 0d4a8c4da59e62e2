#include "runtime/render/Renderer.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "runtime/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/Stage.h"
#include "runtime/render/AdjustedPictureCache.h"
#include "runtime/render/BandWorkers.h"
#include "runtime/render/CairoHandles.h"
#include "runtime/render/ColorMath.h"
#include "runtime/render/DevicePictures.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/FrameDamage.h"
#include "runtime/render/GraphicsReplay.h"
#include "runtime/render/MaskClip.h"
#include "runtime/render/ShapePictures.h"
#include "runtime/render/TextPictures.h"
#include "runtime/render/TextRunLayouts.h"

namespace rt {

namespace {

bool finiteRect(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// An adjustment that only scales opacity can be folded into the paint's alpha.
bool onlyFades(const ColorAdjust& a) {
    return a.redMul == 1 && a.greenMul == 1 && a.blueMul == 1 && a.redOff == 0 && a.greenOff == 0 &&
           a.blueOff == 0 && a.alphaOff == 0 && a.alphaMul >= 0 && a.alphaMul <= 1;
}

Rgba opaque(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1};
}

// Device pictures handed to a worker at once during the walk: a worker woken for each one would
// take the walk's core from it as often.
constexpr std::size_t kBuildsPerTask = 8;

// Antialiased edges and a smoothing filter reach past a drawing's exact bounds.
constexpr int kEdgeMargin = 2;

bool turnsOrScales(const Matrix& m) { return !(m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1); }

// How far `toDevice`'s translation moves to the nearest `1 / steps` of a pixel.
Vec2 snapping(const Matrix& toDevice, double steps) {
    return {std::round(toDevice.tx * steps) / steps - toDevice.tx, std::round(toDevice.ty * steps) / steps - toDevice.ty};
}

Matrix moved(Matrix m, const Vec2& by) {
    m.tx += by.x;
    m.ty += by.y;
    return m;
}

void appendLook(std::string& look, const ColorAdjust& adjust, double alpha) {
    const double parts[9] = {adjust.redMul, adjust.greenMul, adjust.blueMul, adjust.alphaMul, adjust.redOff,
                             adjust.greenOff, adjust.blueOff, adjust.alphaOff, alpha};
    look.append(reinterpret_cast<const char*>(parts), sizeof parts);
}

} // namespace

RenderOptions RenderOptions::forFrames() {
    RenderOptions o;
    const unsigned cores = std::thread::hardware_concurrency();
    // Two bands: on a machine shared with other work, a frame waits for its slowest thread, and
    // each thread more is one more to be held up.
    o.bands = static_cast<int>(std::clamp(cores / 2, 1u, 2u));
    o.damage = true;
    o.snapTurned = true;
    return o;
}

// A frame is one pipeline:
//  1. walk: the tree, on the calling thread, into a DrawList of paint operations in device pixels.
//     Transforms and opacity multiply down the tree; colour adjustments concatenate (outer after
//     inner). Both apply per leaf: the parts of a faded clip show through each other, so no
//     offscreen group is needed. Text is drawn into pictures here (Pango stays on this thread).
//  2. cull: a leaf whose pixels miss the target or its masks' area is left out of the list, and
//     so is one that later opaque pixels hide whole.
//  3. draw: each band (a run of whole strips of the target's rows) draws the operations that
//     touch it, on the band workers; the bands' pixels are disjoint, so their order never shows.
//     Into pixels that hold the last frame, only the tiles where the two frames differ are drawn.
//  4. present: the backend shows the target (the drawn tiles only, where it can).
struct Renderer::Impl {
    explicit Impl(const RenderOptions& o) : options(o), devicePictures(o.cachePictures), shapePictures(o.cachePictures) {
        options.bands = std::max(1, options.bands);
        scratch.reset(cairo_create(scratchSurface.get()));
    }

    RenderOptions options;
    AdjustedPictureCache adjusted;
    TextRunLayouts texts;
    TextPictures textPictures;
    DevicePictures devicePictures;
    ShapePictures shapePictures;
    // The first failure of a device picture drawn this frame.
    std::atomic<int> buildStatus{CAIRO_STATUS_SUCCESS};
    std::vector<std::function<void(int)>> pendingBuilds;
    std::unique_ptr<BandWorkers> workers; // made for the first banded frame; its tasks use the above
    bool reportedError = false;
    FrameStats lastFrame;

    // A context that only builds mask paths and measures them.
    SurfacePtr scratchSurface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)};
    CairoPtr scratch;

    // State of the walk in progress.
    DrawList list;
    // The last frame drawn into kept pixels, and where.
    DrawList previous;
    struct Placed {
        const std::uint32_t* pixels = nullptr;
        int width = 0, height = 0, strideBytes = 0;
        Matrix matrix;
        friend bool operator==(const Placed&, const Placed&) = default;
    };
    std::optional<Placed> previousAt;
    PixelRect target;
    PixelRect clip; // what the masks around the node in hand leave of the target
    const Picture* targetPicture = nullptr;
    std::shared_ptr<Picture> targetSnapshot;
    bool forceSmoothing = false;
    std::unordered_map<const void*, int> sourceIndex;

    // ---- the pipeline

    // `at`: the placement of a frame whose pixels the caller keeps; `kept`: they hold the last one.
    template <class F>
    void render(std::uint32_t* pixels, int width, int height, int strideBytes, const Picture* into, bool smoothing,
                const std::optional<Placed>& at, bool kept, F&& walk) {
        if (options.bands > 1 && !workers) workers = std::make_unique<BandWorkers>(options.bands - 1);
        list.clear();
        sourceIndex.clear();
        target = {0, 0, width, height};
        clip = target;
        targetPicture = into;
        forceSmoothing = smoothing;
        walk();
        if (options.cull) hideCovered(list);
        const bool againstLast = options.damage && options.cull && kept && at && previousAt == at;
        const std::vector<PixelRect> drawn =
            againstLast ? FrameDamage::between(previous, list, target) : std::vector<PixelRect>{target};
        draw(pixels, width, height, strideBytes, drawn);
        if (options.damage && at) {
            std::swap(list, previous); // its sources stay alive, so their addresses name them
            previousAt = at;
        } else {
            previous.clear();
            previousAt.reset();
        }
        list.clear();
        sourceIndex.clear();
        targetPicture = nullptr;
        targetSnapshot.reset();
        adjusted.sweep();
        texts.sweep();
        textPictures.sweep();
        devicePictures.sweep();
        shapePictures.sweep();
    }

    void draw(std::uint32_t* pixels, int width, int height, int strideBytes, const std::vector<PixelRect>& drawn) {
        // Bands are runs of whole strips of about equal work, three for each thread so that a
        // thread that is held up leaves its others to the rest. One thread draws a run at a time
        // too, so that the rows in hand stay in its cache while every layer is composited over them.
        const int strips = (height + kStripRows - 1) / kStripRows;
        const int bands = list.direct ? 1 : std::clamp(strips, 1, options.bands);
        std::vector<int> cuts{0};
        if (bands > 1) {
            cuts = balancedRuns(list, drawn, width, height, 3 * bands);
        } else {
            for (int s = list.direct ? strips : 5; s < strips; s += 5) cuts.push_back(s * kStripRows);
            cuts.push_back(height);
        }
        const int runs = int(cuts.size()) - 1;
        lastFrame = {list.ops.size(), bands, {}};
        for (const PixelRect& r : drawn) {
            lastFrame.drawn.push_back({double(r.x0), double(r.y0), double(r.width()), double(r.height())});
        }
        const bool everything = drawn.size() == 1 && drawn[0] == target;
        // The bands share the device pictures drawn while the tree was walked.
        if (workers) {
            postBuilds();
            workers->finishPosted();
        }
        std::vector<cairo_status_t> status(std::size_t(runs) + 1, CAIRO_STATUS_SUCCESS);
        status[std::size_t(runs)] = cairo_status_t(buildStatus.exchange(CAIRO_STATUS_SUCCESS));
        // Each thread its own surfaces over the target and the sources: no Cairo object is shared.
        struct ThreadSurfaces {
            SurfacePtr target;
            BandSources sources;
        };
        std::vector<ThreadSurfaces> perThread(static_cast<std::size_t>(bands));
        const auto band = [&](int i, int thread) {
            ThreadSurfaces& own = perThread[std::size_t(thread)];
            if (!own.target) own.target = wrapPixels(pixels, width, height, strideBytes);
            const PixelRect rows{0, cuts[std::size_t(i)], width, cuts[std::size_t(i) + 1]};
            status[std::size_t(i)] = drawBand(list, own.target.get(), rows, everything ? nullptr : &drawn, own.sources);
        };
        if (bands == 1) {
            for (int i = 0; i < runs; ++i) band(i, 0);
        } else {
            workers->run(runs, band);
        }
        for (const cairo_status_t s : status) {
            if (s != CAIRO_STATUS_SUCCESS && !reportedError) {
                reportedError = true;
                logError(std::string("Renderer: drawing failed: ") + cairo_status_to_string(s));
            }
        }
    }

    // ---- walk and cull

    // `bounds` is what the operation can touch; false when culling leaves it out.
    bool place(DrawOp& op, const PixelRect& bounds) {
        op.bounds = options.cull ? bounds.intersected(clip) : target;
        return !op.bounds.empty();
    }

    void push(DrawOp op, const PixelRect& bounds) {
        if (place(op, bounds)) list.ops.push_back(std::move(op));
    }

    void walkStage(const Stage& stage, const Matrix& base) {
        const ColorAdjust none;
        if (!stage.graphics().empty()) walkGraphics(stage.graphics(), base, none, 1);
        for (const auto& child : stage.children()) walkChild(*child, base, none, 1);
    }

    void walkChild(const Node& node, const Matrix& parentMatrix, const ColorAdjust& parentAdjust, double parentAlpha) {
        if (!node.visible() || node.isMask()) return;
        const double alpha = parentAlpha * node.alpha();
        if (!(alpha > 0)) return;
        const Matrix m = parentMatrix * node.matrix();
        if (!usableMatrix(m)) return;
        if (node.colorAdjust().isIdentity()) walkNode(node, m, parentAdjust, alpha);
        else walkNode(node, m, parentAdjust.concat(node.colorAdjust()), alpha);
    }

    // `m`, `adjust` and `alpha` already include the node's own.
    void walkNode(const Node& node, const Matrix& m, const ColorAdjust& adjust, double alpha) {
        const auto& mask = node.mask();
        const PixelRect outer = clip;
        if (mask) {
            // A mask on the tree keeps its own place; a loose one is placed relative to its user.
            const Matrix maskMatrix =
                mask->parent() ? m * node.globalMatrix().inverted() * mask->globalMatrix() : m * mask->matrix();
            if (!usableMatrix(maskMatrix) || !pushClip(*mask, maskMatrix)) return;
        }
        switch (node.kind()) {
        case NodeKind::Container:
            if (const auto* c = dynamic_cast<const Container*>(&node)) {
                if (!c->graphics().empty()) walkGraphics(c->graphics(), m, adjust, alpha);
                for (const auto& child : c->children()) walkChild(*child, m, adjust, alpha);
            }
            break;
        case NodeKind::Shape:
            if (const Graphics* g = graphicsOf(node)) walkGraphics(*g, m, adjust, alpha);
            break;
        case NodeKind::Picture:
            if (const auto* p = dynamic_cast<const PictureNode*>(&node); p && p->picture()) {
                walkPicture(p->picture(), p->picture()->rect(), m, adjust, alpha, p->smoothing() || forceSmoothing);
            }
            break;
        case NodeKind::Text: walkText(node, m, adjust, alpha); break;
        }
        if (mask) {
            // A clip that nothing was drawn under is taken back out.
            if (list.ops.back().kind == DrawOp::Kind::PushClip) {
                list.ops.pop_back();
                list.clips.pop_back();
            } else {
                DrawOp pop;
                pop.kind = DrawOp::Kind::PopClip;
                pop.bounds = clip;
                list.ops.push_back(std::move(pop));
            }
            clip = outer;
        }
    }

    // Clips to the area of `mask`; false when nothing can show through it.
    bool pushClip(const Node& mask, const Matrix& maskToDevice) {
        if (cairo_status(scratch.get()) != CAIRO_STATUS_SUCCESS) scratch.reset(cairo_create(scratchSurface.get()));
        cairo_t* s = scratch.get();
        maskArea(s, mask, maskToDevice);
        return pushClipPath(s);
    }

    // Clips to the scratch context's path (device space).
    bool pushClipPath(cairo_t* s) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cairo_path_extents(s, &x1, &y1, &x2, &y2);
        const PixelRect area = PixelRect::around({x1, y1, x2 - x1, y2 - y1}, 1);
        const PixelRect inside = area.intersected(clip);
        if (!(x2 > x1 && y2 > y1) || inside.empty()) {
            cairo_new_path(s);
            return false;
        }
        clip = inside;
        list.clips.emplace_back(cairo_copy_path(s));
        cairo_new_path(s);
        DrawOp op;
        op.kind = DrawOp::Kind::PushClip;
        op.clip = int(list.clips.size()) - 1;
        op.bounds = inside;
        list.ops.push_back(std::move(op));
        return true;
    }

    bool pushClipRect(const Rect& device) {
        cairo_t* s = scratch.get();
        cairo_new_path(s);
        cairo_identity_matrix(s);
        cairo_rectangle(s, device.x, device.y, device.width, device.height);
        return pushClipPath(s);
    }

    int sourceOf(const void* key, const PixelView& view, std::shared_ptr<const void> owner) {
        const auto [it, added] = sourceIndex.emplace(key, int(list.sources.size()));
        if (added) {
            list.sources.push_back(view);
            list.keep.push_back(std::move(owner));
        }
        return it->second;
    }

    int plainSource(const std::shared_ptr<Picture>& picture) {
        return sourceOf(picture.get(),
                        {picture->data(), picture->width(), picture->height(), picture->stride(), !picture->transparent(),
                         picture->version()},
                        picture);
    }

    int surfaceSource(cairo_surface_t* surface) {
        const PixelView view{reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface)),
                             cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                             cairo_image_surface_get_stride(surface)};
        // The frame holds its own reference: a cache may drop the surface before the bands draw.
        std::shared_ptr<const void> hold(cairo_surface_reference(surface), cairo_surface_destroy);
        return sourceOf(surface, view, std::move(hold));
    }

    void walkPicture(std::shared_ptr<Picture> picture, const Rect& dest, const Matrix& m, const ColorAdjust& adjust,
                     double alpha, bool smoothing) {
        if (dest.isEmpty() || !finiteRect(dest)) return;
        if (!(picture->width() > 0) || !(picture->height() > 0)) return;
        // Drawing a picture into itself reads a copy made when first needed.
        if (picture.get() == targetPicture) {
            if (!targetSnapshot) targetSnapshot = targetPicture->clone();
            picture = targetSnapshot;
        }
        DrawOp op;
        op.kind = DrawOp::Kind::Picture;
        if (adjust.isIdentity()) {
            op.source = plainSource(picture);
        } else if (onlyFades(adjust)) {
            alpha *= adjust.alphaMul;
            op.source = plainSource(picture);
        } else {
            cairo_surface_t* s = adjusted.get(picture, adjust);
            if (!s) return;
            op.source = surfaceSource(s);
        }
        op.alpha = std::min(alpha, 1.0);
        if (!(op.alpha > 0)) return;
        op.matrix = m;
        op.dest = dest;
        op.smooth = smoothing;
        const PixelView& v = list.sources[std::size_t(op.source)];
        Matrix toDevice = m * Matrix::translation(dest.x, dest.y) * Matrix::scaling(dest.width / v.width, dest.height / v.height);
        if (options.snapTurned && turnsOrScales(toDevice)) {
            const Vec2 by = snapping(toDevice, 4);
            op.matrix = moved(op.matrix, by);
            toDevice = moved(toDevice, by);
        }
        const PixelRect footprint = PixelRect::around(op.matrix.apply(dest), kEdgeMargin);
        if (!place(op, footprint)) return;
        // Smoothed between whole pixels, a picture is sampled anew: drawn once at that offset, it
        // is composited from there for as long as it stays.
        int x = 0, y = 0;
        if (!(toDevice.a == 1 && toDevice.b == 0 && toDevice.c == 0 && toDevice.d == 1) ||
            (smoothing && !wholePixels(op, v, x, y))) {
            // Its own picture covers what it touches of the target, whatever culling leaves of it.
            const PixelRect area = footprint.intersected(target);
            if (area.empty()) return;
            const DevicePictures::Shown shown = devicePictures.get(v.pixels, v.version, list.keep[std::size_t(op.source)],
                                                                   toDevice, smoothing, area, v.opaque);
            addDevice(op, area, shown.pixels, shown.drawn, shown.opaque);
        }
        list.ops.push_back(std::move(op));
    }

    // `op`, the next operation of the list, is composited from `pixels`, its device picture of
    // `area`; `drawn`: they hold it already.
    void addDevice(DrawOp& op, const PixelRect& area, const std::shared_ptr<DevicePixels>& pixels, bool drawn,
                   const PixelRect& opaque = {}) {
        DevicePicture d;
        d.area = area;
        d.measured = pixels.get();
        d.pixels = sourceOf(pixels.get(), {pixels->pixels.data(), area.width(), area.height(), area.width() * 4}, pixels);
        d.op = list.ops.size();
        d.draw = !drawn;
        d.opaque = opaque;
        list.devices.push_back(d);
        op.device = int(list.devices.size()) - 1;
        if (d.draw) build(op, area, pixels);
    }

    // Draws the device picture of `op` into `pixels` on a worker, while the walk goes on. The
    // task holds its own copies of what it reads, for the list grows meanwhile.
    void build(const DrawOp& op, const PixelRect& area, std::shared_ptr<DevicePixels> pixels) {
        DrawOp own;
        own.kind = op.kind;
        own.matrix = op.matrix;
        own.dest = op.dest;
        own.smooth = op.smooth;
        own.color = op.color;
        own.line = op.line;
        const bool picture = op.kind == DrawOp::Kind::Picture;
        PixelView source;
        std::shared_ptr<const void> owner;
        VectorPath path;
        if (picture) {
            source = list.sources[std::size_t(op.source)];
            owner = list.keep[std::size_t(op.source)];
        } else {
            path = list.paths[std::size_t(op.path)];
        }
        auto task = [this, own, area, pixels = std::move(pixels), picture, source, owner = std::move(owner),
                     path = std::move(path)](int) {
            const cairo_status_t s = picture ? drawDevicePicture(source, own, area, pixels->pixels.data())
                                             : drawDeviceShape(path, own, area, pixels->pixels.data());
            pixels->measure();
            int ok = CAIRO_STATUS_SUCCESS;
            if (s != CAIRO_STATUS_SUCCESS) buildStatus.compare_exchange_strong(ok, int(s));
        };
        if (!workers) {
            task(0);
            return;
        }
        pendingBuilds.push_back(std::move(task));
        if (pendingBuilds.size() >= kBuildsPerTask) postBuilds();
    }

    // Hands the builds gathered so far to a worker as one task: one wake-up for several.
    void postBuilds() {
        if (pendingBuilds.empty()) return;
        workers->post([tasks = std::move(pendingBuilds)](int w) {
            for (const auto& t : tasks) t(w);
        });
        pendingBuilds.clear();
    }

    // A text drawn into a picture, placed at whole pixels.
    void pushTextPicture(const TextPictures::Shown& shown) {
        DrawOp op;
        op.kind = DrawOp::Kind::Picture;
        op.source = surfaceSource(shown.surface);
        op.matrix = Matrix::translation(shown.at.x0, shown.at.y0);
        op.dest = {0, 0, double(shown.at.width()), double(shown.at.height())};
        push(std::move(op), shown.at);
    }

    void pushDirect(const Matrix& m, const Rect& local, std::function<void(cairo_t*)> paint) {
        DrawOp op;
        op.kind = DrawOp::Kind::Direct;
        op.matrix = m;
        op.direct = std::move(paint);
        if (place(op, PixelRect::around(m.apply(local), kEdgeMargin))) {
            list.ops.push_back(std::move(op));
            list.direct = true;
        }
    }

    void walkText(const Node& node, const Matrix& m, const ColorAdjust& adjust, double alpha) {
        Runtime* runtime = Runtime::currentOrNull();
        const TextPainter* painter = runtime ? runtime->findService<TextPainter>() : nullptr;
        if (!painter || !painter->paint) return;
        alpha = std::min(alpha, 1.0);
        const Rect box = node.contentBounds();
        auto paint = [painter, &node, adjust, alpha](cairo_t* cr) { painter->paint(cr, node, adjust, alpha); };
        if (!options.cacheText || !painter->look) {
            pushDirect(m, box, paint);
            return;
        }
        const std::shared_ptr<const Node> owner = node.weak_from_this().lock();
        if (!owner) {
            pushDirect(m, box, paint);
            return;
        }
        std::string look = painter->look(node);
        appendLook(look, adjust, alpha);
        const PixelRect area = PixelRect::around(m.apply(box), 1).intersected(target);
        if (options.cull && !area.intersects(clip)) return;
        if (const auto shown = textPictures.get(owner, look, m, area, paint)) pushTextPicture(*shown);
    }

    void walkTextRun(const std::shared_ptr<const TextRun>& run, const Matrix& m, const ColorAdjust& adjust,
                     double alpha) {
        if (!run || run->text.empty()) return;
        const Rect ink = texts.inkRect(run);
        auto paint = [this, run, adjust, alpha](cairo_t* cr) { texts.draw(cr, run, adjust, alpha); };
        if (!options.cacheText) {
            pushDirect(m, ink, paint);
            return;
        }
        std::string look;
        appendLook(look, adjust, alpha);
        const PixelRect area = PixelRect::around(m.apply(ink), kEdgeMargin).intersected(target);
        if (options.cull && !area.intersects(clip)) return;
        if (const auto shown = textPictures.get(run, look, m, area, paint)) pushTextPicture(*shown);
    }

    // Records a drawing's fills, outlines, pictures and text in their order.
    class Recorder : public GraphicsSink {
    public:
        Recorder(Impl& impl, const Matrix& m, const ColorAdjust& adjust, double alpha)
            : impl_(impl), m_(m), adjust_(adjust), alpha_(alpha) {}
        void fill(const VectorPath& path, std::uint32_t rgb, double colorAlpha) override {
            const Rgba c = adjustedColor(rgb, colorAlpha, adjust_, alpha_);
            if (!(c.a > 0)) return;
            const Matrix m = shapeMatrix();
            add(DrawOp::Kind::Fill, path, c, {}, m, PixelRect::around(m.apply(path.bounds()), kEdgeMargin));
        }
        void stroke(const VectorPath& path, const LineStyle& style) override {
            const Rgba c = adjustedColor(style.rgb, style.alpha, adjust_, alpha_);
            if (!(c.a > 0) || !(style.width > 0)) return;
            const Matrix m = shapeMatrix();
            // Half the pen on either side, at the transform's largest stretch.
            const double reach = style.width / 2 * (std::fabs(m.a) + std::fabs(m.b) + std::fabs(m.c) + std::fabs(m.d));
            const Rect r = m.apply(path.bounds());
            add(DrawOp::Kind::Stroke, path, c, style, m,
                PixelRect::around({r.x - reach, r.y - reach, r.width + 2 * reach, r.height + 2 * reach}, kEdgeMargin));
        }
        void text(const std::shared_ptr<const TextRun>& run) override { impl_.walkTextRun(run, m_, adjust_, alpha_); }
        void picture(const std::shared_ptr<Picture>& picture, const Rect& dest) override {
            impl_.walkPicture(picture, dest, m_, adjust_, alpha_, true);
        }

    private:
        // Turned and scaled shapes snap as pictures do.
        Matrix shapeMatrix() const {
            return impl_.options.snapTurned && turnsOrScales(m_) ? moved(m_, snapping(m_, 4)) : m_;
        }

        void add(DrawOp::Kind kind, const VectorPath& path, const Rgba& c, const LineStyle& style, const Matrix& m,
                 const PixelRect& bounds) {
            DrawOp op;
            op.kind = kind;
            op.matrix = m;
            op.color = c;
            op.line = style;
            if (!impl_.place(op, bounds)) return;
            impl_.list.paths.push_back(path);
            op.path = int(impl_.list.paths.size()) - 1;
            // Rasterised once into a picture of its own, whatever clips cut it, unless it is a
            // rectangle of whole pixels, which is filled straight.
            const PixelRect area = bounds.intersected(impl_.target);
            if (PixelRect whole; !area.empty() && (kind == DrawOp::Kind::Stroke || !wholeRect(op, path, whole))) {
                const ShapePictures::Shown shown = impl_.shapePictures.get(op, path, area);
                impl_.addDevice(op, area, shown.pixels, shown.drawn);
            }
            impl_.list.ops.push_back(std::move(op));
        }

        Impl& impl_;
        const Matrix& m_;
        const ColorAdjust& adjust_;
        double alpha_;
    };

    void walkGraphics(const Graphics& g, const Matrix& m, const ColorAdjust& adjust, double alpha) {
        Recorder recorder(*this, m, adjust, alpha);
        replayGraphics(g, recorder);
    }

    // The letterbox's black over `r`.
    void clear(const PixelRect& r) {
        if (r.empty()) return;
        DrawOp op;
        op.kind = DrawOp::Kind::Clear;
        op.color = {0, 0, 0, 1};
        op.bounds = r;
        list.ops.push_back(std::move(op));
    }

    void paint(DrawOp::Kind kind, const Rgba& color) {
        DrawOp op;
        op.kind = kind;
        op.color = color;
        push(std::move(op), target);
    }
};

Renderer::Renderer(const RenderOptions& options) : impl_(std::make_unique<Impl>(options)) {}
Renderer::~Renderer() = default;

void Renderer::renderStage(const Stage& stage, Picture& target) {
    impl_->render(target.data(), target.width(), target.height(), target.stride(), &target, false, {}, false, [&] {
        impl_->paint(DrawOp::Kind::Paint, opaque(stage.backgroundColor()));
        impl_->walkStage(stage, Matrix::identity());
    });
    target.touch();
}

void Renderer::renderStageTo(const Stage& stage, std::uint32_t* pixels, int width, int height, int strideBytes,
                             const Matrix& stageToPixels, bool keptLastFrame) {
    if (!pixels || width < 1 || height < 1 || strideBytes < width * 4 || strideBytes % 4 != 0) {
        logError("Renderer: bad target buffer " + std::to_string(width) + "x" + std::to_string(height) + " stride " +
                 std::to_string(strideBytes));
        return;
    }
    const Impl::Placed at{pixels, width, height, strideBytes, stageToPixels};
    impl_->render(pixels, width, height, strideBytes, nullptr, false, at, keptLastFrame, [&] {
        const PixelRect all{0, 0, width, height};
        if (!usableMatrix(stageToPixels)) {
            impl_->clear(all);
            return;
        }
        // The stage's edges, rounded to whole pixels: a clip that cuts through pixels would make
        // Cairo mask every drawing on the stage. The letterbox around it is black.
        const Rect edges = stageToPixels.apply(Rect{0, 0, double(stage.stageWidth()), double(stage.stageHeight())});
        const double x0 = std::round(edges.x), y0 = std::round(edges.y);
        const Rect inside{x0, y0, std::round(edges.right()) - x0, std::round(edges.bottom()) - y0};
        const PixelRect stageRect = PixelRect::around(inside, 0).intersected(all);
        if (stageRect.empty()) {
            impl_->clear(all);
            return;
        }
        impl_->clear({0, 0, width, stageRect.y0});
        impl_->clear({0, stageRect.y1, width, height});
        impl_->clear({0, stageRect.y0, stageRect.x0, stageRect.y1});
        impl_->clear({stageRect.x1, stageRect.y0, width, stageRect.y1});
        if (!impl_->pushClipRect(inside)) return;
        impl_->paint(DrawOp::Kind::Paint, opaque(stage.backgroundColor()));
        impl_->walkStage(stage, stageToPixels);
        DrawOp pop;
        pop.kind = DrawOp::Kind::PopClip;
        pop.bounds = impl_->clip;
        impl_->list.ops.push_back(std::move(pop));
    });
}

void Renderer::renderNode(const Node& node, Picture& target, const Matrix& matrix, const ColorAdjust* adjust,
                          const Rect* clip, bool smoothing) {
    // The subtree is drawn in its own space: its own transform, opacity and colour adjustment
    // give way to the arguments, and it is drawn even when hidden or serving as a mask, because
    // the game snapshots clips into pictures wherever they stand.
    if (clip && (clip->isEmpty() || !finiteRect(*clip))) return;
    impl_->render(target.data(), target.width(), target.height(), target.stride(), &target, smoothing, {}, false, [&] {
        if (clip && !impl_->pushClipRect(*clip)) return; // the clip misses the picture
        if (usableMatrix(matrix)) impl_->walkNode(node, matrix, adjust ? *adjust : ColorAdjust{}, 1);
        if (clip) {
            DrawOp pop;
            pop.kind = DrawOp::Kind::PopClip;
            pop.bounds = impl_->clip;
            impl_->list.ops.push_back(std::move(pop));
        }
    });
    target.touch();
}

Renderer::CacheStats Renderer::cacheStats() const {
    return {impl_->adjusted.size(),        impl_->adjusted.bytes(),         impl_->adjusted.builds(),
            impl_->texts.size(),           impl_->textPictures.size(),      impl_->textPictures.builds(),
            impl_->devicePictures.size(), impl_->devicePictures.bytes(), impl_->devicePictures.builds()};
}

Renderer::FrameStats Renderer::frameStats() const { return impl_->lastFrame; }

} // namespace rt
