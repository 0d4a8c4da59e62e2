#pragma once
// A status report of the mediation extension, read from its code and level text.
#include <string>
#include <string_view>

namespace game {

struct MaxEvent {
    static constexpr std::string_view DID_INITIALIZE_SDK = "didInitializeSdk";
    static constexpr std::string_view DID_LOAD = "didLoad";
    static constexpr std::string_view DID_FAIL_TO_LOAD = "didFailToLoad";
    static constexpr std::string_view DID_DISPLAY = "didDisplay";
    static constexpr std::string_view DID_CLICK = "didClick";
    static constexpr std::string_view DID_HIDE = "didHide";
    static constexpr std::string_view DID_FAIL_TO_DISPLAY = "didFailToDisplay";
    static constexpr std::string_view DID_REWARD_USER = "didRewardUser";
    static constexpr std::string_view DID_AD_EXPANDED = "didAdExpanded";
    static constexpr std::string_view DID_AD_COLLAPSED = "didAdCollapsed";

    std::string type;
    std::string adUnitID;
    std::string adNetworkName;
    std::string placement;
    std::string creativeId;
    std::string dspName;
    std::string errorCode;
    std::string errorMessage;

    // Items are separated by commas (blanks around a comma go with it); an item fills every
    // field whose key it contains, less the key's first occurrence, and later items win.
    static MaxEvent fromLevel(std::string type, std::string_view level);
};

// Where an ad view sits on the screen.
class MaxAdViewPosition {
public:
    static const MaxAdViewPosition TOP_LEFT;
    static const MaxAdViewPosition TOP_CENTER;
    static const MaxAdViewPosition TOP_RIGHT;
    static const MaxAdViewPosition CENTER_LEFT;
    static const MaxAdViewPosition CENTERED;
    static const MaxAdViewPosition CENTER_RIGHT;
    static const MaxAdViewPosition BOTTOM_LEFT;
    static const MaxAdViewPosition BOTTOM_CENTER;
    static const MaxAdViewPosition BOTTOM_RIGHT;

    std::string_view getPosition() const { return position_; }
    bool operator==(const MaxAdViewPosition& other) const { return position_ == other.position_; }

private:
    constexpr explicit MaxAdViewPosition(std::string_view position) : position_(position) {}
    std::string_view position_;
};

} // namespace game
