#pragma once
#include <string>
#include <string_view>

namespace rt {

// The system clipboard, text only. The save transfer copies its key and id through it and the
// text fields paste from it. A clipboard without text reads as the empty text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string get() = 0;
    // False when the text could not be placed (the reason is logged).
    virtual bool set(std::string_view text) = 0;
};

} // namespace rt
