/*
 * Trims, splits, pads, replaces and formats UTF-8 text, and turns dates, durations, colours and
 * large numbers into text. The functions keep no state; dateFormat also depends on the local time
 * conversion of the runtime. Both trim modes share trimCharAt as their definition of a trim
 * character, and splitAndTrim applies the chosen mode to each piece after cutting. normalizeCRLF
 * and format are chains of replaceAll passes, each working on the result of the one before.
 */
#include "game/util/Str.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/system/LocalTime.h"
#include "runtime/system/TextUtil.h"

namespace game {

namespace {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80"; // U+3000

// Length in bytes of a trim character at pos (white space, "|", U+3000), or 0.
std::size_t trimCharAt(std::string_view text, std::size_t pos) {
    // pos must lie inside the text. U+3000 shares its first byte with other characters, so all
    // three bytes are compared; substr shortens itself at the end of the text, where a cut-off
    // sequence simply does not match.
    switch (text[pos]) {
    case ' ':
    case '\t':
    case '\n':
    case '\f':
    case '\r':
    case '|':
        return 1;
    default:
        return text.substr(pos, kIdeographicSpace.size()) == kIdeographicSpace ? kIdeographicSpace.size() : 0;
    }
}

// Whether a trim character can start with this byte (U+3000 starts with 0xE3).
bool mayStartTrim(char c) {
    // A yes is only a hint, as 0xE3 also starts hiragana and katakana. trimCharAt decides; a
    // needless yes merely ends the fast copy early.
    switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\f':
    case '\r':
    case '|':
    case '\xE3':
        return true;
    default:
        return false;
    }
}

// Bytes of the UTF-8 sequence starting at pos (1 for stray bytes), so scans never stop mid-character.
std::size_t charLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t len = 1;
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    // A sequence cut off at the end of the text counts only the bytes that are left, so callers
    // never step past the end.
    return std::min(len, text.size() - pos);
}

// Strips both ends of every line and drops blank lines, while trim characters inside a line stay:
// "  a \n\n  b |c  " becomes "a\nb |c".
std::string trimLineWise(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The maximal run of trim characters from here.
        std::size_t end = pos;
        std::size_t lastLineFeed = std::string_view::npos;
        while (end < text.size()) {
            const std::size_t len = trimCharAt(text, end);
            if (len == 0) break;
            if (text[end] == '\n') lastLineFeed = end;
            end += len;
        }
        if (end == pos) {
            // Copy up to the next byte that may start a trim character in one go: answers of
            // a megabyte pass through here.
            std::size_t next = pos + charLength(text, pos);
            while (next < text.size() && !mayStartTrim(text[next])) {
                next += static_cast<unsigned char>(text[next]) < 0x80 ? 1 : charLength(text, next);
            }
            out.append(text.substr(pos, next - pos));
            pos = next;
            continue;
        }
        // Looks at the source, not at the output, so a run right after a line feed counts as
        // indentation and goes.
        const bool atLineStart = pos == 0 || text[pos - 1] == '\n';
        if (atLineStart || end == text.size()) {
            pos = end; // the whole run goes
        } else if (lastLineFeed != std::string_view::npos && lastLineFeed > pos) {
            pos = lastLineFeed; // the run up to the last line end goes; the line feed starts a new line
        } else {
            // No removable run starts here; keep one character and look again.
            const std::size_t len = charLength(text, pos);
            out.append(text.substr(pos, len));
            pos += len;
        }
    }
    return out;
}

std::string trimEverything(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = trimCharAt(text, pos);
        if (len > 0) {
            pos += len;
        } else {
            // Copying single bytes is enough: the later bytes of a UTF-8 character lie between
            // 0x80 and 0xBF and cannot be taken for a trim character. Line feeds inside the text
            // go too, so "a b\nc" becomes "abc".
            out += text[pos];
            ++pos;
        }
    }
    return out;
}

