/*
 * Turns the text of a POSIX TZ rule into offsets and two yearly switch dates, then tells which
 * offset holds at a UTC instant. A cursor eats the text piece by piece, and parse gives nullopt at
 * the first step that fails. A query works out both switch instants for the instant's year and
 * compares; nothing is cached, so queries can come in any order.
 */
#include "runtime/system/PosixTzRule.h"

#include <cctype>

#include "runtime/system/CivilDate.h"

namespace rt {

namespace {

// A failed step may leave the cursor partly advanced, so callers must give up rather than try
// another reading.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}
    bool atEnd() const { return i_ >= s_.size(); }
    char peek() const { return atEnd() ? '\0' : s_[i_]; }
    bool take(char c) {
        if (peek() != c) return false;
        ++i_;
        return true;
    }
    // "EST" (3+ letters) or "<+09>" (letters, digits, signs in angle brackets).
    bool name() {
        if (take('<')) {
            const std::size_t from = i_;
            while (!atEnd() && (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '+' || peek() == '-')) ++i_;
            return i_ > from && take('>');
        }
        const std::size_t from = i_;
        while (!atEnd() && std::isalpha(static_cast<unsigned char>(peek()))) ++i_;
        return i_ - from >= 3;
    }
    bool number(int maxDigits, int& out) {
        int digits = 0;
        out = 0;
        while (digits < maxDigits && std::isdigit(static_cast<unsigned char>(peek()))) {
            // At most three digits are asked for, so this cannot overflow. Digits beyond maxDigits
            // stay unread and make the next step fail: "M3.25.0" reads week 2, then finds "5"
            // where "." must be.
            out = out * 10 + (peek() - '0');
            ++i_;
            ++digits;
        }
        return digits > 0;
    }
    // [+-]hh[:mm[:ss]] in seconds, hours up to maxHours.
    bool hms(int maxHours, std::int32_t& out) {
        const bool negative = take('-');
        if (!negative) take('+');
        int h = 0, m = 0, sec = 0;
        if (!number(3, h) || h > maxHours) return false;
        if (take(':') && (!number(2, m) || m > 59)) return false;
        if (take(':') && (!number(2, sec) || sec > 59)) return false;
        // The sign covers minutes and seconds too: "-3:30" gives -(10800 + 1800) = -12600.
        out = (h * 3600 + m * 60 + sec) * (negative ? -1 : 1);
        return true;
    }

private:
    std::string_view s_;
    std::size_t i_ = 0;
};

} // namespace

std::optional<PosixTzRule> PosixTzRule::parse(std::string_view text) {
    Reader r(text);
    PosixTzRule rule;
    std::int32_t westOffset = 0;
    if (!r.name() || !r.hms(24, westOffset)) return std::nullopt;
    // POSIX counts offsets west of UTC as positive, hence the sign change: "EST5" reads 18000 and
    // is stored as -18000.
    rule.stdOffset_ = -westOffset;
    if (r.atEnd()) return rule;

    if (!r.name()) return std::nullopt;
    rule.hasDst_ = true;
    // Daylight time without its own offset is one hour ahead: "EST5EDT" gives -18000 + 3600 =
    // -14400.
    rule.dstOffset_ = rule.stdOffset_ + 3600;
    if (!r.atEnd() && r.peek() != ',') {
        if (!r.hms(24, westOffset)) return std::nullopt;
        rule.dstOffset_ = -westOffset;
    }
    const auto date = [&](Date& d) {
        if (r.take('J')) {
            d.kind = Date::Kind::Julian1;
            if (!r.number(3, d.a) || d.a < 1 || d.a > 365) return false;
        } else if (r.take('M')) {
            d.kind = Date::Kind::MonthWeekDay;
            if (!r.number(2, d.a) || d.a < 1 || d.a > 12 || !r.take('.')) return false;
            if (!r.number(1, d.b) || d.b < 1 || d.b > 5 || !r.take('.')) return false;
            if (!r.number(1, d.c) || d.c > 6) return false;
        } else {
            d.kind = Date::Kind::Zero;
            if (!r.number(3, d.a) || d.a > 365) return false;
        }
        // Without "/time" the default of 7200 (02:00) stays. Times may be negative or exceed a
        // day, which moves the switch to another date.
        if (r.take('/') && !r.hms(167, d.time)) return false;
        return true;
    };
    if (r.atEnd()) {
        // No rule given: the POSIX default, the United States' rule.
        rule.start_ = Date{Date::Kind::MonthWeekDay, 3, 2, 0, 7200};
        rule.end_ = Date{Date::Kind::MonthWeekDay, 11, 1, 0, 7200};
        return rule;
    }
    if (!r.take(',') || !date(rule.start_) || !r.take(',') || !date(rule.end_) || !r.atEnd()) return std::nullopt;
    return rule;
}

std::int64_t PosixTzRule::transitionLocal(std::int64_t year, const Date& date) const {
    const std::int64_t jan1 = daysFromCivil(year, 1, 1);
    std::int64_t day = 0;
    switch (date.kind) {
    case Date::Kind::Julian1: // 1..365, February 29 never counted
        // Day 60 is March 1: index 59 in a common year, 60 in a leap year, where index 59 is
        // February 29.
        day = date.a - 1 + ((isLeapYear(year) && date.a >= 60) ? 1 : 0);
        break;
    case Date::Kind::Zero:
        day = date.a;
        break;
    case Date::Kind::MonthWeekDay: {
        const std::int64_t first = daysFromCivil(year, date.a, 1);
        // If the month starts on a Friday (5), the second Sunday (0) is floorMod(-5, 7) + 7 = 9,
        // so the 10th.
        std::int64_t d = floorMod(date.c - weekdayOfDays(first), 7) + 7 * (date.b - 1);
        while (d >= daysInMonth(year, date.a)) d -= 7; // week 5 means the last one
        day = first - jan1 + d;
        break;
    }
    }
    return (jan1 + day) * 86400 + date.time;
}

int PosixTzRule::offsetAt(std::int64_t utcSeconds) const {
    if (!hasDst_) return stdOffset_;
    const std::int64_t year = civilFromDays(floorDiv(utcSeconds + stdOffset_, 86400)).year;
    // The start is written in standard time, the end in daylight time.
    const std::int64_t start = transitionLocal(year, start_) - stdOffset_;
    const std::int64_t end = transitionLocal(year, end_) - dstOffset_;
    // When the start falls later in the year than the end, daylight time spans New Year and only
    // the stretch from end to start is standard.
    const bool dst = start < end ? (utcSeconds >= start && utcSeconds < end) : !(utcSeconds >= end && utcSeconds < start);
    return dst ? dstOffset_ : stdOffset_;
}

} // namespace rt
