#pragma once
// The overlay over the wait for a rewarded video: a tinted screen, a message in the player's
// language and a cancel button, whose press is read by the facade on its next tick.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Container.h"

namespace rt {
class TextField;
}

namespace game {

class DefaultVideoLoading : public rt::Container {
public:
    static constexpr std::string_view VERSION = "1.1.0";

    explicit DefaultVideoLoading(std::string lang = "ja");

    void show();
    void close();
    void setBgColor(std::uint32_t color, double alpha = 0.3);
    bool isCancel() const { return isCancel_; }
    const std::string& lang() const { return lang_; }
    std::shared_ptr<rt::Container> cancelButton() const { return cancelButton_; }
    void dispose();

private:
    std::shared_ptr<rt::Container> bg_;
    std::shared_ptr<rt::Container> cancelButton_;
    std::uint64_t cancelListener_ = 0;
    bool isCancel_ = false;
    std::string lang_;
};

} // namespace game
