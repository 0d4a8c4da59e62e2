#include "runtime/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "runtime/render/CairoHandles.h"
#include "runtime/render/Composite.h"

namespace rt {

PixelRect PixelRect::intersected(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    if (r.empty()) return {};
    return r;
}

PixelRect PixelRect::around(const Rect& d, int margin) {
    // A line has no area but its outline does: only a negative or non-finite size is nothing.
    if (!(d.width >= 0) || !(d.height >= 0) || !std::isfinite(d.x) || !std::isfinite(d.y) ||
        !std::isfinite(d.width) || !std::isfinite(d.height)) {
        return {};
    }
    // Far outside any target: clamped, so the integer conversion stays defined.
    static constexpr double kFar = 1 << 28;
    auto clamp = [](double v) { return std::clamp(v, -kFar, kFar); };
    return {int(std::floor(clamp(d.x))) - margin, int(std::floor(clamp(d.y))) - margin,
            int(std::ceil(clamp(d.right()))) + margin, int(std::ceil(clamp(d.bottom()))) + margin};
}

void DrawList::clear() {
    ops.clear();
    sources.clear();
    paths.clear();
    clips.clear();
    devices.clear();
    keep.clear();
    direct = false;
}

namespace {

void setMatrix(cairo_t* cr, const Matrix& m) {
    const cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr, &cm);
}

// A uniform rectangle smaller than this is composited as it is.
constexpr long kMinUniformPixels = 4096;

// Holes kept in one operation; the rest of the covers above it are drawn under.
constexpr std::size_t kMaxHoles = 4;

bool integral(double v) { return v == std::floor(v) && std::fabs(v) < double(1 << 28); }



// Whether a device path is one rectangle of whole pixels, as cairo_rectangle makes it.
bool wholeRect(const cairo_path_t* path, PixelRect& out) {
    const cairo_path_data_t* d = path->data;
    const int n = path->num_data;
    // move, three lines, close, and the move Cairo adds after a close.
    if (!(n == 10 || n == 11) || d[0].header.type != CAIRO_PATH_MOVE_TO || d[2].header.type != CAIRO_PATH_LINE_TO ||
        d[4].header.type != CAIRO_PATH_LINE_TO || d[6].header.type != CAIRO_PATH_LINE_TO ||
        d[8].header.type != CAIRO_PATH_CLOSE_PATH) {
        return false;
    }
    if (n == 11 && d[9].header.type != CAIRO_PATH_MOVE_TO) return false;
    const cairo_path_data_t p0 = d[1], p1 = d[3], p2 = d[5], p3 = d[7];
    const bool across = p0.point.y == p1.point.y && p1.point.x == p2.point.x && p2.point.y == p3.point.y &&
                        p3.point.x == p0.point.x;
    const bool down = p0.point.x == p1.point.x && p1.point.y == p2.point.y && p2.point.x == p3.point.x &&
                      p3.point.y == p0.point.y;
    if (!across && !down) return false;
    for (const double v : {p0.point.x, p0.point.y, p2.point.x, p2.point.y})
        if (!integral(v)) return false;
    out = {int(std::min(p0.point.x, p2.point.x)), int(std::min(p0.point.y, p2.point.y)),
           int(std::max(p0.point.x, p2.point.x)), int(std::max(p0.point.y, p2.point.y))};
    return true;
}

// Whether `r` is all inside `cover`.
bool within(const PixelRect& r, const PixelRect& cover) {
    return r.x0 >= cover.x0 && r.y0 >= cover.y0 && r.x1 <= cover.x1 && r.y1 <= cover.y1;
}

// What `r` keeps outside `cover` when that is a rectangle; `r` itself otherwise.
PixelRect outside(const PixelRect& r, const PixelRect& cover) {
    if (!r.intersects(cover)) return r;
    if (cover.x0 <= r.x0 && cover.x1 >= r.x1) {
        if (cover.y0 <= r.y0) return {r.x0, cover.y1, r.x1, r.y1};
        if (cover.y1 >= r.y1) return {r.x0, r.y0, r.x1, cover.y0};
    }
    if (cover.y0 <= r.y0 && cover.y1 >= r.y1) {
        if (cover.x0 <= r.x0) return {cover.x1, r.y0, r.x1, r.y1};
        if (cover.x1 >= r.x1) return {r.x0, r.y0, cover.x0, r.y1};
    }
    return r;
}

} // namespace

