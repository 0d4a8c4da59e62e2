/*
 * Turns parsed JSON values into checked C++ values and writes what does not fit to the Problems
 * list the caller hands in. The path helpers build names for nested entries, which numbers and
 * frameRange pass down so that a message points at the exact element. Failures come back as false
 * or nullopt rather than as exceptions. A frame number may arrive as a JSON number or as a text
 * key; both end in the same range check. No state is kept between calls.
 */
#include "runtime/library/JsonFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace rt::libjson {

namespace {

// Words the "got ..." half of a message. Objects and lists are named by kind only, which keeps a
// large value out of the message, while text and numbers are quoted.
std::string typeOf(const json& v) {
    switch (v.type()) {
    case json::value_t::object: return "an object";
    case json::value_t::array: return "a list";
    case json::value_t::string: return "text " + quoteJson(v);
    case json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case json::value_t::null: return "null";
    case json::value_t::discarded: return "nothing";
    default: return quoteJson(v);
    }
}

void expected(Problems& p, const std::string& field, std::string_view what, const json& got) {
    p.add(field, "expected " + std::string(what) + ", got " + typeOf(got));
}

} // namespace

std::string member(const std::string& path, std::string_view name) {
    // At the top level the path is empty, and the bare name is returned so that no path starts
    // with a dot.
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string element(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

std::string keyed(const std::string& path, std::string_view key) { return path + "[" + inQuotes(key) + "]"; }

bool isObject(const json& v, Problems& p, const std::string& field) {
    if (v.is_object()) return true;
    expected(p, field, "an object", v);
    return false;
}

bool isArray(const json& v, Problems& p, const std::string& field) {
    if (v.is_array()) return true;
    expected(p, field, "a list", v);
    return false;
}

void onlyFields(const json& object, std::initializer_list<std::string_view> allowed, Problems& p,
                const std::string& path) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            // Reported under the object's own path, with the offending key in the message. The
            // loop goes on, so one call reports all unknown keys.
            p.add(path, "unknown field " + inQuotes(key));
        }
    }
}

std::optional<double> number(const json& v, Problems& p, const std::string& field) {
    if (!v.is_number()) {
        expected(p, field, "a number", v);
        return std::nullopt;
    }
    const double d = v.get<double>();
    // is_number tests only the stored type, which infinity and NaN also pass, so finiteness needs
    // its own test.
    if (!std::isfinite(d)) {
        p.add(field, quoteJson(v) + " is not a finite number");
        return std::nullopt;
    }
    return d;
}

// Both bounds are inclusive. A value written as 3.0 is stored as floating point and is refused,
// even though it is whole.
std::optional<int> integer(const json& v, int lo, int hi, Problems& p, const std::string& field) {
    long long n = 0;
    // The unsigned case must come first, because is_number_integer is also true for unsigned
    // values.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // Values too big for long long are pinned to its maximum. A plain cast would turn
        // 18446744073709551615 into -1, which could pass a range that includes -1; pinned, it
        // stays above any int `hi`.
        n = u > std::uint64_t(std::numeric_limits<long long>::max()) ? std::numeric_limits<long long>::max()
                                                                       : static_cast<long long>(u);
    } else if (v.is_number_integer()) {
        n = v.get<std::int64_t>();
    } else {
        expected(p, field, "a whole number", v);
        return std::nullopt;
    }
    if (n < lo || n > hi) {
        // Quotes the JSON value, not `n`, so a pinned number is still shown as it was given.
        p.add(field, quoteJson(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return std::nullopt;
    }
    return static_cast<int>(n);
}

namespace {

std::optional<int> checkFrame(long long n, const std::string& shown, int frameCount, Problems& p,
                              const std::string& field) {
    if (n < 1) {
        p.add(field, shown + " is before the first frame 1");
        return std::nullopt;
    }
    if (n > frameCount) {
        p.add(field, shown + " is past the last frame " + std::to_string(frameCount));
        return std::nullopt;
    }
    // The cast cannot lose anything: n now lies in 1..frameCount, and frameCount is an int.
    return static_cast<int>(n);
}

} // namespace

std::optional<int> frame(const json& v, int frameCount, Problems& p, const std::string& field) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // Anything above the int range is past the last frame whatever frameCount is, so one huge
        // value serves for all of it.
        const long long n = u > std::uint64_t(std::numeric_limits<int>::max()) ? std::numeric_limits<long long>::max()
                                                                                : static_cast<long long>(u);
        return checkFrame(n, quoteJson(v), frameCount, p, field);
    }
    if (v.is_number_integer()) return checkFrame(v.get<std::int64_t>(), quoteJson(v), frameCount, p, field);
    expected(p, field, "a frame number", v);
    return std::nullopt;
}