// Narrower than trimCharAt: tabs, form feeds and "|" do not count. len is written only when the
// answer is true.
bool isLineBreakOrSpace(std::string_view text, std::size_t pos, std::size_t& len) {
    const char c = text[pos];
    if (c == ' ' || c == '\n' || c == '\r') {
        len = 1;
        return true;
    }
    if (text.substr(pos, kIdeographicSpace.size()) == kIdeographicSpace) {
        len = kIdeographicSpace.size();
        return true;
    }
    return false;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The width counts digits without the sign, so -5 at width 2 gives "-05". Longer numbers are never
// cut.
std::string padNumber(long long value, std::size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// One pattern field of dateFormat, in the Japanese locale's words.
std::string dateField(char letter, std::size_t count, const rt::LocalTime& t) {
    static constexpr std::string_view kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    switch (letter) {
    case 'y':
        // Exactly two letters give the last two digits, 2024 as "24"; any other count gives the
        // full year, filled to that count.
        return count == 2 ? padNumber(t.year % 100, 2) : padNumber(t.year, count);
    case 'M':
        // Three or more letters switch to the month with its word, without zeros: "5月".
        return count >= 3 ? std::to_string(t.month) + "月" : padNumber(t.month, count);
    case 'd':
        return padNumber(t.day, count);
    case 'E':
        // The table starts with Sunday, so weekday has to run from 0 for Sunday to 6.
        return count >= 4 ? std::string(kWeekdays[t.weekday]) + "曜日" : std::string(kWeekdays[t.weekday]);
    case 'a':
        return t.hour < 12 ? "午前" : "午後";
    case 'H':
        return padNumber(t.hour, count);
    case 'h':
        // The four hour letters differ at the edges: midnight is 0 for H and K, 12 for h and 24
        // for k; at 13 o'clock H and k give 13, h and K give 1.
        return padNumber(t.hour % 12 == 0 ? 12 : t.hour % 12, count);
    case 'K':
        return padNumber(t.hour % 12, count);
    case 'k':
        return padNumber(t.hour == 0 ? 24 : t.hour, count);
    case 'm':
        return padNumber(t.minute, count);
    case 's':
        return padNumber(t.second, count);
    case 'S': {
        // Fractional seconds, cut to the field's width.
        std::string ms = padNumber(t.millisecond, 3);
        if (count < ms.size()) ms.resize(count);
        else ms.append(count - ms.size(), '0');
        return ms;
    }
    default:
        return std::string(count, letter);
    }
}

} // namespace

bool Str::isNullOrEmpty(Text text) { return text.has_value() && !text->empty(); }

std::optional<std::string> Str::emptyToNull(Text text) {
    if (!text || text->empty()) return std::nullopt;
    return std::string(*text);
}

std::string Str::nullToEmpty(Text text) { return text ? std::string(*text) : std::string(); }

std::string Str::replaceAll(std::string_view text, std::string_view search, std::string_view replacement) {
    // An empty search text would match at every position without moving forward, and the loop
    // would not end.
    if (search.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t hit = text.find(search); hit != std::string_view::npos; hit = text.find(search, pos)) {
        out.append(text.substr(pos, hit - pos));
        out.append(replacement);
        // Goes on behind the hit in the source, so inserted text is not searched again and
        // replacing "a" by "aa" comes to an end.
        pos = hit + search.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string Str::repeat(std::string_view text, std::uint32_t count) {
    std::string out;
    out.reserve(text.size() * count);
    for (std::uint32_t i = 0; i < count; ++i) out.append(text);
    return out;
}

std::string Str::trim(std::string_view text, bool all) { return all ? trimEverything(text) : trimLineWise(text); }

std::vector<std::string> Str::splitAndTrim(std::string_view text, std::string_view delimiter, bool all) {
    std::vector<std::string> pieces;
    // One piece per UTF-8 character. Empty text gives no pieces here, whereas with a delimiter it
    // gives one empty piece.
    if (delimiter.empty()) {
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t len = charLength(text, pos);
            pieces.push_back(trim(text.substr(pos, len), all));
            pos += len;
        }
        return pieces;
    }
    std::size_t pos = 0;
    for (std::size_t hit = text.find(delimiter); hit != std::string_view::npos; hit = text.find(delimiter, pos)) {
        // Trimming follows the cut, so a delimiter that is itself a trim character, such as "|",
        // still separates.
        pieces.push_back(trim(text.substr(pos, hit - pos), all));
        pos = hit + delimiter.size();
    }
    pieces.push_back(trim(text.substr(pos), all));
    return pieces;
}

std::string Str::normalizeCRLF(std::string_view text, std::string_view replacement) {
    // The two-character breaks go first; otherwise "\r\n" would be replaced twice, once for each
    // half.
    std::string out = replaceAll(text, "\r\n", replacement);
    out = replaceAll(out, "\n\r", replacement);
    out = replaceAll(out, "\r", replacement);
    return replaceAll(out, "\n", replacement);
}

std::string Str::trimLineBreaks(std::string_view text) {
    std::size_t begin = 0;
    std::size_t len = 0;
    while (begin < text.size() && isLineBreakOrSpace(text, begin, len)) begin += len;
    std::size_t end = text.size();
    // Going backward there is no lead byte to start from, so the last three bytes are compared as
    // a unit. The length test keeps the comparison from reaching before begin.
    while (end > begin) {
        if (text[end - 1] == ' ' || text[end - 1] == '\n' || text[end - 1] == '\r') {
            --end;
        } else if (end - begin >= kIdeographicSpace.size() &&
                   text.substr(end - kIdeographicSpace.size(), kIdeographicSpace.size()) == kIdeographicSpace) {
            end -= kIdeographicSpace.size();
        } else {
            break;
        }
    }
    return std::string(text.substr(begin, end - begin));
}

std::string Str::halfToFull(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // 0 means that the byte is kept, which covers the full stop, control characters and all
        // bytes of multi-byte characters.
        char32_t full = 0;
        // The special cases must come before the range test, which would catch them too. That test
        // adds 0xFEE0: 'A', 0x41, becomes U+FF21.
        if (c == '\'') full = 0x2019;
        else if (c == '"') full = 0x201D;
        else if (c == '~') full = 0xFFE3;
        else if (c == '\\') full = 0xFFE5;
        else if (c == '.') full = 0;
        else if (c >= 33 && c <= 126) full = c + 65248;
        else if (c == ' ') full = 0x3000;
        if (full != 0) rt::appendUtf8(out, full);
        else out += ch;
    }
    return out;
}

std::string Str::padding(std::string_view text, std::uint32_t width, std::string_view pad) {
    std::string out(text);
    if (pad.empty()) return out;
    // Width is counted in UTF-16 units: a kanji of the basic plane counts 1, a character beyond it
    // 2.
    const std::size_t padUnits = rt::utf16Length(pad);
    std::size_t units = rt::utf16Length(out);
    std::string front;
    // The pad is added whole, so a longer one can overshoot: "7" at width 4 with "ab" goes from 1
    // to 3 to 5 units and gives "abab7".
    while (units < width) {
        front.append(pad);
        units += padUnits;
    }
    return front + out;
}

std::string Str::zeroPadding(double number, std::uint32_t width) { return padding(rt::formatNumber(number), width, "0"); }

std::string Str::numberFormat(double number) {
    const std::string digits = rt::formatNumber(number);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        if (!isDigit(digits[i])) continue;
        // Counts the digits still to come in this run. In 1234567 the "1" has six after it and the
        // "4" three, so both get a comma: 1,234,567. The last digit has none and gets no comma.
        std::size_t following = 0;
        while (i + 1 + following < digits.size() && isDigit(digits[i + 1 + following])) ++following;
        if (following > 0 && following % 3 == 0) out += ',';
    }
    return out;
}

