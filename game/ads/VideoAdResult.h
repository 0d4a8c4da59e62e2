#pragma once
#include <string_view>

namespace game {

// What a video ad reports when it is over.
struct VideoAdResult {
    static constexpr std::string_view FINISHED = "finished";
    static constexpr std::string_view CANCELED = "canceled";
    static constexpr std::string_view FAILED = "failed";
    static constexpr std::string_view TIMEOUT = "timeout";
};

} // namespace game
