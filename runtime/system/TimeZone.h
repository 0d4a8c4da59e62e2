#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class ZoneInfo;

// The time zone that local dates are shown in; injectable (headless runs and tests set one as
// the runtime's TimeZone service). Three kinds:
// - the system's local zone, through localtime_r (the process's TZ and /etc/localtime);
// - a fixed offset from UTC;
// - a named IANA zone read from the zoneinfo folder, with its own rules. Named zones never
//   touch the process environment, so nothing here races with other threads over TZ.
class TimeZone {
public:
    static TimeZone systemLocal();
    static TimeZone utc() { return fixed(0); }
    // Offsets beyond ±26 hours are clamped (and logged).
    static TimeZone fixed(int offsetSeconds);
    // "Asia/Tokyo", "America/New_York", "UTC"... from zoneinfoDir (default: $TZDIR, else
    // /usr/share/zoneinfo). nullopt, after logging why, for a malformed name, a missing zone or
    // a damaged zone file.
    static std::optional<TimeZone> named(std::string_view name, const std::filesystem::path& zoneinfoDir = {});
    // An offset ("+09:00", "-0530", "+9", "Z"), "UTC", "local" (the system's zone) or a zone name.
    static std::optional<TimeZone> parse(std::string_view text);

    // Seconds east of UTC in force at the instant.
    int offsetAt(std::int64_t utcSeconds) const;
    // "local", "UTC+09:00" or the zone's name.
    const std::string& name() const { return name_; }

private:
    enum class Kind { SystemLocal, Fixed, Named };
    TimeZone(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

    Kind kind_;
    std::string name_;
    int fixedOffset_ = 0;
    std::shared_ptr<const ZoneInfo> zone_;
};

} // namespace rt