void DevicePixels::measure() {
    spans.assign(std::size_t(height), Span{0, 0, 0, 0});
    if (width > 0xFFFF) {
        spans.clear();
        return;
    }
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels.data() + std::size_t(y) * std::size_t(width);
        int x0 = 0, x1 = width;
        while (x0 < x1 && row[x0] == 0) ++x0;
        while (x1 > x0 && row[x1 - 1] == 0) --x1;
        int o0 = x0, o1 = x0;
        for (int x = x0; x < x1;) {
            if (row[x] >> 24 != 0xFF) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < x1 && row[x] >> 24 == 0xFF) ++x;
            if (x - start > o1 - o0) o0 = start, o1 = x;
        }
        spans[std::size_t(y)] = {std::uint16_t(x0), std::uint16_t(x1), std::uint16_t(o0), std::uint16_t(o1)};
    }
    // The run of the middle row's value around its middle, stretched over the rows that hold it
    // all along; kept only when large enough to pay for itself.
    uniform = {};
    if (width < 1 || height < 1) return;
    const int cx = width / 2, cy = height / 2;
    const std::uint32_t* middle = pixels.data() + std::size_t(cy) * std::size_t(width);
    const std::uint32_t word = middle[cx];
    if (word == 0) return;
    int x0 = cx, x1 = cx + 1;
    while (x0 > 0 && middle[x0 - 1] == word) --x0;
    while (x1 < width && middle[x1] == word) ++x1;
    const auto same = [&](int y) {
        const std::uint32_t* row = pixels.data() + std::size_t(y) * std::size_t(width);
        for (int x = x0; x < x1; ++x)
            if (row[x] != word) return false;
        return true;
    };
    if (long(x1 - x0) * height < kMinUniformPixels) return;
    int y0 = cy, y1 = cy + 1;
    while (y0 > 0 && same(y0 - 1)) --y0;
    while (y1 < height && same(y1)) ++y1;
    if (long(x1 - x0) * (y1 - y0) < kMinUniformPixels) return;
    uniform = {x0, y0, x1, y1};
    uniformWord = word;
}

bool wholeRect(const DrawOp& op, const VectorPath& path, PixelRect& out) {
    const Matrix& m = op.matrix;
    Rect r;
    if (!(m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1) || !path.isRect(r)) return false;
    const double x0 = r.x + m.tx, y0 = r.y + m.ty, x1 = r.right() + m.tx, y1 = r.bottom() + m.ty;
    if (!integral(x0) || !integral(y0) || !integral(x1) || !integral(y1)) return false;
    out = {int(x0), int(y0), int(x1), int(y1)};
    return true;
}

bool wholePixels(const DrawOp& op, const PixelView& v, int& x, int& y) {
    const Matrix& m = op.matrix;
    if (!(m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && op.dest.width == v.width && op.dest.height == v.height))
        return false;
    const double tx = m.tx + op.dest.x, ty = m.ty + op.dest.y;
    if (integral(m.tx) && integral(m.ty) && integral(op.dest.x) && integral(op.dest.y)) {
        x = int(tx);
        y = int(ty);
        return true;
    }
    // Unsmoothed, each pixel samples the source pixel nearest its centre, so the picture moves by
    // whole pixels: rounded half up, as Cairo rounds it.
    if (op.smooth || !(std::fabs(tx) < double(1 << 28)) || !(std::fabs(ty) < double(1 << 28))) return false;
    x = int(std::floor(tx + 0.5));
    y = int(std::floor(ty + 0.5));
    return true;
}

