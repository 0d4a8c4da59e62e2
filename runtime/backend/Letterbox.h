#pragma once
// The whole logical stage scaled to fit a window and centred, with black bars on the sides
// that do not fit. Also the window's default size.
#include "runtime/display/Geometry.h"
#include "runtime/display/Matrix.h"

namespace rt {

struct Letterbox {
    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;

    // For a drawable of w x h pixels and a stage of stageW x stageH.
    static Letterbox fit(int w, int h, int stageW, int stageH);

    Matrix stageToPixels() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
    Vec2 toStage(Vec2 pixel) const { return {(pixel.x - offsetX) / scale, (pixel.y - offsetY) / scale}; }
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The stage at 1:1, scaled down (never up) to fit `fraction` of the usable display area,
// keeping the aspect ratio.
WindowSize defaultWindowSize(int usableW, int usableH, int stageW, int stageH, double fraction = 0.9);

} // namespace rt
