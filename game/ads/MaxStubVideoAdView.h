#pragma once
// The desktop placeholder of a full-screen video: a panel whose buttons stand for the ways a
// video can end. The first press runs the close callback, which is then forgotten.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Container.h"

namespace rt {
class TextField;
}

namespace game {

class MaxStubVideoAdView : public rt::Container {
public:
    using CloseCallback = std::function<void(bool rewarded, bool failed)>;

    MaxStubVideoAdView(double width, double height);

    void setTitle(std::string_view name);
    void setAdUnitId(std::string_view id);
    // "閉じる" only.
    void setUseCloseButton();
    // "最後まで視聴した" and "視聴を中断した".
    void setUseRewardAndCancelButton();
    void setCloseEventCallback(CloseCallback callback) { closeCallback_ = std::move(callback); }
    void dispose();

    std::string title() const;
    std::string adUnitIdLine() const;
    // The buttons by label ("×", "閉じる", "最後まで視聴した", "視聴を中断した", "再生失敗した").
    std::shared_ptr<rt::Container> button(std::string_view label) const;

private:
    std::shared_ptr<rt::Container> makeButton(std::string_view label, double width, double height, double radius,
                                              double textSize, bool outline, bool rewarded, bool failed);
    void pressed(bool rewarded, bool failed);

    double width_;
    std::shared_ptr<rt::TextField> title_;
    std::shared_ptr<rt::TextField> unitId_;
    std::shared_ptr<rt::Container> crossButton_, closeButton_, rewardButton_, interruptButton_, failureButton_;
    CloseCallback closeCallback_;
};

} // namespace game
