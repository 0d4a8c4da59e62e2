#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

class Picture;

// Static text drawn as art (placeholder labels of the clip library). Editable and dynamic text
// is TextField's business.
struct TextRun {
    std::string text;
    Rect box;
    double size = 24;
    std::uint32_t color = 0x000000; // 0xRRGGBB
    double alpha = 1;
    std::string font;               // empty: the Japanese font
    int align = 0;                  // 0 left, 1 centre, 2 right
    bool bold = false;
};

// Vector drawing commands, replayed by the renderer. Fills and outlines follow the drawing
// model of the game's platform: beginFill/lineStyle set the paint for the shapes that follow.
class Graphics {
public:
    enum class Op { BeginFill, EndFill, LineStyle, MoveTo, LineTo, CurveTo, Rect, RoundRect, Ellipse, Text, Picture };
    struct Command {
        Op op;
        double v[6] = {0, 0, 0, 0, 0, 0};
        std::uint32_t color = 0; // 0xRRGGBB
        double alpha = 1;
        std::shared_ptr<const TextRun> text;
        std::shared_ptr<Picture> picture;
    };

    void clear();
    void beginFill(std::uint32_t rgb, double alpha = 1);
    void endFill();
    // width <= 0 or NaN turns outlines off.
    void lineStyle(double width, std::uint32_t rgb = 0, double alpha = 1);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double w, double h);
    void drawText(TextRun run);
    void drawPicture(std::shared_ptr<Picture> picture, const Rect& dest);
    // Appends another drawing's commands.
    void append(const Graphics& other);

    const std::vector<Command>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }
    // Bounds of everything drawn, outlines included.
    Rect bounds() const;
    // Whether a point lies in a fill (even-odd within each filled path), in a picture or a
    // text box. Outlines do not hit.
    bool hitTest(Vec2 p) const;
    // True when every fill is a plain rectangle and nothing else is drawn; `out` receives
    // their union when there is exactly one. Rectangle masks are clipped cheaply.
    bool isSingleRect(Rect* out) const;
    // Bumped by every change: render caches key on it.
    std::uint64_t version() const { return version_; }

private:
    void push(Command c);
    std::vector<Command> commands_;
    std::uint64_t version_ = 0;
};

} // namespace rt
