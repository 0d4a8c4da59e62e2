#pragma once
#include <vector>

#include "runtime/system/UrlOpener.h"

namespace rt {

// Headless runs and tests: keeps every URL that passed the check, in order; opens nothing.
class RecordingUrlOpener final : public UrlOpener {
public:
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    bool openWebUrl(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string> opened_;
};

} // namespace rt