void hideCovered(DrawList& list) {
    // The rectangle clips in force at each operation, and whether any other shape is.
    struct Held {
        PixelRect inside;
        int shaped;
    };
    constexpr int kFar = 1 << 29;
    std::vector<Held> at(list.ops.size());
    std::vector<Held> held{{{-kFar, -kFar, kFar, kFar}, 0}};
    for (std::size_t i = 0; i < list.ops.size(); ++i) {
        const DrawOp& op = list.ops[i];
        at[i] = held.back();
        if (op.kind == DrawOp::Kind::PushClip) {
            PixelRect rect;
            if (wholeRect(list.clips[std::size_t(op.clip)].get(), rect)) held.push_back({held.back().inside.intersected(rect), held.back().shaped});
            else held.push_back({held.back().inside, held.back().shaped + 1});
        } else if (op.kind == DrawOp::Kind::PopClip && held.size() > 1) {
            held.pop_back();
        }
    }
    // From the top down: the opaque rectangles drawn so far hide what lies wholly beneath them.
    std::vector<PixelRect> covers;
    std::vector<bool> hidden(list.ops.size(), false);
    for (std::size_t i = list.ops.size(); i-- > 0;) {
        DrawOp& op = list.ops[i];
        if (op.kind == DrawOp::Kind::PushClip || op.kind == DrawOp::Kind::PopClip) continue;
        // A turned or scaled picture keeps its place while its device picture is to be drawn from
        // it: that picture may serve others.
        const bool keepsPlace = op.device >= 0 && list.devices[std::size_t(op.device)].draw;
        if (!keepsPlace && std::any_of(covers.begin(), covers.end(), [&](const PixelRect& c) { return within(op.bounds, c); })) {
            hidden[i] = true;
            continue;
        }
        if (at[i].shaped > 0) continue;
        // What the operation sets to opaque pixels of its own, and whether it is drawn here (so
        // that its pixels can be trimmed to what stays in sight).
        PixelRect cover;
        int x = 0, y = 0;
        const std::uint32_t word = premultipliedWord(op.color);
        switch (op.kind) {
        case DrawOp::Kind::Clear:
        case DrawOp::Kind::Paint:
            if (word >> 24 == 255) cover = op.bounds;
            break;
        case DrawOp::Kind::Fill:
            if (PixelRect r; word >> 24 == 255 && wholeRect(op, list.paths[std::size_t(op.path)], r)) cover = r;
            break;
        case DrawOp::Kind::Picture:
            if (op.device >= 0) {
                if (op.alpha >= 1) cover = list.devices[std::size_t(op.device)].opaque;
            } else if (const PixelView& v = list.sources[std::size_t(op.source)];
                       v.opaque && op.alpha >= 1 && wholePixels(op, v, x, y)) {
                cover = {x, y, x + v.width, y + v.height};
            }
            break;
        default: break;
        }
        if (cover.empty()) continue;
        for (const PixelRect& c : covers) op.bounds = outside(op.bounds, c);
        if (op.bounds.empty()) {
            hidden[i] = true;
            continue;
        }
        // Covers across the middle of it are left out where they lie.
        for (const PixelRect& c : covers)
            if (op.holes.size() < kMaxHoles && c.intersects(op.bounds)) op.holes.push_back(c.intersected(op.bounds));
        covers.push_back(cover.intersected(at[i].inside).intersected(op.bounds));
    }
    // The kept operations in their order; device pictures follow theirs.
    std::vector<std::size_t> moved(list.ops.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.ops.size(); ++i) {
        moved[i] = kept;
        if (!hidden[i]) {
            if (kept != i) list.ops[kept] = std::move(list.ops[i]);
            ++kept;
        }
    }
    list.ops.resize(kept);
    for (DevicePicture& d : list.devices) d.op = moved[d.op];
}

std::vector<int> balancedRuns(const DrawList& list, const std::vector<PixelRect>& drawn, int width, int height,
                              int runs) {
    const int strips = std::max(1, (height + kStripRows - 1) / kStripRows);
    runs = std::clamp(runs, 1, strips);
    // The pixels of each strip that operations cover, and that are drawn.
    std::vector<double> covered(std::size_t(strips), 0), redrawn(std::size_t(strips), 0);
    const auto add = [&](std::vector<double>& to, const PixelRect& r) {
        if (r.empty()) return;
        for (int s = std::max(0, r.y0 / kStripRows); s <= (r.y1 - 1) / kStripRows && s < strips; ++s) {
            const int rows = std::min(r.y1, (s + 1) * kStripRows) - std::max(r.y0, s * kStripRows);
            to[std::size_t(s)] += double(rows) * r.width();
        }
    };
    const PixelRect all{0, 0, width, height};
    for (const DrawOp& op : list.ops)
        if (op.kind != DrawOp::Kind::PushClip && op.kind != DrawOp::Kind::PopClip) add(covered, op.bounds.intersected(all));
    for (const PixelRect& d : drawn) add(redrawn, d.intersected(all));
    // The work of a strip: what its operations cover, in the share of it that is drawn, and a
    // strip's own (each run walks the list and clips to its rows), so that idle strips count too.
    std::vector<double> work(std::size_t(strips), 0);
    double total = 0;
    for (int s = 0; s < strips; ++s) {
        const double pixels = double(std::min(height, (s + 1) * kStripRows) - s * kStripRows) * std::max(width, 1);
        work[std::size_t(s)] = covered[std::size_t(s)] * redrawn[std::size_t(s)] / pixels + 2000;
        total += work[std::size_t(s)];
    }
    std::vector<int> cuts{0};
    double done = 0;
    for (int s = 0; s < strips; ++s) {
        done += work[std::size_t(s)];
        const int left = strips - s - 1, wanted = runs - int(cuts.size());
        // A cut where this run holds its share, or where each run left must take one strip.
        if (wanted > 0 && left > 0 && (done >= total * double(cuts.size()) / runs || left == wanted)) {
            cuts.push_back((s + 1) * kStripRows);
        }
    }
    cuts.push_back(height);
    return cuts;
}

