#pragma once
#include <cstdint>

namespace game {

// The overlay shown while a video ad loads. Only its tint is set from outside.
class BaseVideoLoading {
public:
    void setBgColor(std::uint32_t color, double alpha = 0.3) {
        bgColor_ = color;
        bgAlpha_ = alpha;
    }
    std::uint32_t bgColor() const { return bgColor_; }
    double bgAlpha() const { return bgAlpha_; }

private:
    std::uint32_t bgColor_ = 0;
    double bgAlpha_ = 0.3;
};

} // namespace game
