#pragma once
// Replays a Graphics in the game's drawing model: beginFill starts a fill that takes
// every shape drawn until endFill or the next beginFill, filled together even-odd; lineStyle
// outlines the segments drawn after it. Each finished fill is handed over before its
// outlines, and pictures and text keep their place in the command order.
#include <cstdint>
#include <memory>

#include "runtime/display/Graphics.h"
#include "runtime/render/VectorPath.h"

namespace rt {

struct LineStyle {
    double width = 0; // 0: no outline
    std::uint32_t rgb = 0;
    double alpha = 1;
};

class GraphicsSink {
public:
    virtual ~GraphicsSink() = default;
    virtual void fill(const VectorPath& path, std::uint32_t rgb, double alpha) = 0;
    virtual void stroke(const VectorPath& path, const LineStyle& style) = 0;
    virtual void text(const std::shared_ptr<const TextRun>& run) = 0;
    virtual void picture(const std::shared_ptr<Picture>& picture, const Rect& dest) = 0;
};

void replayGraphics(const Graphics& graphics, GraphicsSink& sink);

} // namespace rt

namespace rt {

class Node;
// The drawing of a container or a shape; none for other nodes.
const Graphics* graphicsOf(const Node& node);

} // namespace rt
