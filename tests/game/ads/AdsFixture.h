#pragma once
// A phone (or the desktop) on the virtual clock, with the scripted HTTP client and the recording
// mediation extension, for the ad driver and the facade.
#include <memory>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "game/ads/AppLovinMax.h"
#include "runtime/library/ClipLibrary.h"
#include "support/RecordingMaxNative.h"
#include "tests/game/scenes/RepoRoot.h"
#include "tests/game/services/ServicesFixture.h"

namespace game::test {

// The facade as the driver sees it, recording what it is told.
class RecordingMaxOwner : public AppLovinMax::Owner {
public:
    bool loadInterstitial = true;
    bool loadFooter = true;
    bool loadRectan = true;
    bool shownFooter = false;
    bool shownRectan = false;
    std::vector<std::string> told;

    bool shouldLoadInterstitial() const override { return loadInterstitial; }
    bool shouldLoadRewardedAd() const override { return true; }
    bool shouldLoadFooter() const override { return loadFooter; }
    bool shouldLoadRectan() const override { return loadRectan; }
    bool isShownFooter() const override { return shownFooter; }
    bool isShownRectan() const override { return shownRectan; }
    void willPlayInterstitialCallback() override { told.push_back("willPlayInterstitial"); }
    void willPlayRewardedAdCallback() override { told.push_back("willPlayRewarded"); }
    void finishedInterstitialCallback(std::string_view r) override { told.push_back("IS:" + std::string(r)); }
    void finishedRewardedAdCallback(std::string_view r) override { told.push_back("RV:" + std::string(r)); }
    void tapVideoAdCallback() override { told.push_back("tap"); }
};

class AdsFixture : public ServicesFixture {
protected:
    static constexpr const char* FULL_REPLY = "max_re_and=rv&max_in_and=is&max_ban_and=bn&max_rec_and=mr";

    void phone() {
        playAndroid();
        native = RecordingMaxNative::install(rt());
    }
    AppLovinMax::Host driverHost() {
        AppLovinMax::Host h;
        h.service = host();
        h.suspended = [this] { return suspended; };
        h.screen = [this] { return screen; };
        h.stage = &stage();
        return h;
    }
    std::unique_ptr<AppLovinMax> makeDriver() { return std::make_unique<AppLovinMax>(owner, false, nullptr, driverHost()); }
    // A driver whose SDK has started on the reply and reported ready.
    std::unique_ptr<AppLovinMax> readyDriver(const std::string& reply = FULL_REPLY) {
        fake->on("get_max.php", rt::FakeCue::reply(200, reply), 1);
        auto d = makeDriver();
        tick(2);
        d->setIDFA("idfa-0123456789");
        native->status("didInitializeSdk", "");
        return d;
    }
    // The ads' clips and the shell's pictures, as the game's library has them.
    std::shared_ptr<rt::ClipLibrary> installClips() {
        auto library = std::make_shared<rt::ClipLibrary>();
        for (const char* file : {"assets/clips/ads.json", "assets/clips/shell.json"}) {
            const auto loaded = library->loadFile(repoRoot() / file, repoRoot() / "assets/art");
            for (const auto& e : loaded.errors) ADD_FAILURE() << e;
        }
        bindGameClasses(*library);
        rt::ClipLibrary::install(rt(), library);
        return library;
    }
    void report(const std::string& code, const std::string& unit) { native->status(code, "AdUnitID:" + unit); }
    void runMs(double ms) { runFor(ms); }

    std::shared_ptr<RecordingMaxNative> native;
    RecordingMaxOwner owner;
    bool suspended = false;
    AppLovinMax::Screen screen;
};

} // namespace game::test
