#pragma once
// Cairo renderer of the display tree. Game code never includes this header.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/display/ColorAdjust.h"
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
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The whole stage (background first) into a picture of the stage's logical size.
    void renderStage(const Stage& stage, Picture& target);
    // The whole stage into a raw premultiplied ARGB32 buffer (a window surface) through
    // `stageToPixels` (letterbox scale and offset); the area outside the stage is black.
    void renderStageTo(const Stage& stage, std::uint32_t* pixels, int width, int height, int strideBytes,
                       const Matrix& stageToPixels);
    // A subtree into a picture (Picture::draw of a display object).
    void renderNode(const Node& node, Picture& target, const Matrix& matrix, const ColorAdjust* adjust,
                    const Rect* clip, bool smoothing);

    // What the renderer keeps between frames (tests and benchmarks read it).
    struct CacheStats {
        std::size_t adjustedPictures = 0; // colour-adjusted copies held
        std::size_t adjustedBytes = 0;
        std::uint64_t adjustedBuilds = 0; // copies computed so far
        std::size_t textLayouts = 0;
    };
    CacheStats cacheStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_; // pimpl keeps Cairo out of the header
};

} // namespace rt
