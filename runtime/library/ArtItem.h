#pragma once
#include <climits>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Graphics.h"

namespace rt {

// One drawing item of a symbol's placeholder art, as read from the library.
struct ArtItem {
    enum class Kind { Rect, RoundRect, Ellipse, Circle, Line, Polyline, Curve, Text, Picture };
    Kind kind = Kind::Rect;
    int firstFrame = 1;
    int lastFrame = INT_MAX;
    std::vector<double> points; // the geometry, as in the file
    bool closed = false;        // polyline
    std::optional<std::uint32_t> fill;
    double fillAlpha = 1;
    double lineWidth = 0;       // 0: no outline
    std::uint32_t lineColor = 0;
    double lineAlpha = 1;
    TextRun text;
    // Picture items: a picture symbol, or a PNG under the art folder. No box: at 0, 0 in its
    // own size; a box of negative width: at its x, y in its own size.
    std::string pictureSymbol;
    std::filesystem::path pngPath;
    std::string pngName;
    std::optional<Rect> box;
};

} // namespace rt