bool sameOp(const DrawList& a, const DrawOp& x, const DrawList& b, const DrawOp& y) {
    if (x.kind != y.kind || !(x.bounds == y.bounds) || !(x.matrix == y.matrix)) return false;
    switch (x.kind) {
    case DrawOp::Kind::Clear:
    case DrawOp::Kind::Paint:
        return x.color.r == y.color.r && x.color.g == y.color.g && x.color.b == y.color.b && x.color.a == y.color.a;
    case DrawOp::Kind::Picture: {
        const PixelView& s = a.sources[std::size_t(x.source)];
        const PixelView& t = b.sources[std::size_t(y.source)];
        return s.pixels == t.pixels && s.width == t.width && s.height == t.height && s.strideBytes == t.strideBytes &&
               s.opaque == t.opaque && s.version == t.version && x.dest == y.dest && x.alpha == y.alpha &&
               x.smooth == y.smooth;
    }
    case DrawOp::Kind::Fill:
    case DrawOp::Kind::Stroke:
        return x.color.r == y.color.r && x.color.g == y.color.g && x.color.b == y.color.b && x.color.a == y.color.a &&
               x.line.width == y.line.width && a.paths[std::size_t(x.path)].sameAs(b.paths[std::size_t(y.path)]);
    case DrawOp::Kind::PushClip: {
        const cairo_path_t* p = a.clips[std::size_t(x.clip)].get();
        const cairo_path_t* q = b.clips[std::size_t(y.clip)].get();
        if (p->num_data != q->num_data) return false;
        for (int i = 0; i < p->num_data; i += p->data[i].header.length) {
            const cairo_path_data_t* u = &p->data[i];
            const cairo_path_data_t* v = &q->data[i];
            if (u->header.type != v->header.type || u->header.length != v->header.length) return false;
            for (int k = 1; k < u->header.length; ++k) {
                if (u[k].point.x != v[k].point.x || u[k].point.y != v[k].point.y) return false;
            }
        }
        return true;
    }
    case DrawOp::Kind::PopClip: return true;
    case DrawOp::Kind::Direct: return false;
    }
    return false;
}

