#pragma once
#include "runtime/system/Clipboard.h"

namespace rt {

// A clipboard of this process only, for headless runs and tests.
class MemoryClipboard final : public Clipboard {
public:
    std::string get() override { return text_; }
    bool set(std::string_view text) override {
        text_.assign(text);
        return true;
    }

private:
    std::string text_;
};

} // namespace rt
