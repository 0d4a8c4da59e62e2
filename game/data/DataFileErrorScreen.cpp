#include "game/data/DataFileErrorScreen.h"

#include "game/data/StoreErrorScreen.h"
#include "runtime/Runtime.h"
#include "runtime/backend/LaunchOptions.h"
#include "runtime/loop/Clock.h"
#include "runtime/system/TextUtil.h"

namespace game {

namespace {

// Headless runs go on a virtual clock; without launch options (tests) the clock tells.
bool headless(rt::Runtime& runtime) {
    if (const auto* options = runtime.findService<rt::LaunchOptions>()) return options->headless;
    return dynamic_cast<rt::VirtualClock*>(&runtime.clock()) != nullptr;
}

} // namespace

DataFileErrorScreen::DataFileErrorScreen() : screen_(std::make_unique<StoreErrorScreen>()) {}

DataFileErrorScreen::~DataFileErrorScreen() = default;

const std::string& DataFileErrorScreen::message() const { return screen_->message(); }

void DataFileErrorScreen::addFailure(const std::string& fileName, const std::string& reason) {
    failures_.push_back(Failure{fileName, reason});
    screen_->show(buildMessage());
    if (exitScheduled_) return;
    exitScheduled_ = true;
    rt::Runtime& runtime = rt::Runtime::current();
    // Owned by nobody but the ticker: the program ends even if this screen is dropped first.
    // A call scheduled now runs on a later tick, so the panel is drawn at least once.
    runtime.ticker().callLater(headless(runtime) ? 0 : kWindowDelayMs,
                               [&runtime] { runtime.requestExit(kExitCode); });
}

std::string DataFileErrorScreen::buildMessage() const {
    std::string text = "<br>データファイルの読み込みに失敗しました。<br><br>";
    for (const auto& f : failures_) {
        text += "ファイル：" + rt::escapeMarkup(f.fileName) + "<br>" + rt::escapeMarkup(f.reason) + "<br><br>";
    }
    text += "アプリを再インストールしてください。<br>まもなく終了します。";
    return text;
}

} // namespace game
