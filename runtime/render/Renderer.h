#pragma once
// Cairo renderer of the display tree. Game code never includes this header.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/ColorAdjust.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Matrix.h"

typedef struct _cairo cairo_t;

namespace rt {

class Node;
class Picture;
class Stage;

// Draws one text field (NodeKind::Text). The text layer registers it as a runtime service;
// the cairo context's transform is already the node's, and `color`/`alpha` are the
// concatenated adjustment and opacity of the node.
struct TextPainter {
    std::function<void(cairo_t*, const Node&, const ColorAdjust& color, double alpha)> paint;
    // Everything `paint` reads of the node, as bytes: nodes of equal looks paint equal pixels.
    // Without it, fields are drawn afresh every frame, on the calling thread.
    std::function<std::string(const Node&)> look;
};

// How a frame is made. Every choice draws the same bytes as the plain path (bands 1, no culling,
// no text cache), except that a text picture composited under a clip edge that cuts through a
// pixel can round a channel differently; within the reference images' tolerance.
struct RenderOptions {
    // Threads that draw the target's strips at once; 1 draws them all on the caller.
    int bands = 1;
    // Leaves whose pixels fall outside the target or their masks, or under opaque pixels drawn
    // later, are left out of the frame.
    bool cull = true;
    // Text is drawn once into a picture and reused while it looks the same and moves by whole
    // pixels only. Text drawn afresh keeps the frame on the calling thread.
    bool cacheText = true;
    // A turned or scaled picture, drawn into device pixels before it is composited, is kept and
    // reused while it moves by whole pixels only; otherwise each frame draws it afresh (the same
    // bytes either way).
    bool cachePictures = true;
    // A frame drawn into pixels that still hold the last one (renderStageTo's `keptLastFrame`)
    // draws again only what changed since.
    bool damage = false;
    // A turned or scaled picture or shape between pixels is placed at the nearest quarter pixel,
    // so that one device picture serves it at every place of that phase, and a sprite moving by fractions of a pixel is drawn anew only
    // for phases it has not stood at lately. Within the reference images' tolerance, not Cairo's
    // bytes; pictures and shapes under no turn or scale keep their exact places.
    bool snapTurned = false;

    // What frames on this machine are drawn with: bands on up to two cores, damage and snapping.
    static RenderOptions forFrames();
};

class Renderer {
public:
    explicit Renderer(const RenderOptions& options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The whole stage (background first) into a picture of the stage's logical size.
    void renderStage(const Stage& stage, Picture& target);
    // The whole stage into a raw premultiplied ARGB32 buffer (a window surface) through
    // `stageToPixels` (letterbox scale and offset); the area outside the stage is black.
    // `keptLastFrame`: the buffer still holds what this renderer last drew into it (the same
    // buffer, size and placement), so with the damage option only what changed is drawn.
    void renderStageTo(const Stage& stage, std::uint32_t* pixels, int width, int height, int strideBytes,
                       const Matrix& stageToPixels, bool keptLastFrame = false);
    // A subtree into a picture (Picture::draw of a display object).
    void renderNode(const Node& node, Picture& target, const Matrix& matrix, const ColorAdjust* adjust,
                    const Rect* clip, bool smoothing);

    // What the renderer keeps between frames (tests and benchmarks read it).
    struct CacheStats {
        std::size_t adjustedPictures = 0; // colour-adjusted copies held
        std::size_t adjustedBytes = 0;
        std::uint64_t adjustedBuilds = 0; // copies computed so far
        std::size_t textLayouts = 0;
        std::size_t textPictures = 0;      // text drawn into pictures, held
        std::uint64_t textPictureBuilds = 0;
        std::size_t devicePictures = 0; // turned and scaled pictures in device pixels, held
        std::size_t devicePictureBytes = 0;
        std::uint64_t devicePictureBuilds = 0;
    };
    // What the last frame held (tests and benchmarks read it).
    struct FrameStats {
        std::size_t operations = 0; // paint operations after culling
        int bands = 0;
        std::vector<Rect> drawn;    // the pixels drawn, in whole-pixel rectangles of the target
    };
    FrameStats frameStats() const;
    CacheStats cacheStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_; // pimpl keeps Cairo out of the header
};

} // namespace rt