cairo_status_t drawBand(const DrawList& list, cairo_surface_t* surface, const PixelRect& band,
                        const std::vector<PixelRect>* only, BandSources& sources) {
    // The parts of `only` in this band: its pixels outside them are left as they are.
    std::vector<PixelRect> parts;
    PixelRect reach = band;
    if (only) {
        reach = {};
        for (const PixelRect& r : *only) {
            const PixelRect in = r.intersected(band);
            if (in.empty()) continue;
            parts.push_back(in);
            reach = reach.empty() ? in
                                  : PixelRect{std::min(reach.x0, in.x0), std::min(reach.y0, in.y0),
                                              std::max(reach.x1, in.x1), std::max(reach.y1, in.y1)};
        }
        if (parts.empty()) return CAIRO_STATUS_SUCCESS;
    }
    auto touches = [&](const PixelRect& b) {
        if (!b.intersects(reach)) return false;
        if (!only) return true;
        for (const PixelRect& r : parts)
            if (b.intersects(r)) return true;
        return false;
    };
    const CairoPtr context(cairo_create(surface));
    cairo_t* cr = context.get();
    if (!only) parts.push_back(band);
    for (const PixelRect& r : parts) cairo_rectangle(cr, r.x0, r.y0, r.width(), r.height());
    cairo_clip(cr);
    // This band's own surfaces over the frame's pixels: Cairo objects are never shared between bands.
    auto sourceOf = [&](int index, bool copies) {
        const PixelView& v = list.sources[std::size_t(index)];
        auto& slot = sources[index * 2 + (copies ? 1 : 0)];
        if (!slot) {
            slot = SurfacePtr(cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(v.pixels)),
                copies ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, v.width, v.height, v.strideBytes));
        }
        return slot.get();
    };
    const PixelTarget pixels{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)),
                             cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                             cairo_image_surface_get_stride(surface)};
    // While every clip in force is a rectangle of whole pixels, pictures at whole pixels and
    // rectangles of colour are composited here; under any other shape Cairo draws them.
    struct Held {
        PixelRect inside; // what all the clips up to this one leave
        int shaped;       // how many of them are not such rectangles
    };
    std::vector<Held> held{{{0, 0, pixels.width, pixels.height}, 0}};
    // Cairo is told whenever the pixels change behind its back, and flushed before they do.
    bool cairoDrew = false, ownWrote = false;
    const auto byCairo = [&] {
        if (ownWrote) cairo_surface_mark_dirty(surface);
        ownWrote = false;
        cairoDrew = true;
    };
    // Calls f with each part of `r` that this band draws, when the renderer draws it itself.
    PixelRect bounds;
    const std::vector<PixelRect>* holes = nullptr;
    // f over what `piece` leaves outside holes k and after.
    const auto outsideHoles = [&](const PixelRect& piece, std::size_t k, auto&& f, auto&& self) -> void {
        if (piece.empty()) return;
        if (k == holes->size()) {
            f(piece);
            return;
        }
        const PixelRect& h = (*holes)[k];
        if (!piece.intersects(h)) {
            self(piece, k + 1, f, self);
            return;
        }
        const int y0 = std::max(piece.y0, h.y0), y1 = std::min(piece.y1, h.y1);
        self({piece.x0, piece.y0, piece.x1, y0}, k + 1, f, self);
        self({piece.x0, y0, std::min(piece.x1, h.x0), y1}, k + 1, f, self);
        self({std::max(piece.x0, h.x1), y0, piece.x1, y1}, k + 1, f, self);
        self({piece.x0, y1, piece.x1, piece.y1}, k + 1, f, self);
    };
    const auto own = [&](const PixelRect& r, auto&& f) {
        // op.bounds: the pixels of an operation that stay in sight (hideCovered).
        if (held.back().shaped > 0) return false;
        if (cairoDrew) cairo_surface_flush(surface);
        cairoDrew = false;
        ownWrote = true;
        const PixelRect in = r.intersected(held.back().inside).intersected(bounds);
        for (const PixelRect& part : parts) outsideHoles(part.intersected(in), 0, f, outsideHoles);
        return true;
    };
    // Clips nest: a clip that misses the band still pushes, so that its pop finds it.
    int skipped = 0;
    for (const DrawOp& op : list.ops) {
        if (op.kind == DrawOp::Kind::PopClip) {
            if (skipped > 0) {
                --skipped;
            } else {
                cairo_restore(cr);
                held.pop_back();
            }
            continue;
        }
        if (skipped > 0) {
            if (op.kind == DrawOp::Kind::PushClip) ++skipped;
            continue;
        }
        if (!touches(op.bounds)) {
            if (op.kind == DrawOp::Kind::PushClip) ++skipped;
            continue;
        }
        bounds = op.bounds;
        holes = &op.holes;
        if (op.device >= 0) {
            // Drawn whole beforehand: composited at whole pixels.
            const DevicePicture& d = list.devices[std::size_t(op.device)];
            const PixelView& v = list.sources[std::size_t(d.pixels)];
            const int x = d.area.x0, y = d.area.y0;
            if (own({x, y, x + v.width, y + v.height}, [&](const PixelRect& r) {
                    compositeDevice(v, *d.measured, x, y, alphaByte(op.alpha), pixels, r);
                })) {
                continue;
            }
            byCairo();
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_set_source_surface(cr, sourceOf(d.pixels, false), x, y);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_NONE);
            if (op.alpha >= 1) cairo_paint(cr);
            else cairo_paint_with_alpha(cr, op.alpha);
            cairo_restore(cr);
            continue;
        }
        switch (op.kind) {
        case DrawOp::Kind::Clear: {
            const std::uint32_t word = premultipliedWord(op.color);
            if (word >> 24 == 255 && own(op.bounds, [&](const PixelRect& r) { fillOver(word, pixels, r); })) break;
            byCairo();
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_identity_matrix(cr);
            cairo_rectangle(cr, op.bounds.x0, op.bounds.y0, op.bounds.width(), op.bounds.height());
            cairo_set_source_rgba(cr, op.color.r, op.color.g, op.color.b, op.color.a);
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        }
        case DrawOp::Kind::Paint: {
            const std::uint32_t word = premultipliedWord(op.color);
            if (own(op.bounds, [&](const PixelRect& r) { fillOver(word, pixels, r); })) break;
            byCairo();
            cairo_set_source_rgba(cr, op.color.r, op.color.g, op.color.b, op.color.a);
            cairo_paint(cr);
            break;
        }
        case DrawOp::Kind::Picture: {
            int x = 0, y = 0;
            const PixelView& v = list.sources[std::size_t(op.source)];
            if (wholePixels(op, v, x, y) && own({x, y, x + v.width, y + v.height}, [&](const PixelRect& r) {
                    compositeOver(v, v.opaque, x, y, alphaByte(op.alpha), pixels, r);
                })) {
                break;
            }
            byCairo();
            // Opaque pixels are copied, not blended, when Cairo takes them as such; but Cairo has
            // no fast smoothing filter for them, so a smoothed picture stays as it is.
            const bool copies = v.opaque && (!op.smooth || wholePixels(op, v, x, y));
            setMatrix(cr, op.matrix);
            cairo_translate(cr, op.dest.x, op.dest.y);
            cairo_scale(cr, op.dest.width / v.width, op.dest.height / v.height);
            cairo_set_source_surface(cr, sourceOf(op.source, copies), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), op.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
            // A paint of a bounded source touches only the picture's footprint.
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_NONE);
            if (op.alpha >= 1) cairo_paint(cr);
            else cairo_paint_with_alpha(cr, op.alpha);
            break;
        }
        case DrawOp::Kind::Fill: {
            PixelRect rect;
            if (wholeRect(op, list.paths[std::size_t(op.path)], rect)) {
                const std::uint32_t word = premultipliedWord(op.color);
                if (own(rect, [&](const PixelRect& r) { fillOver(word, pixels, r); })) break;
            }
            byCairo();
            cairo_new_path(cr);
            setMatrix(cr, op.matrix);
            list.paths[std::size_t(op.path)].emit(cr);
            cairo_set_source_rgba(cr, op.color.r, op.color.g, op.color.b, op.color.a);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
            break;
        }
        case DrawOp::Kind::Stroke:
            byCairo();
            cairo_new_path(cr);
            setMatrix(cr, op.matrix);
            list.paths[std::size_t(op.path)].emit(cr);
            cairo_set_source_rgba(cr, op.color.r, op.color.g, op.color.b, op.color.a);
            cairo_set_line_width(cr, op.line.width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            break;
        case DrawOp::Kind::PushClip: {
            const Held& outer = held.back();
            PixelRect rect;
            if (wholeRect(list.clips[std::size_t(op.clip)].get(), rect)) held.push_back({outer.inside.intersected(rect), outer.shaped});
            else held.push_back({outer.inside, outer.shaped + 1});
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_identity_matrix(cr);
            cairo_append_path(cr, list.clips[std::size_t(op.clip)].get());
            cairo_identity_matrix(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_clip(cr);
            break;
        }
        case DrawOp::Kind::Direct:
            byCairo();
            cairo_save(cr);
            setMatrix(cr, op.matrix);
            cairo_new_path(cr);
            op.direct(cr);
            cairo_restore(cr);
            break;
        case DrawOp::Kind::PopClip: break;
        }
    }
    if (ownWrote) cairo_surface_mark_dirty(surface);
    cairo_surface_flush(surface);
    return cairo_status(cr);
}

} // namespace rt
