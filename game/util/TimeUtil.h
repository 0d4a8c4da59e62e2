#pragma once
#include <string_view>

namespace game {

class TimeUtil {
public:
    static constexpr std::string_view VERSION = "1.0.0";

    // Milliseconds from earlierMs (wall clock, since 1970 UTC) to now; 0 for a negative earlier
    // time and when the clock was set back.
    static double getElapsedTime(double earlierMs);
};

} // namespace game
