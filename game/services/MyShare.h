#pragma once
// The share sheet: hands a text, an optional picture and an optional address to the system's
// sheet and suspends the app (its own suspension) until the sheet reports it closed. The
// desktop build has no sheet: a share only logs, and the app is not suspended.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/NativeExtensions.h"
#include "game/shell/SystemBaseClass.h"

namespace game {

class MyShare : public SystemBaseClass {
public:
    static constexpr std::string_view VERSION = "1.0.2";

    explicit MyShare(std::optional<std::string> iosKey = std::nullopt, std::optional<std::string> androidKey = std::nullopt,
                     bool enableDebugLog = false);
    ~MyShare() override;

    void shareStrImage(const std::string& msg, std::shared_ptr<rt::Picture> img = nullptr, const std::string& url = "");
    bool isSupported() const { return isSupportedPlatform; }
    // Shares appName, the message and the app's landing page, with the picture.
    void _send_for_image(const std::string& msg, std::shared_ptr<rt::Picture> img = nullptr);
    void _send_for_movie(const std::string& msg, const std::string& url = "");
    // The text _send_for_image shares.
    static std::string imageShareText(const std::string& msg);

private:
    std::shared_ptr<ShareNative> extension_;
};

} // namespace game
