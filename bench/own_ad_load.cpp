// The title's own full-screen ad loading its page from the local stand-in server over TLS, with
// the placeholder banner and rectangle up and each tick rendered: the longest tick from the
// show until the page is shown, as a ratio to the median idle tick (the same screen, nothing
// loading). Ticks run on the virtual clock, 1 ms of real time apart so that the transfer thread
// gets its answers in; the tick times themselves are wall-clock.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/HeadlessGame.h"
#include "game/ads/MaxAdManager.h"
#include "game/ads/Zengamen.h"
#include "runtime/display/Picture.h"
#include "runtime/render/Renderer.h"
#include "tests/support/AppServerProcess.h"
#include "tests/support/TestPki.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main() {
    rt::test::TestPki pki;
    if (!pki.makeLocalServer()) {
        std::fprintf(stderr, "own_ad_load: no test certificates\n");
        return 1;
    }
    game::test::AppServerProcess server(VANTORO_APPSERVER_BIN,
                                  {"--cert", pki.cert("server"), "--key", pki.key("server"), "--port", "0"});
    if (server.port() <= 0) {
        std::fprintf(stderr, "own_ad_load: the stand-in server did not start\n");
        return 1;
    }
    bench::HeadlessGame game("own_ad_load", bench::kFrameMs, "https://127.0.0.1:" + std::to_string(server.port()),
                             pki.cert("ca"));
    auto* ads = dynamic_cast<game::MaxAdManager*>(game.root->adManager.get());
    game.need(ads != nullptr, "the game's own ad facade");
    rt::Renderer renderer(rt::RenderOptions::forFrames());
    auto target = rt::Picture::create(rt::Stage::kWidth, rt::Stage::kHeight, false);
    const auto timedTick = [&] {
        const auto t0 = Clock::now();
        game.tick();
        renderer.renderStage(game.runtime->stage(), *target);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ms;
    };
    // The rectangle's target: the stage's middle.
    auto slot = rt::make<rt::Container>();
    slot->graphics().beginFill(0);
    slot->graphics().drawRect(0, 0, 600, 500);
    slot->graphics().endFill();
    slot->setPosition(20, 310);
    slot->setVisible(false);
    game.runtime->stage().addChild(slot);
    // The driver's configuration and the placeholders' loads; the consent step that hands over
    // the advertising id comes after the title, so the bench hands one over itself.
    ads->setIDFA("00000000-0000-0000-0000-000000000000");
    for (int i = 0; i < 3000 && !(ads->isReadyFooter() && ads->isReadyRectan()); ++i) timedTick();
    game.need(ads->isReadyFooter() && ads->isReadyRectan(), "loaded banner and rectangle");

    constexpr int kRounds = 20;
    std::vector<double> longest, idle;
    for (int round = 0; round < kRounds; ++round) {
        ads->closeJishaZengamen();
        ads->showFooter();
        ads->showRectan(slot);
        for (int i = 0; i < 24; ++i) idle.push_back(timedTick());
        ads->showJishaZengamen();
        ads->unHideAllAds(); // the banner and the rectangle stay drawn under the loading ad
        double worst = 0;
        int ticks = 0;
        for (; ticks < 3000 && ads->jishaZengamen() && ads->jishaZengamen()->stat() != game::Zengamen::STAT_SUCCESS; ++ticks) {
            worst = std::max(worst, timedTick());
        }
        game.need(ads->jishaZengamen() && ads->jishaZengamen()->stat() == game::Zengamen::STAT_SUCCESS, "a shown page");
        longest.push_back(worst);
    }
    const double idleMs = median(idle);
    const double worstMs = *std::max_element(longest.begin(), longest.end());
    std::printf("own full-screen ad from the local server, banner and rectangle drawn (%d loads, %zu idle ticks)\n",
                kRounds, idle.size());
    std::printf("  longest tick while loading / median idle tick: %.2f (median of the loads' longest: %.2f)\n",
                worstMs / idleMs, median(longest) / idleMs);
    std::printf("  longest tick while loading / the 41.7 ms frame: %.3f\n", worstMs / bench::kFrameMs);
    return 0;
}
