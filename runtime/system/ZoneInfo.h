#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/system/PosixTzRule.h"

namespace rt {

// The offsets of one named time zone, read from a compiled zone file (the TZif format of the
// system's zoneinfo folder). Files with leap seconds ("right/" zones) are refused.
class ZoneInfo {
public:
    // nullopt, with the reason in *error, when the bytes are not a well-formed zone file.
    static std::optional<ZoneInfo> parse(std::string_view bytes, std::string* error = nullptr);
    // Seconds east of UTC in force at the instant.
    int offsetAt(std::int64_t utcSeconds) const;

private:
    std::vector<std::int64_t> transitions_;   // ascending UTC seconds
    std::vector<std::uint8_t> typeOfTransition_;
    std::vector<std::int32_t> typeOffsets_;
    std::optional<PosixTzRule> rule_;         // after the last transition
};

} // namespace rt
