#pragma once
// One frame of the display tree as paint operations in device pixels: what the renderer's walk
// makes and its bands draw. It holds plain data and views of pixels only, so any band can draw
// its rows from it on any thread; each band makes its own Cairo objects over those pixels.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/display/Matrix.h"
#include "runtime/render/CairoHandles.h"
#include "runtime/render/ColorMath.h"
#include "runtime/render/GraphicsReplay.h"
#include "runtime/render/VectorPath.h"

namespace rt {

// Whole device pixels [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    PixelRect intersected(const PixelRect& o) const;
    bool intersects(const PixelRect& o) const { return !intersected(o).empty(); }
    // The pixels a device-space rectangle touches, grown by `margin` on every side; empty for a
    // rectangle of negative or non-finite size.
    static PixelRect around(const Rect& device, int margin);
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Premultiplied ARGB32 pixels owned elsewhere for the frame.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int strideBytes = 0;
    // Every alpha byte is 0xFF: Cairo copies such pixels instead of blending them.
    bool opaque = false;
    // Changes whenever the pixels do (a picture's version).
    std::uint64_t version = 0;
};

struct DrawOp {
    enum class Kind {
        Clear,    // every pixel of `bounds` set to `color` (the letterbox's black)
        Paint,    // the clip painted over with `color`
        Picture,  // pixels `source` into `dest` (node space) under `matrix`
        Fill,     // path `path` (node space) filled even-odd
        Stroke,   // path `path` outlined with `line`
        PushClip, // clip to device path `clip`; nests until the matching PopClip
        PopClip,
        Direct,   // `direct` draws with the context in node space (calling thread, one band only)
    };
    Kind kind = Kind::Paint;
    PixelRect bounds;      // what the operation can touch; a clip's extent
    Matrix matrix;         // node space -> device
    Rgba color{0, 0, 0, 0};
    int source = -1;       // DrawList::sources
    Rect dest;
    double alpha = 1;
    bool smooth = false;
    int path = -1;         // DrawList::paths
    LineStyle line;
    int clip = -1;         // DrawList::clips
    int device = -1;       // DrawList::devices: a turned or scaled picture, or a shape, is composited from there
    std::function<void(cairo_t*)> direct;
    // Pixels inside `bounds` that later operations set to opaque pixels of their own: the
    // renderer's own compositing leaves them out (hideCovered).
    std::vector<PixelRect> holes;
};

// The pixels of a device picture (premultiplied ARGB32, `width` a row), and what is learnt of
// them once drawn, so that compositing reads only the pixels that show and fills the pixels that
// are all one colour (a veil over the stage) without reading them.
struct DevicePixels {
    // At most 65535 pixels a side: the target's size.
    DevicePixels(int width, int height) : width(width), height(height), pixels(std::size_t(width) * std::size_t(height)) {}
    int width, height;
    std::vector<std::uint32_t> pixels;
    // Each row's pixels that are not 0, [x0, x1), and the longest run of opaque ones among them,
    // [o0, o1); empty until measured.
    struct Span {
        std::uint16_t x0, x1, o0, o1;
    };
    std::vector<Span> spans;
    PixelRect uniform; // pixels all `uniformWord`, relative to the picture; empty when too few
    std::uint32_t uniformWord = 0;

    std::size_t size() const { return pixels.size(); }
    // Learns the spans and the uniform rectangle from the pixels drawn.
    void measure();
};

// The device picture (DevicePictures, ShapePictures) of a turned or scaled picture or of a shape:
// the operation drawn under its transform into `pixels`, a picture of `area` of the target.
struct DevicePicture {
    PixelRect area;
    int pixels = -1;             // DrawList::sources
    DevicePixels* measured = nullptr; // the same pixels, measured once drawn
    std::size_t op = 0;          // DrawList::ops: whose source, transform and filter it takes
    bool draw = false;           // drawn this frame, while the tree is walked
    PixelRect opaque;            // target pixels it sets to opaque pixels of its own, where known
};

struct CairoPathDeleter {
    void operator()(cairo_path_t* p) const { cairo_path_destroy(p); }
};
using CairoPathPtr = std::unique_ptr<cairo_path_t, CairoPathDeleter>;

struct DrawList {
    std::vector<DrawOp> ops;
    std::vector<PixelView> sources;
    std::vector<VectorPath> paths;
    std::vector<CairoPathPtr> clips;     // device space, filled by the winding rule
    std::vector<DevicePicture> devices;
    std::vector<std::shared_ptr<const void>> keep; // what the sources' pixels belong to
    bool direct = false;                 // holds Direct operations: one band only

    void clear();
};

// Whether the picture of `op` (its source `v`, not a device picture) lands on whole pixels at its
// own size, and where its top left lands.
bool wholePixels(const DrawOp& op, const PixelView& v, int& x, int& y);

// Whether a fill of `path` under `op` covers exactly one rectangle of whole device pixels, and which.
bool wholeRect(const DrawOp& op, const VectorPath& path, PixelRect& out);

// Leaves out the operations that later opaque ones cover whole, and trims the pixels an
// operation the renderer composites itself has to draw to what stays in sight. Only what the
// cover replaces with opaque pixels of its own counts, so the frame's bytes stay the same.
void hideCovered(DrawList& list);

// Bands are runs of strips of this many rows.
constexpr int kStripRows = 32;

// Where `runs` runs of whole strips of a target of `width` x `height` start, and where the last
// one ends (runs + 1 rows, from 0 to `height`): each holds about as much of the list's work as
// the others, the pixels its operations cover in the share of its rows that `drawn` redraws.
// Fewer when there are fewer strips.
std::vector<int> balancedRuns(const DrawList& list, const std::vector<PixelRect>& drawn, int width, int height,
                              int runs);

// Whether `x` of `a` and `y` of `b` paint the same pixels. Sources are the same when they are
// the same pixels at the same version: the lists hold their sources, so no address is reused
// while both are alive. Direct operations are never the same.
bool sameOp(const DrawList& a, const DrawOp& x, const DrawList& b, const DrawOp& y);

// Draws the operations of `list` that touch `band` (rows of the target) into `surface`, the whole
// target, leaving its pixels outside the band (and outside `only`, device pixels, when given) as
// they are. Bands of one target may be drawn at once on different threads. Returns Cairo's status.
// `sources` holds one thread's own surfaces over the list's sources, made as they are first drawn;
// one thread may keep it for every band it draws of the list.
using BandSources = std::unordered_map<int, SurfacePtr>;
cairo_status_t drawBand(const DrawList& list, cairo_surface_t* surface, const PixelRect& band,
                        const std::vector<PixelRect>* only, BandSources& sources);

} // namespace rt
