/*
 * Works out the scale and margins that show a whole stage in a window, and a starting window size
 * that fits the display.
 */
#include "runtime/backend/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace rt {

Letterbox Letterbox::fit(int w, int h, int stageW, int stageH) {
    Letterbox box;
    // Scale stays 1 here, so toStage() does not divide by zero for an empty window.
    if (w <= 0 || h <= 0 || stageW <= 0 || stageH <= 0) return box;
    // A 1920 x 1080 window and an 800 x 600 stage give min(2.4, 1.8) = 1.8, with bars of 240
    // pixels left and right.
    box.scale = std::min(double(w) / stageW, double(h) / stageH);
    box.offsetX = (w - stageW * box.scale) / 2;
    box.offsetY = (h - stageH * box.scale) / 2;
    return box;
}

WindowSize defaultWindowSize(int usableW, int usableH, int stageW, int stageH, double fraction) {
    double scale = 1;
    if (usableW > 0 && usableH > 0) {
        scale = std::min({1.0, fraction * usableW / stageW, fraction * usableH / stageH});
    }
    return {std::max(1, int(std::lround(stageW * scale))), std::max(1, int(std::lround(stageH * scale)))};
}

} // namespace rt
