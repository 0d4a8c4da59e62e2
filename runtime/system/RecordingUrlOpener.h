#pragma once
#include <vector>

#include "runtime/loop/LogSink.h"
#include "runtime/system/UrlOpener.h"

namespace rt {

// Headless runs and tests: keeps every URL that passed the check, in order; opens nothing. Each
// is logged without its query, which may carry the player's ids, so a run shows what it opened.
class RecordingUrlOpener final : public UrlOpener {
public:
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    bool openWebUrl(const std::string& url) override {
        opened_.push_back(url);
        logInfo("URL recorded, not opened (headless): " + url.substr(0, url.find_first_of("?#")));
        return true;
    }

private:
    std::vector<std::string> opened_;
};

} // namespace rt
