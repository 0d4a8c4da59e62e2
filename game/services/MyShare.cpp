#include "game/services/MyShare.h"

#include <exception>
#include <utility>

#include "game/services/ServiceHost.h"
#include "game/shell/Main.h"
#include "game/shell/MainShori.h"

namespace game {

namespace {

const char* reportName(ShareNative::Report report) {
    switch (report) {
    case ShareNative::Report::Completed: return "completed";
    case ShareNative::Report::Cancelled: return "cancelled";
    case ShareNative::Report::Failed: return "failed";
    case ShareNative::Report::Closed: return "closed";
    }
    return "";
}

} // namespace

MyShare::MyShare(std::optional<std::string>, std::optional<std::string>, bool enableDebugLog)
    : SystemBaseClass("MyShare", enableDebugLog), extension_(NativeExtensions::current().share) {
    logInfo("MyShare Ver." + std::string(VERSION) + " Extension Ver." + extension_->version());
    extension_->startCore();
    isSupportedPlatform = extension_->isSupported();
    if (!isSupportedPlatform) {
        logInfo("この端末はサポートされていません。");
        return;
    }
    extension_->setReportHandler([this](ShareNative::Report report, const std::string& activity, const std::string& error) {
        logDebug(std::string(reportName(report)) + "::" + activity + "::" + error);
        if (report != ShareNative::Report::Closed) return;
        if (MainShori* shori = MainShori::instance()) shori->activate();
    });
}

MyShare::~MyShare() {
    if (isSupportedPlatform) extension_->setReportHandler(nullptr);
}

void MyShare::shareStrImage(const std::string& msg, std::shared_ptr<rt::Picture> img, const std::string& url) {
    logDebug("shareStrImage-------");
    logDebug("msg = " + msg);
    logDebug(std::string("img = ") + (img ? "picture" : "null"));
    logDebug("url = " + url);
    if (!isSupportedPlatform) {
        logInfo("この端末はサポートされていません。");
        return;
    }
    MainShori* shori = MainShori::instance();
    if (shori) shori->deactivate();
    try {
        extension_->share(msg, img, url);
    } catch (const std::exception& e) {
        logError(std::string("toShare でERROR発生 ") + e.what());
        // No sheet came up, so no "closed" will end the suspension.
        if (shori) shori->activate();
    }
}

std::string MyShare::imageShareText(const std::string& msg) {
    const Main* main = Main::getInstance();
    const std::string appName = main ? main->appName : std::string("ヴァントロ");
    const std::string scheme = main ? main->scheme : std::string("qv-vantoro");
    return appName + "\n" + msg + "\nアプリ→" + ServiceHost::fromRoot().url("/" + scheme);
}

void MyShare::_send_for_image(const std::string& msg, std::shared_ptr<rt::Picture> img) {
    shareStrImage(imageShareText(msg), std::move(img));
}

void MyShare::_send_for_movie(const std::string&, const std::string&) {
    logWarning("_send_for_movie() @ 現在この機能は使われていません");
}

} // namespace game
