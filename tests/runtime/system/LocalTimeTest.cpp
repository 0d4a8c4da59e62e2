/*
 * Checks how an instant becomes a calendar date and clock time in a zone, and how zones are found.
 * A zone comes from a name, a written offset, the system or a service set on the runtime;
 * breakDown() then splits milliseconds since 1970 into local fields. The later tests go one level
 * down, to the zone file parser: tzif() builds small files in memory, so that transitions, footer
 * rules and damage can be tried without the system's own files. Offsets are seconds east of UTC,
 * and offsetAt() takes seconds, not milliseconds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "runtime/system/LocalTime.h"
#include "runtime/system/ZoneInfo.h"
#include "support/RuntimeFixture.h"

namespace rt::test {
namespace {

// Turns a missing zone into an exception that carries its name, which the test framework reports
// as a failure of the running test.
TimeZone zone(const char* name) {
    auto z = TimeZone::parse(name);
    if (!z) throw std::runtime_error(std::string("zone not available: ") + name);
    return *z;
}

struct Case {
    std::int64_t ms;
    const char* zone;
    LocalTime expected; // year, month, day, hour, minute, second, ms, weekday, dayOfYear, offset
};

TEST(LocalTime, SameInstantAcrossZones) {
    // Weekdays count from Sunday as 0 and days of the year from 1, so 1 July 2026 has 3 and 182
    // (181 days from January to June, plus one). In the leap year 2040 the same date is day 183.
    const Case cases[] = {
        // 2026-07-01T12:34:56.789Z, a Wednesday in summer.
        {1782909296789, "UTC", {2026, 7, 1, 12, 34, 56, 789, 3, 182, 0}},
        {1782909296789, "Asia/Tokyo", {2026, 7, 1, 21, 34, 56, 789, 3, 182, 9 * 3600}},
        {1782909296789, "+09:00", {2026, 7, 1, 21, 34, 56, 789, 3, 182, 9 * 3600}},
        {1782909296789, "America/New_York", {2026, 7, 1, 8, 34, 56, 789, 3, 182, -4 * 3600}},
        // 2026-01-15T03:00Z: winter time in New York, and already the previous day there.
        {1768446000000, "America/New_York", {2026, 1, 14, 22, 0, 0, 0, 3, 14, -5 * 3600}},
        {1768446000000, "Asia/Tokyo", {2026, 1, 15, 12, 0, 0, 0, 4, 15, 9 * 3600}},
        // The spring-forward second in New York (2026-03-08 02:00 EST becomes 03:00 EDT).
        {1772953199000, "America/New_York", {2026, 3, 8, 1, 59, 59, 0, 0, 67, -5 * 3600}},
        {1772953200000, "America/New_York", {2026, 3, 8, 3, 0, 0, 0, 0, 67, -4 * 3600}},
        // Fall back on 2026-11-01: 01:59:59 EDT, then 01:00:00 EST.
        {1793512799000, "America/New_York", {2026, 11, 1, 1, 59, 59, 0, 0, 305, -4 * 3600}},
        {1793512800000, "America/New_York", {2026, 11, 1, 1, 0, 0, 0, 0, 305, -5 * 3600}},
        // New Year in Tokyo while UTC is still in the old year.
        {1767193200000, "Asia/Tokyo", {2026, 1, 1, 0, 0, 0, 0, 4, 1, 9 * 3600}},
        {1767193200000, "UTC", {2025, 12, 31, 15, 0, 0, 0, 3, 365, 0}},
        {1709208000000, "UTC", {2024, 2, 29, 12, 0, 0, 0, 4, 60, 0}},
        // One millisecond before 1970 and a fixed offset with minutes.
        {-1, "UTC", {1969, 12, 31, 23, 59, 59, 999, 3, 365, 0}},
        {0, "-05:30", {1969, 12, 31, 18, 30, 0, 0, 3, 365, -(5 * 3600 + 1800)}},
        // Past the last listed transition the zone's rule decides.
        {2224756800000, "America/New_York", {2040, 7, 1, 8, 0, 0, 0, 0, 183, -4 * 3600}},
        {2237976000000, "America/New_York", {2040, 12, 1, 7, 0, 0, 0, 6, 336, -5 * 3600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " @ " + std::to_string(c.ms));
        EXPECT_EQ(breakDown(c.ms, zone(c.zone)), c.expected);
    }
}

TEST(LocalTime, SystemZoneAgreesWithTheCLibrary) {
    const TimeZone local = TimeZone::systemLocal();
    for (const std::int64_t ms : {0LL, 1782909296789LL, 1768446000000LL, -86400000LL * 365}) {
        // Rounds down, where plain division rounds towards zero: -1 ms belongs to second -1, which
        // -((1 + 999) / 1000) gives, while -1 / 1000 would give 0.
        const std::time_t t = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
        std::tm tm{};
        ASSERT_TRUE(localtime_r(&t, &tm));
        const LocalTime lt = breakDown(ms, local);
        // The C struct counts years from 1900 and both months and days of the year from 0, hence
        // the additions. Its weekday starts at Sunday as 0, as ours does.
        EXPECT_EQ(lt.year, tm.tm_year + 1900);
        EXPECT_EQ(lt.month, tm.tm_mon + 1);
        EXPECT_EQ(lt.day, tm.tm_mday);
        EXPECT_EQ(lt.hour, tm.tm_hour);
        EXPECT_EQ(lt.weekday, tm.tm_wday);
        EXPECT_EQ(lt.dayOfYear, tm.tm_yday + 1);
    }
}

TEST(LocalTime, ExtremeInstantsAreClamped) {
    // Both ends of the 64-bit range land on a fixed last or first date instead of overflowing,
    // also when a zone's offset is added on top.
    const LocalTime far = breakDown(INT64_MAX, TimeZone::utc());
    EXPECT_EQ(far.year, 275760);
    EXPECT_EQ(far.month, 9);
    EXPECT_EQ(far.day, 13);
    EXPECT_EQ(breakDown(INT64_MIN, zone("Asia/Tokyo")).year, -271821);
}

TEST(TimeZone, BadNamesAndOffsetsAreRefused) {
    // A zone name is looked up as a path below the zone folder, so absolute paths, "..", empty
    // parts and control characters must not get through. Among offsets, a lone hour digit is
    // accepted further down ("+9"), but not with one-digit minutes ("+1:2").
    for (const char* bad : {"", "../../etc/passwd", "/etc/localtime", "Asia/../Asia/Tokyo", "Asia//Tokyo", "No/Such_Zone",
                            "Asia/Tokyo\n", "+25:99", "+1:2"}) {
        EXPECT_FALSE(TimeZone::parse(bad).has_value()) << bad;
    }
    EXPECT_EQ(TimeZone::parse("+0930")->offsetAt(0), 9 * 3600 + 1800);
    EXPECT_EQ(TimeZone::parse("+9")->offsetAt(0), 9 * 3600);
    EXPECT_EQ(TimeZone::parse("Z")->offsetAt(0), 0);
    // fixed() returns a plain zone and cannot refuse, so 30 hours is cut to 26.
    EXPECT_EQ(TimeZone::fixed(30 * 3600).offsetAt(0), 26 * 3600);
}

// A version-2 zone file built by hand: big-endian counts, 64-bit transitions, a footer rule.
std::string tzif(const std::vector<std::int64_t>& transitions, const std::vector<std::int32_t>& offsets,
                 const std::string& footer) {
    const auto be = [](std::uint64_t v, int bytes) {
        std::string s;
        // The highest byte goes first: 1000 in four bytes becomes 00 00 03 E8. Negative values are
        // cast to unsigned by the callers, which keeps their two's complement bytes.
        for (int i = bytes - 1; i >= 0; --i) s += static_cast<char>(v >> (8 * i) & 0xFF);
        return s;
    };
    const auto header = [&](std::size_t timecnt) {
        // The header is 44 bytes: five of magic and version, 15 reserved, then six counts of four
        // bytes. The three zeros are the optional tables, which stay empty; the final 4 is the
        // length of the abbreviation "ABC" with its terminator.
        std::string h = "TZif2" + std::string(15, '\0');
        for (const std::size_t n : {std::size_t{0}, std::size_t{0}, std::size_t{0}, timecnt, offsets.size(), std::size_t{4}}) {
            h += be(n, 4);
        }
        return h;
    };
    // A version-2 file starts with a complete version-1 block, which a reader has to skip by its
    // counts. It has no transitions here, but still lists the types.
    std::string v1 = header(0);
    for (const auto o : offsets) v1 += be(static_cast<std::uint32_t>(o), 4) + std::string(2, '\0');
    v1 += std::string("ABC\0", 4);
    std::string v2 = header(transitions.size());
    for (const auto t : transitions) v2 += be(static_cast<std::uint64_t>(t), 8);
    // Transitions take the types in turn, so three transitions over two offsets get types 0, 1, 0.
    // With transitions given, offsets must not be empty, or this divides by zero.
    for (std::size_t i = 0; i < transitions.size(); ++i) v2 += static_cast<char>(i % offsets.size());
    for (const auto o : offsets) v2 += be(static_cast<std::uint32_t>(o), 4) + std::string(2, '\0');
    v2 += std::string("ABC\0", 4);
    return v1 + v2 + "\n" + footer + "\n";
}

TEST(ZoneInfo, TransitionsThenFooterRule) {
    // Transitions at 1000, 2000 and 3000 to the types +1 h, +2 h, +1 h; after the last one a
    // southern-hemisphere rule (daylight time from October to April).
    const auto zone = ZoneInfo::parse(tzif({1000, 2000, 3000}, {3600, 7200}, "<+10>-10<+11>,M10.1.0,M4.1.0/3"));
    // The footer's sign runs the other way round: "-10" means ten hours ahead of UTC. Daylight
    // time with no offset of its own is one hour more, hence +11.
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->offsetAt(-5'000'000'000LL), 3600); // before the first: the first type
    EXPECT_EQ(zone->offsetAt(1999), 3600);
    EXPECT_EQ(zone->offsetAt(2000), 7200);
    EXPECT_EQ(zone->offsetAt(2999), 7200);
    // 2026-01-15 is summer in the south (+11), 2026-07-01 winter (+10).
    EXPECT_EQ(zone->offsetAt(1768446000), 11 * 3600);
    EXPECT_EQ(zone->offsetAt(1782909296), 10 * 3600);
}

TEST(ZoneInfo, DamagedFilesAreRefused) {
    const std::string good = tzif({1000}, {3600}, "CET-1CEST,M3.5.0,M10.5.0/3");
    ASSERT_TRUE(ZoneInfo::parse(good));
    // The cuts depend on the length of the good footer: its 26 characters and two line feeds make
    // 28 bytes, so the second cut removes exactly the footer, and the first reaches 12 bytes into
    // the data before it. Another footer needs other numbers.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not a zone file", "hello, world, this is not a zone file at all, not at all....."},
        {"truncated", good.substr(0, good.size() - 40)},
        {"no footer", good.substr(0, good.size() - 28)},
        {"bad footer", tzif({1000}, {3600}, "CET-1CEST,M13.5.0,M10.5.0")},
        {"transitions out of order", tzif({2000, 1000}, {3600}, "")},
        {"offset out of range", tzif({}, {30 * 3600}, "")},
    };
    for (const auto& [what, bytes] : cases) {
        std::string why;
        EXPECT_FALSE(ZoneInfo::parse(bytes, &why)) << what;
        EXPECT_FALSE(why.empty()) << what;
    }
}

TEST(ZoneInfo, NamedZoneFromAFolderOfOurOwn) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "Test");
    // The stream is a temporary, so the file is closed and complete before named() reads it. Its
    // single type has offset 0, so the -4 and -5 hours below can come only from the footer rule.
    std::ofstream(dir / "Test" / "Good", std::ios::binary) << tzif({}, {0}, "EST5EDT,M3.2.0,M11.1.0");
    std::ofstream(dir / "Test" / "Broken", std::ios::binary) << "TZif2 broken";
    const auto good = TimeZone::named("Test/Good", dir.path());
    ASSERT_TRUE(good);
    EXPECT_EQ(good->offsetAt(1782909296), -4 * 3600);
    EXPECT_EQ(good->offsetAt(1768446000), -5 * 3600);
    EXPECT_FALSE(TimeZone::named("Test/Broken", dir.path()).has_value());
    EXPECT_FALSE(TimeZone::named("Test", dir.path()).has_value()); // a folder
}

class CurrentZoneTest : public RuntimeFixture {};

TEST_F(CurrentZoneTest, RuntimeServiceDecides) {
    // The zone set as a service is the one localTime() and currentTimeZone() use, so the result
    // does not hang on the machine's own setting.
    rt().setService(std::make_shared<TimeZone>(TimeZone::fixed(9 * 3600)));
    EXPECT_EQ(localTime(0).hour, 9);
    EXPECT_EQ(currentTimeZone().name(), "UTC+09:00");
}

} // namespace
} // namespace rt::test
