#pragma once
#include "runtime/system/Clipboard.h"

namespace rt {

// The desktop's clipboard through SDL. SDL serves it only while its video subsystem is up;
// before that (or after it is shut down) reads give "" and writes fail, with a logged error.
class SdlClipboard final : public Clipboard {
public:
    std::string get() override;
    bool set(std::string_view text) override;
};

} // namespace rt