std::optional<int> frameKey(std::string_view key, int frameCount, Problems& p, const std::string& field) {
    long long n = 0;
    const auto [end, err] = std::from_chars(key.data(), key.data() + key.size(), n);
    // The whole key must be used up: "12x" stops at the x and is refused, as are " 3" and "+3",
    // since from_chars skips no spaces and takes no plus sign. Leading zeros pass, so "007" is
    // frame 7.
    if (key.empty() || err == std::errc::invalid_argument || end != key.data() + key.size()) {
        p.add(field, inQuotes(key) + " is not a frame number");
        return std::nullopt;
    }
    // from_chars leaves n at 0 on overflow, which would report a huge key as before the first
    // frame. The sign picks a replacement on the correct side of the range instead.
    if (err == std::errc::result_out_of_range) n = key.front() == '-' ? -1 : std::numeric_limits<long long>::max();
    return checkFrame(n, std::string(key), frameCount, p, field);
}

std::optional<bool> boolean(const json& v, Problems& p, const std::string& field) {
    if (v.is_boolean()) return v.get<bool>();
    expected(p, field, "true or false", v);
    return std::nullopt;
}

std::optional<std::string> string(const json& v, Problems& p, const std::string& field) {
    if (v.is_string()) return v.get<std::string>();
    expected(p, field, "text", v);
    return std::nullopt;
}

std::optional<std::uint32_t> colour(const json& v, Problems& p, const std::string& field) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Exactly seven characters, so the short form "#F80" is refused.
        if (s.size() == 7 && s[0] == '#') {
            std::uint32_t rgb = 0;
            const auto [end, err] = std::from_chars(s.data() + 1, s.data() + 7, rgb, 16);
            // The end test catches a bad digit in the middle: "#12G456" parses 12 and stops at the
            // G. "#FF8000" reads all six digits and gives 0xFF8000.
            if (err == std::errc() && end == s.data() + 7) return rgb;
        }
    }
    expected(p, field, "a colour \"#RRGGBB\"", v);
    return std::nullopt;
}

std::optional<std::vector<double>> numbers(const json& v, std::initializer_list<std::size_t> sizes, Problems& p,
                                           const std::string& field) {
    if (!isArray(v, p, field)) return std::nullopt;
    if (sizes.size() > 0 && std::find(sizes.begin(), sizes.end(), v.size()) == sizes.end()) {
        std::string want;
        // Joins the permitted lengths for the message: sizes {2, 4} become "2 or 4".
        for (const std::size_t s : sizes) want += (want.empty() ? "" : " or ") + std::to_string(s);
        p.add(field, "expected " + want + " numbers, got " + std::to_string(v.size()));
        return std::nullopt;
    }
    std::vector<double> out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto d = number(v[i], p, element(field, i));
        // One bad element drops the whole list, and elements after it are not checked, so a list
        // yields at most one report.
        if (!d) return std::nullopt;
        out.push_back(*d);
    }
    return out;
}

std::optional<std::pair<int, int>> frameRange(const json& v, int frameCount, Problems& p, const std::string& field) {
    if (!isArray(v, p, field)) return std::nullopt;
    if (v.size() != 2) {
        p.add(field, "expected [first, last], got " + std::to_string(v.size()) + " numbers");
        return std::nullopt;
    }
    // Both ends are read before either is tested, so a range with two bad ends gets two reports.
    const auto first = frame(v[0], frameCount, p, element(field, 0));
    const auto last = frame(v[1], frameCount, p, element(field, 1));
    if (!first || !last) return std::nullopt;
    // Equal ends are allowed: [5, 5] is a range of one frame.
    if (*last < *first) {
        p.add(field, "last frame " + std::to_string(*last) + " is before first frame " + std::to_string(*first));
        return std::nullopt;
    }
    return std::pair{*first, *last};
}

} // namespace rt::libjson
