#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace rt {

// A POSIX TZ rule such as "EST5EDT,M3.2.0,M11.1.0", as found at the end of a zone file: it
// gives the offsets for instants after the file's last listed transition.
class PosixTzRule {
public:
    static std::optional<PosixTzRule> parse(std::string_view text);
    // Seconds east of UTC in force at the instant.
    int offsetAt(std::int64_t utcSeconds) const;

private:
    struct Date {
        enum class Kind { Julian1, Zero, MonthWeekDay } kind = Kind::MonthWeekDay;
        int a = 0, b = 0, c = 0; // n | n | month, week, weekday
        std::int32_t time = 7200; // local seconds after midnight
    };
    std::int64_t transitionLocal(std::int64_t year, const Date& date) const;

    std::int32_t stdOffset_ = 0;
    std::int32_t dstOffset_ = 0;
    bool hasDst_ = false;
    Date start_, end_;
};

} // namespace rt
