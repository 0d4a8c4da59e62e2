/*
 * Turns the bytes of a compiled zone file into ascending transition times with their offsets, and
 * finds the offset for an instant by binary search. parse() moves one cursor from front to back: a
 * header, whose counts fix the size of the block behind it, then times, type indices, type records
 * and the footer. The cursor's reads check no bounds, so a has() for the whole block must come
 * first. offsetAt() relies on the order and index checks that parse() made.
 */
#include "runtime/system/ZoneInfo.h"

#include <algorithm>

namespace rt {

namespace {

constexpr std::int32_t kMaxOffset = 26 * 3600;
constexpr std::uint32_t kMaxTransitions = 1u << 20;

class Bytes {
public:
    explicit Bytes(std::string_view data) : data_(data) {}
    // Compares with what is left instead of adding to pos_, so that a huge n cannot wrap around.
    // This needs pos_ to stay within the data.
    bool has(std::uint64_t n) const { return n <= data_.size() - pos_; }
    std::size_t pos() const { return pos_; }
    void skip(std::size_t n) { pos_ += n; }
    std::uint8_t u8() { return static_cast<std::uint8_t>(data_[pos_++]); }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | u8();
        return v;
    }
    std::int64_t i64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = v << 8 | u8();
        return static_cast<std::int64_t>(v);
    }
    std::string_view rest() const { return data_.substr(pos_); }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

struct Header {
    char version = 0;
    std::uint32_t isutcnt = 0, isstdcnt = 0, leapcnt = 0, timecnt = 0, typecnt = 0, charcnt = 0;

    // Summed in 64 bits, since 32-bit counts from the file could overflow. Each transition takes
    // its time plus one index byte: 2 transitions, 2 types and 8 name bytes make 2 * 5 + 2 * 6 + 8
    // = 30 bytes with 32-bit times, 38 with 64-bit ones.
    std::uint64_t dataSize(int timeSize) const {
        return std::uint64_t{timecnt} * (timeSize + 1) + std::uint64_t{typecnt} * 6 + charcnt +
               std::uint64_t{leapcnt} * (timeSize + 4) + isstdcnt + isutcnt;
    }
};

// Returns the reason for a refusal, or nullptr with the cursor on the first byte of the data
// block.
const char* readHeader(Bytes& in, Header& h) {
    if (!in.has(44)) return "too short";
    const std::string_view magic = in.rest().substr(0, 4);
    if (magic != "TZif") return "not a zone file";
    in.skip(4);
    h.version = static_cast<char>(in.u8());
    if (h.version != 0 && (h.version < '2' || h.version > '9')) return "unknown version";
    in.skip(15);
    h.isutcnt = in.u32();
    h.isstdcnt = in.u32();
    h.leapcnt = in.u32();
    h.timecnt = in.u32();
    h.typecnt = in.u32();
    h.charcnt = in.u32();
    // Transitions name their type in one byte, so no more than 256 can be reached; offsetAt()
    // needs at least one to fall back on.
    if (h.typecnt == 0 || h.typecnt > 256) return "bad count of time types";
    if ((h.isutcnt != 0 && h.isutcnt != h.typecnt) || (h.isstdcnt != 0 && h.isstdcnt != h.typecnt)) {
        return "bad indicator counts";
    }
    if (h.timecnt > kMaxTransitions) return "too many transitions";
    if (h.leapcnt != 0) return "leap-second zones are not supported";
    return nullptr;
}

} // namespace

std::optional<ZoneInfo> ZoneInfo::parse(std::string_view bytes, std::string* error) {
    const auto fail = [&](const char* why) -> std::optional<ZoneInfo> {
        if (error) *error = why;
        return std::nullopt;
    };
    Bytes in(bytes);
    Header h;
    if (const char* why = readHeader(in, h)) return fail(why);
    int timeSize = 4;
    if (h.version != 0) {
        // Version 2 and later repeat the data with 64-bit times after the 32-bit block.
        if (!in.has(h.dataSize(4))) return fail("truncated");
        in.skip(static_cast<std::size_t>(h.dataSize(4)));
        if (const char* why = readHeader(in, h)) return fail(why);
        timeSize = 8;
    }
    if (!in.has(h.dataSize(timeSize))) return fail("truncated");

    ZoneInfo zone;
    zone.transitions_.reserve(h.timecnt);
    for (std::uint32_t i = 0; i < h.timecnt; ++i) {
        // The detour through int32_t keeps times before 1970 negative when widened: 0xFFFFFFFF
        // becomes -1, not 4294967295.
        const std::int64_t t = timeSize == 8 ? in.i64() : static_cast<std::int32_t>(in.u32());
        if (!zone.transitions_.empty() && t <= zone.transitions_.back()) return fail("transitions out of order");
        zone.transitions_.push_back(t);
    }
    zone.typeOfTransition_.reserve(h.timecnt);
    for (std::uint32_t i = 0; i < h.timecnt; ++i) {
        const std::uint8_t type = in.u8();
        if (type >= h.typecnt) return fail("transition to an unknown time type");
        zone.typeOfTransition_.push_back(type);
    }
    for (std::uint32_t i = 0; i < h.typecnt; ++i) {
        const auto offset = static_cast<std::int32_t>(in.u32());
        in.skip(2); // daylight flag, abbreviation index
        if (offset < -kMaxOffset || offset > kMaxOffset) return fail("offset out of range");
        zone.typeOffsets_.push_back(offset);
    }
    // Leaves the cursor on the footer. Leap-second records would lie in this stretch too, but
    // readHeader() has refused them.
    in.skip(h.charcnt + h.isstdcnt + h.isutcnt);

    if (h.version != 0) {
        // The footer: "\n" rule "\n"; an empty rule means none.
        const std::string_view rest = in.rest();
        if (rest.empty() || rest[0] != '\n') return fail("missing footer");
        const std::size_t close = rest.find('\n', 1);
        if (close == std::string_view::npos) return fail("unterminated footer");
        const std::string_view text = rest.substr(1, close - 1);
        if (!text.empty()) {
            zone.rule_ = PosixTzRule::parse(text);
            if (!zone.rule_) return fail("bad rule in footer");
        }
    }
    return zone;
}

int ZoneInfo::offsetAt(std::int64_t utcSeconds) const {
    // Before the first transition the first time type holds.
    if (transitions_.empty() || utcSeconds < transitions_.front()) {
        if (transitions_.empty() && rule_) return rule_->offsetAt(utcSeconds);
        return typeOffsets_.front();
    }
    // The rule takes over at the last transition itself; without a rule the type of that
    // transition stays in force.
    if (utcSeconds >= transitions_.back() && rule_) return rule_->offsetAt(utcSeconds);
    // The first later transition, less one, is the one in force: with transitions at 100 and 200,
    // both 100 and 150 give index 0. The test for earlier instants above keeps the index from
    // falling below 0.
    const auto it = std::upper_bound(transitions_.begin(), transitions_.end(), utcSeconds);
    const auto index = static_cast<std::size_t>(it - transitions_.begin()) - 1;
    return typeOffsets_[typeOfTransition_[index]];
}

} // namespace rt
