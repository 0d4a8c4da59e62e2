#pragma once
#include <cstdint>
#include <string>

#include "runtime/display/Container.h"

namespace rt {

class Ticker;

// The root of the display tree: the 640 x 1120 logical stage. The game's root object is one
// child; named children above it serve as layers (ads, overlays).
class Stage : public Container {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 1120;

    explicit Stage(Ticker& ticker) : ticker_(ticker) {}

    int stageWidth() const { return kWidth; }
    int stageHeight() const { return kHeight; }
    // The window's pixel size at start-up (headless: the logical size).
    int fullScreenWidth() const { return screenWidth_; }
    int fullScreenHeight() const { return screenHeight_; }
    void setScreenSize(int w, int h) { screenWidth_ = w; screenHeight_ = h; }

    double frameRate() const;
    void setFrameRate(double fps);

    std::uint32_t backgroundColor() const { return background_; }
    void setBackgroundColor(std::uint32_t rgb) { background_ = rgb & 0xFFFFFF; }

    // Last known pointer position in stage coordinates, and whether it is over the stage.
    Vec2 pointer() const { return pointer_; }
    bool pointerInside() const { return pointerInside_; }
    void setPointer(Vec2 p, bool inside) { pointer_ = p; pointerInside_ = inside; }

    // The node that has the keyboard (an input text field), if any.
    std::shared_ptr<Node> focus() const { return focus_.lock(); }
    void setFocus(const std::shared_ptr<Node>& node);

    // Stored only: the platform's quality, scale mode, alignment and 3D perspective settings.
    std::string quality = "high";
    std::string scaleMode = "noScale";
    std::string align = "TL";
    double perspectiveFieldOfView = 55;

private:
    Ticker& ticker_;
    int screenWidth_ = kWidth;
    int screenHeight_ = kHeight;
    std::uint32_t background_ = 0xFFFFFF;
    Vec2 pointer_;
    bool pointerInside_ = false;
    std::weak_ptr<Node> focus_;
};

} // namespace rt
