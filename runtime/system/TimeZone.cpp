/*
 * Builds time zones from a keyword, an offset or a zone file, and gives the offset from UTC at an
 * instant. Text is tried as a keyword, then as an offset, and only then as a zone name, so just
 * the last case reads a file here. A named zone is loaded once and answers from its parsed data, a
 * fixed one returns a stored number, and the system's zone asks the C library at each query.
 */
#include "runtime/system/TimeZone.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "runtime/loop/LogSink.h"
#include "runtime/system/ZoneInfo.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

constexpr int kMaxOffset = 26 * 3600;
constexpr std::streamsize kMaxZoneFile = 1 << 20;

// The sign is written apart from the digits, so -1800 still shows it: "UTC-00:30". Seconds appear
// only when they are not zero.
std::string offsetName(int seconds) {
    const int a = seconds < 0 ? -seconds : seconds;
    char buf[32];
    if (a % 60 != 0) {
        std::snprintf(buf, sizeof buf, "UTC%c%02d:%02d:%02d", seconds < 0 ? '-' : '+', a / 3600, a / 60 % 60, a % 60);
    } else {
        std::snprintf(buf, sizeof buf, "UTC%c%02d:%02d", seconds < 0 ? '-' : '+', a / 3600, a / 60 % 60);
    }
    return buf;
}

// Zone names are relative paths inside the zoneinfo folder: plain parts only, no "..".
bool isZoneName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    // The last part sets start to size + 1, which ends the loop: "Asia/Tokyo" gives "Asia", then
    // "Tokyo".
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (const char c : part) {
            const auto u = static_cast<unsigned char>(c);
            if (!std::isalnum(u) && c != '_' && c != '-' && c != '+' && c != '.') return false;
        }
        start = end + 1;
    }
    return true;
}

// "+09:00", "-0530", "+9", "Z"; nullopt for anything else.
std::optional<int> parseOffset(std::string_view s) {
    if (s == "Z") return 0;
    if (s.size() < 2 || (s[0] != '+' && s[0] != '-')) return std::nullopt;
    const int sign = s[0] == '-' ? -1 : 1;
    s.remove_prefix(1);
    const auto digits = [](std::string_view t) {
        for (const char c : t) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        }
        return !t.empty();
    };
    // An empty mm means no minutes were given. Without a colon only four digits are split, so
    // "-0530" gives -(18000 + 1800) = -19800, while "+930" fails the length test on hh.
    std::string_view hh = s, mm;
    if (const auto colon = s.find(':'); colon != std::string_view::npos) {
        hh = s.substr(0, colon);
        mm = s.substr(colon + 1);
        if (mm.size() != 2) return std::nullopt;
    } else if (s.size() == 4) {
        hh = s.substr(0, 2);
        mm = s.substr(2);
    }
    // Capping the length before atoi keeps the numbers small, and digits() refuses an empty hour
    // such as in "+:30".
    if (hh.size() > 2 || !digits(hh) || (!mm.empty() && !digits(mm))) return std::nullopt;
    const int h = std::atoi(std::string(hh).c_str());
    const int m = mm.empty() ? 0 : std::atoi(std::string(mm).c_str());
    // "+26:59" passes here as 97140 and is then clamped to 93600 by fixed().
    if (h > 26 || m > 59) return std::nullopt;
    return sign * (h * 3600 + m * 60);
}

} // namespace

TimeZone TimeZone::systemLocal() { return TimeZone(Kind::SystemLocal, "local"); }

TimeZone TimeZone::fixed(int offsetSeconds) {
    if (offsetSeconds < -kMaxOffset || offsetSeconds > kMaxOffset) {
        logError("time zone offset " + std::to_string(offsetSeconds) + " s is out of range; clamped");
        offsetSeconds = offsetSeconds < 0 ? -kMaxOffset : kMaxOffset;
    }
    // Named after clamping, so the name shows the offset really in use.
    TimeZone zone(Kind::Fixed, offsetName(offsetSeconds));
    zone.fixedOffset_ = offsetSeconds;
    return zone;
}

std::optional<TimeZone> TimeZone::named(std::string_view name, const fs::path& zoneinfoDir) {
    if (!isZoneName(name)) {
        logError("not a time zone name: \"" + std::string(name.substr(0, 64)) + "\"");
        return std::nullopt;
    }
    fs::path dir = zoneinfoDir;
    if (dir.empty()) {
        const char* env = std::getenv("TZDIR");
        // A folder passed by the caller wins over TZDIR, and an empty TZDIR counts as unset.
        dir = env && *env ? fs::path(env) : fs::path("/usr/share/zoneinfo");
    }
    const fs::path file = dir / std::string(name);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError("time zone " + std::string(name) + " not found in " + dir.string());
        return std::nullopt;
    }
    std::string bytes;
    // One byte more than the limit is asked for, so a file of exactly the limit can be told from a
    // longer one. A shorter file ends the read early, and gcount() gives its true size.
    bytes.resize(static_cast<std::size_t>(kMaxZoneFile) + 1);
    in.read(bytes.data(), kMaxZoneFile + 1);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > static_cast<std::size_t>(kMaxZoneFile)) {
        logError("time zone file " + file.string() + " is too large");
        return std::nullopt;
    }
    std::string why;
    auto info = ZoneInfo::parse(bytes, &why);
    if (!info) {
        logError("time zone file " + file.string() + " is damaged: " + why);
        return std::nullopt;
    }
    TimeZone zone(Kind::Named, std::string(name));
    // Copies of the TimeZone share this one read-only table instead of loading it again.
    zone.zone_ = std::make_shared<const ZoneInfo>(std::move(*info));
    return zone;
}

std::optional<TimeZone> TimeZone::parse(std::string_view text) {
    if (text == "local") return systemLocal();
    if (text == "UTC") return utc();
    if (const auto offset = parseOffset(text)) return fixed(*offset);
    // A malformed offset such as "+99" ends up here too, and is looked up and logged as a zone
    // name.
    return named(text);
}

int TimeZone::offsetAt(std::int64_t utcSeconds) const {
    switch (kind_) {
    case Kind::Fixed:
        return fixedOffset_;
    case Kind::Named:
        return zone_->offsetAt(utcSeconds);
    case Kind::SystemLocal:
        break;
    }
    const auto t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    // localtime_r fails when the year does not fit in tm; the offset is then 0, as for UTC.
    if (!localtime_r(&t, &tm)) return 0;
    return static_cast<int>(tm.tm_gmtoff);
}

} // namespace rt
