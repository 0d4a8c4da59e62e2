#pragma once
// The overlay over the wait for a rewarded video, drawn in the editor: a tinted screen, the
// message in the player's language and a cancel button, whose press is read by the facade on
// its next tick. Its timeline is a loading animation that plays while it is shown.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Clip.h"

namespace game {

class DefaultVideoLoading : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "DefaultVideoLoading";
    static constexpr std::string_view VERSION = "1.1.0";

    explicit DefaultVideoLoading(std::string lang = "ja");
    ~DefaultVideoLoading() override;

    void show();
    void close();
    void setBgColor(std::uint32_t color, double alpha = 0.3);
    bool isCancel() const { return isCancel_; }
    const std::string& lang() const { return lang_; }
    std::shared_ptr<rt::Node> cancelButton() const { return cancelButton_; }
    std::shared_ptr<rt::Clip> popBase() const { return popBase_; }
    void dispose();

private:
    std::shared_ptr<rt::Node> bg_;
    std::shared_ptr<rt::Clip> popBase_;
    std::shared_ptr<rt::Node> cancelButton_;
    std::uint64_t cancelListener_ = 0;
    bool isCancel_ = false;
    std::string lang_;
};

} // namespace game
