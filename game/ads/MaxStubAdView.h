#pragma once
// The desktop placeholder of the medium rectangle: a half-transparent box naming itself.
#include <string>
#include <string_view>

#include "runtime/display/Container.h"

namespace game {

class MaxStubAdView : public rt::Container {
public:
    MaxStubAdView(std::string_view title, std::string_view adUnitId, int width, int height, double adScale);

    int adWidth() const { return adWidth_; }
    int adHeight() const { return adHeight_; }
    double adScale() const { return adScale_; }
    void dispose();

private:
    int adWidth_;
    int adHeight_;
    double adScale_;
};

} // namespace game