std::string Str::dateFormat(std::int64_t wallMs, std::string_view pattern) {
    const rt::LocalTime t = rt::localTime(wallMs);
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            // Quoted literal; '' stands for one quote.
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                out += '\'';
                i += 2;
                continue;
            }
            // Collects the literal up to its closing quote, with '' inside it as one quote. For
            // 9:05 the pattern H'h'mm gives "9h05".
            std::size_t j = i + 1;
            while (j < pattern.size()) {
                if (pattern[j] == '\'') {
                    if (j + 1 < pattern.size() && pattern[j + 1] == '\'') {
                        out += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                out += pattern[j++];
            }
            // Without a closing quote j stands at the end of the pattern, and the outer loop stops
            // after this step.
            i = j + 1;
            continue;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            // A run of the same letter is one field, and its length selects the width or the form
            // in dateField.
            std::size_t count = 1;
            while (i + count < pattern.size() && pattern[i + count] == c) ++count;
            out += dateField(c, count, t);
            i += count;
            continue;
        }
        // Everything else is copied byte by byte, so Japanese text in a pattern needs no quotes.
        out += c;
        ++i;
    }
    return out;
}

std::string Str::secToTimeString(std::uint32_t seconds, std::string_view delimiter, bool withHours, bool withSeconds) {
    // 3725 seconds are 62 minutes and 5 seconds, then 1 hour and 2 minutes: "01:02:05" with ":".
    // Without hours the full hour is left out, not added to the minutes: "02:05".
    std::uint32_t m = seconds / 60;
    const std::uint32_t s = seconds - 60 * m;
    const std::uint32_t h = m / 60;
    m -= 60 * h;
    std::string out;
    if (withHours) {
        out += padNumber(h, 2);
        out.append(delimiter);
    }
    out += padNumber(m, 2);
    if (withSeconds) {
        out.append(delimiter);
        out += padNumber(s, 2);
    }
    return out;
}

