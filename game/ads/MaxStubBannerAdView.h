#pragma once
// The desktop placeholder of the bottom banner. While its refresh timer runs it takes a random
// one of three layouts every interval; a tap stops the timer and steps to the next layout.
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/display/Container.h"

namespace rt {
class Timer;
}

namespace game {

class MaxStubBannerAdView : public rt::Container {
public:
    static constexpr int BANNER_WIDTH = 320;
    static constexpr int BANNER_HEIGHT = 50;

    MaxStubBannerAdView(std::string_view title, std::string_view adUnitId, double adScale, double refreshSec = 15);
    ~MaxStubBannerAdView() override;

    int adWidth() const { return adWidth_; }
    int adHeight() const { return adHeight_; }
    int layout() const { return layout_; }
    void startAutoRefresh();
    void stopAutoRefresh();
    bool autoRefreshing() const;
    double getAutoRefreshInterval() const;
    void setAutoRefreshInterval(double sec);
    void dispose();

    std::shared_ptr<rt::Container> creative() const { return creative_; }

private:
    void showLayout(int layout);

    int adWidth_;
    int adHeight_;
    int layout_ = 1;
    std::shared_ptr<rt::Container> creative_;
    std::unique_ptr<rt::Timer> timer_;
    std::uint64_t tapListener_ = 0;
};

} // namespace game