std::string Str::numToAlphabetFormat(double number) {
    int k = 0;
    double v = number;
    // Each division by 1000 moves one letter on, starting at 'A' for values below 1000; the limit
    // of 25 stops at 'Z'. 1234567 is divided twice and becomes "1.23C".
    while (v / 1000 >= 1 && k < 25) {
        v /= 1000;
        ++k;
    }
    // Rounds down, so 999.999 stays 999.99 and does not turn into a 1000 that belongs to the next
    // letter.
    v = std::floor(v * 100) / 100;
    std::string integer;
    std::string fraction;
    // After 25 divisions the value can still be 1000 or more; the display then stays at 999.99.
    if (v > 999) {
        integer = "999";
        fraction = "99";
    } else {
        const std::string text = rt::formatNumber(v);
        const std::size_t dot = text.find('.');
        integer = text.substr(0, dot);
        fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
        // The number's text drops closing zeros, so 1.5 is filled up to "1.50".
        if (fraction.size() < 2) fraction.append(2 - fraction.size(), '0');
    }
    return integer + "." + fraction + static_cast<char>('A' + k);
}

std::uint32_t Str::colorToUint(std::string_view text) {
    std::string s(text);
    // "#ff8800" becomes "0xff8800" and takes the hexadecimal branch below. Only the first "#" is
    // replaced.
    if (const std::size_t hash = s.find('#'); hash != std::string::npos) s.replace(hash, 1, "0x");
    // Surrounding white space is ignored, as a number read from text does.
    const std::size_t first = s.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string::npos) return 0;
    const std::size_t last = s.find_last_not_of(" \t\n\r\f\v");
    s = s.substr(first, last - first + 1);

    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        if (s.size() == 2) return 0;
        // Summed up in double, so more than eight digits do not overflow on the way; toUint32
        // reduces the total. One character that is no hex digit makes the result 0.
        double value = 0;
        for (std::size_t i = 2; i < s.size(); ++i) {
            const char c = s[i];
            int digit = 0;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return 0;
            value = value * 16 + digit;
        }
        return rt::toUint32(value);
    }
    // Decimal: digits with an optional sign, fraction and exponent; nothing else.
    std::size_t i = 0;
    // The text has at least one character here, as blank input has already returned.
    if (s[i] == '+' || s[i] == '-') ++i;
    bool anyDigit = false;
    while (i < s.size() && isDigit(s[i])) ++i, anyDigit = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, anyDigit = true;
    }
    if (anyDigit && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t digitsStart = j;
        while (j < s.size() && isDigit(s[j])) ++j;
        // An "e" without digits behind it is not consumed, so "1e" fails the length test below.
        if (j > digitsStart) i = j;
    }
    // strtod alone would read the number at the front and ignore the rest: "12px" has to give 0,
    // not 12.
    if (!anyDigit || i != s.size()) return 0;
    return rt::toUint32(std::strtod(s.c_str(), nullptr));
}

std::string Str::uintToColor(std::uint32_t color) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string digits;
    // Runs at least once, so 0 gives a digit as well and is filled to "#000000". Values above
    // 0xFFFFFF keep their extra digits: 0xFF112233 gives "#ff112233".
    do {
        digits.insert(digits.begin(), kHex[color & 0xF]);
        color >>= 4;
    } while (color != 0);
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return "#" + digits;
}

std::string Str::format(Text text, const std::vector<std::string>& values) {
    if (!text) return {};
    std::string out(*text);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Replaces every occurrence of the numbered placeholder: "{0}/{1}" with "3" and "10" gives
        // "3/10". A placeholder without a value stays in the text.
        out = replaceAll(out, "{" + std::to_string(i) + "}", values[i]);
    }
    return out;
}

} // namespace game
