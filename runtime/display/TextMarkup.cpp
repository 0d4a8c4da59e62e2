/*
 * Turns the markup subset into styled text and back, and holds the edits that keep a text's runs
 * in step with its characters. Reading walks decoded code points: at each '<' or '&' the parser
 * tries for a tag or an entity and, when there is none, keeps the character as text. Tags only
 * change a stack of resolved styles, whose top goes with every character appended. Writing goes
 * the other way and states each run as its difference from the field's style. Edits cut runs at
 * their edges, adjust them, then merge equal neighbours again.
 */
#include "runtime/display/TextMarkup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "runtime/loop/LogSink.h"
#include "runtime/system/Numbers.h"
#include "runtime/system/TextUtil.h"

namespace rt {

// ---- StyledText -------------------------------------------------------------------------

namespace {

// Makes a run boundary at `pos` (0 < pos < size); returns the index of the run starting there.
std::size_t splitAt(std::vector<StyledRun>& runs, std::size_t pos) {
    // With one run [0,5) and pos 2, that run becomes [0,2), a copy [2,5) goes in after it and 1 is
    // returned. An existing boundary is returned without a change. A pos at the end of the text
    // lies in no run, so nothing is split and the result is runs.size().
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].begin == pos) return i;
        if (runs[i].begin < pos && pos < runs[i].end) {
            StyledRun tail = runs[i];
            tail.begin = pos;
            runs[i].end = pos;
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            return i + 1;
        }
    }
    return runs.size();
}

} // namespace

// Restores the rules that no run is empty and neighbours differ. Each run is compared with the
// last one kept, so a chain of equal runs collapses into one. Gaps are not closed here: callers
// must leave the runs contiguous before calling.
void StyledText::normalize() {
    std::vector<StyledRun> out;
    out.reserve(runs.size());
    for (auto& r : runs) {
        if (r.end <= r.begin) continue;
        if (!out.empty() && out.back().style == r.style && out.back().end == r.begin) {
            out.back().end = r.end;
        } else {
            out.push_back(std::move(r));
        }
    }
    runs = std::move(out);
}

// Needs no normalize(): the only neighbour of the new text is the last run, which is either
// extended or differs. Empty input returns early because it would otherwise add an empty run.
void StyledText::append(std::u32string_view s, const ResolvedStyle& style) {
    if (s.empty()) return;
    const std::size_t begin = text.size();
    text.append(s);
    if (!runs.empty() && runs.back().style == style) {
        runs.back().end = text.size();
    } else {
        runs.push_back({begin, text.size(), style});
    }
}

// Both edges are split first, so each run then lies wholly inside or wholly outside the range and
// can be tested as a unit. On one run [0,5), restyle(1,3) gives [0,1), [1,3) and [3,5). Resolving
// against the run's own style keeps what `style` leaves unset. An end past the text is clamped,
// and an empty or reversed range does nothing.
void StyledText::restyle(std::size_t begin, std::size_t end, const TextStyle& style) {
    end = std::min(end, text.size());
    if (begin >= end) return;
    splitAt(runs, begin);
    splitAt(runs, end);
    for (auto& r : runs) {
        if (r.begin >= begin && r.end <= end) r.style = style.resolve(r.style);
    }
    normalize();
}

void StyledText::insert(std::size_t at, std::u32string_view s, const ResolvedStyle& style) {
    if (s.empty()) return;
    at = std::min(at, text.size());
    // At the end of the text there is nothing to split or shift, and the new run goes last.
    // Elsewhere the split gives the first run that must move: inserting 2 characters at 1 into
    // [0,4) gives [0,1) and [1,4), shifts the latter to [3,6) and puts [1,3) between them. The
    // split may reallocate the runs, so `style` must not refer to a style held in them.
    const std::size_t index = at == text.size() ? runs.size() : splitAt(runs, at);
    for (std::size_t i = index; i < runs.size(); ++i) {
        runs[i].begin += s.size();
        runs[i].end += s.size();
    }
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(index), StyledRun{at, at + s.size(), style});
    text.insert(at, s);
    normalize();
}

void StyledText::erase(std::size_t begin, std::size_t end) {
    end = std::min(end, text.size());
    if (begin >= end) return;
    const std::size_t n = end - begin;
    for (auto& r : runs) {
        // Maps an old position to its new one: up to `begin` it stays, from `end` on it moves back
        // by n, and inside the erased range it falls to `begin`. For erase(2,5), a run [1,4)
        // becomes [1,2) and a run [4,8) becomes [2,5). A run wholly inside becomes empty, and
        // normalize() drops it and joins equal runs that now touch.
        const auto shift = [&](std::size_t p) { return p <= begin ? p : (p >= end ? p - n : begin); };
        r.begin = shift(r.begin);
        r.end = shift(r.end);
    }
    text.erase(begin, n);
    normalize();
}

// Null for an index at or past the end, so for an empty text too. The pointer leads into `runs`
// and holds only until the next edit.
const ResolvedStyle* StyledText::styleAt(std::size_t index) const {
    for (const auto& r : runs) {
        if (index >= r.begin && index < r.end) return &r.style;
    }
    return nullptr;
}

std::u32string normalizeLineBreaks(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r') {
            out += U'\r';
            // Skips the line feed of a "\r\n" pair so the pair counts as one break. "\n\r" is not
            // a pair and gives two.
            if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
        } else if (text[i] == U'\n') {
            out += U'\r';
        } else {
            out += text[i];
        }
    }
    return out;
}

StyledText plainStyledText(std::string_view utf8, const ResolvedStyle& style) {
    StyledText t;
    t.append(normalizeLineBreaks(decodeUtf8(utf8)), style);
    return t;
}

// ---- colours -------------------------------------------------------------------------------

std::optional<std::uint32_t> parseColor(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // A prefix is required: colour names and bare digits such as "ff0000" are refused.
    if (s.starts_with('#')) {
        s.remove_prefix(1);
    } else if (s.starts_with("0x") || s.starts_with("0X")) {
        s.remove_prefix(2);
    } else {
        return std::nullopt;
    }
    if (s.size() != 6 && s.size() != 3) return std::nullopt;
    // Six digits fill the low 24 bits. In the short form each digit is shifted in twice, so "#f80"
    // goes through 0xFF and 0xFF88 to 0xFF8800.
    std::uint32_t v = 0;
    for (const char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        v = v * 16 + static_cast<std::uint32_t>(d);
        if (s.size() == 3) v = v * 16 + static_cast<std::uint32_t>(d); // #rgb doubles each digit
    }
    return v;
}

std::string formatColor(std::uint32_t rgb) {
    // The mask limits the value to six digits, so '#', the digits and the terminator fill the 8
    // bytes exactly.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return buf;
}

// ---- parser --------------------------------------------------------------------------------

namespace {

constexpr std::size_t kMaxTagLength = 2000; // longer "tags" are text: keeps junk linear
// Counts the base level too, so 199 tags can be open at once.
constexpr std::size_t kMaxDepth = 200;
// No font is named at such length, and a longer FACE, escaped by the writer (a '"' takes six
// characters), could outgrow kMaxTagLength: the tag written would then read back as text.
constexpr std::size_t kMaxFaceLength = 256;

bool isAsciiAlpha(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool isNameChar(char32_t c) { return isAsciiAlpha(c) || (c >= U'0' && c <= U'9') || c == U'-' || c == U'_' || c == U':'; }
bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; }

std::string lowerAscii(std::u32string_view s) {
    std::string out;
    // Characters outside ASCII become '?', which matches none of the names compared here, and the
    // length in characters is kept.
    for (const char32_t c : s) out += static_cast<char>(c < 128 ? std::tolower(static_cast<int>(c)) : '?');
    return out;
}

// An entity at s[i] == '&': the code point and its length, or none.
std::optional<std::pair<char32_t, std::size_t>> readEntity(std::u32string_view s, std::size_t i) {
    const std::size_t semi = s.find(U';', i);
    // The ';' must come within 12 characters of the '&', with something between them. Otherwise
    // the '&' is plain text, as in "b & c".
    if (semi == std::u32string_view::npos || semi - i > 12 || semi == i + 1) return std::nullopt;
    const std::u32string_view body = s.substr(i + 1, semi - i - 1);
    const std::size_t len = semi - i + 1;
    if (body[0] == U'#') {
        std::u32string_view digits = body.substr(1);
        int base = 10;
        if (!digits.empty() && (digits[0] == U'x' || digits[0] == U'X')) {
            base = 16;
            digits.remove_prefix(1);
        }
        if (digits.empty()) return std::nullopt;
        std::uint32_t v = 0;
        for (const char32_t c : digits) {
            int d;
            if (c >= U'0' && c <= U'9') d = static_cast<int>(c - U'0');
            else if (base == 16 && c >= U'a' && c <= U'f') d = static_cast<int>(c - U'a') + 10;
            else if (base == 16 && c >= U'A' && c <= U'F') d = static_cast<int>(c - U'A') + 10;
            else return std::nullopt;
            v = v * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
            // Tested after every digit, so v is at most 0x10FFFF before the next multiplication
            // and cannot overflow 32 bits however many digits follow.
            if (v > 0x10FFFF) return std::nullopt;
        }
        // Zero and the surrogate range are not characters a text can hold, so such an entity stays
        // as written.
        if (v == 0 || (v >= 0xD800 && v <= 0xDFFF)) return std::nullopt;
        return std::pair{static_cast<char32_t>(v), len};
    }
    const std::string name = lowerAscii(body);
    if (name == "amp") return std::pair{U'&', len};
    if (name == "lt") return std::pair{U'<', len};
    if (name == "gt") return std::pair{U'>', len};
    if (name == "quot") return std::pair{U'"', len};
    if (name == "apos") return std::pair{U'\'', len};
    if (name == "nbsp") return std::pair{char32_t{0xA0}, len};
    return std::nullopt;
}

// Used for attribute values. An '&' that starts no known entity is copied as it is and the scan
// goes on with the next character.
std::u32string decodeEntities(std::u32string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == U'&') {
            if (const auto e = readEntity(s, i)) {
                out += e->first;
                i += e->second;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

struct Tag {
    std::string name; // lower case
    bool closing = false;
    bool selfClosing = false;
    std::vector<std::pair<std::string, std::u32string>> attributes; // names lower case
    std::size_t length = 0;

    // Returns the first match, so of duplicate attributes the first one counts. The pointer is
    // valid as long as the tag.
    const std::u32string* attribute(std::string_view n) const {
        for (const auto& [k, v] : attributes) {
            if (k == n) return &v;
        }
        return nullptr;
    }
};

// A well-formed tag at s[i] == '<', or none (then the '<' is text).
std::optional<Tag> readTag(std::u32string_view s, std::size_t i) {
    // The scan gives up at this limit and the '<' becomes text, which bounds the work for each '<'
    // that is never closed.
    const std::size_t limit = std::min(s.size(), i + kMaxTagLength);
    std::size_t p = i + 1;
    Tag tag;
    if (p < limit && s[p] == U'/') {
        tag.closing = true;
        ++p;
    }
    const std::size_t nameStart = p;
    // The name must follow '<' or "</" at once and start with a letter, so "a < b" and "<3" remain
    // text.
    if (p >= limit || !isAsciiAlpha(s[p])) return std::nullopt;
    while (p < limit && isNameChar(s[p])) ++p;
    tag.name = lowerAscii(s.substr(nameStart, p - nameStart));
    for (;;) {
        while (p < limit && isBlank(s[p])) ++p;
        if (p >= limit) return std::nullopt;
        if (s[p] == U'>') break;
        if (s[p] == U'/' && p + 1 < limit && s[p + 1] == U'>') {
            tag.selfClosing = true;
            ++p;
            break;
        }
        // One stray character makes the whole tag invalid and the caller then shows it as text.
        if (!isNameChar(s[p])) return std::nullopt;
        const std::size_t an = p;
        while (p < limit && isNameChar(s[p])) ++p;
        std::string attrName = lowerAscii(s.substr(an, p - an));
        while (p < limit && isBlank(s[p])) ++p;
        // Stays empty for an attribute written without '=', which is still recorded under its
        // name.
        std::u32string value;
        if (p < limit && s[p] == U'=') {
            ++p;
            while (p < limit && isBlank(s[p])) ++p;
            if (p >= limit) return std::nullopt;
            if (s[p] == U'"' || s[p] == U'\'') {
                // Inside quotes only the same quote ends the value, so it may hold '>', blanks and
                // the other kind of quote. Entities are decoded after the end is found, so a
                // "&quot;" does not close the value.
                const char32_t q = s[p++];
                const std::size_t vs = p;
                while (p < limit && s[p] != q) ++p;
                if (p >= limit) return std::nullopt;
                value = decodeEntities(s.substr(vs, p - vs));
                ++p;
            } else {
                const std::size_t vs = p;
                while (p < limit && !isBlank(s[p]) && s[p] != U'>') ++p;
                value = decodeEntities(s.substr(vs, p - vs));
            }
        }
        tag.attributes.emplace_back(std::move(attrName), std::move(value));
    }
    // p is on the '>', so the length counts both brackets: "<b>" gives 3, and run() goes on right
    // after the tag.
    tag.length = p - i + 1;
    return tag;
}

std::optional<double> parseNumber(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    // from_chars does not accept a leading '+'. It stops at the first character that is not part
    // of the number, so "12px" reads as 12. It also accepts infinity and NaN, which the isfinite
    // test below turns away.
    if (s.starts_with('+')) s.remove_prefix(1);
    double v = 0;
    // from_chars: the C locale's decimal point whatever the process locale is.
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (err != std::errc() || end == s.data() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Serves one run() call, since the result is moved out at the end. The bottom stack level holds
// the base style under an empty tag name and is never popped, so style() always has a level to
// read. The style sheet is kept by reference and must outlive the parser.
class MarkupParser {
public:
    MarkupParser(const ResolvedStyle& base, const StyleSheet& sheet) : sheet_(sheet) { stack_.push_back({"", base}); }

    StyledText run(std::u32string_view s) {
        for (std::size_t i = 0; i < s.size();) {
            const char32_t c = s[i];
            if (c == U'<') {
                if (const auto tag = readTag(s, i)) {
                    apply(*tag);
                    i += tag->length;
                    continue;
                }
            } else if (c == U'&') {
                if (const auto e = readEntity(s, i)) {
                    // A line feed written as an entity breaks the line as a literal one does;
                    // kept raw it would read back as a break and the text would change.
                    put(e->first == U'\n' ? U'\r' : e->first);
                    i += e->second;
                    continue;
                }
            } else if (c == U'\r' || c == U'\n') {
                if (c == U'\r' && i + 1 < s.size() && s[i + 1] == U'\n') ++i;
                put(U'\r');
                ++i;
                continue;
            }
            // Also reached by a '<' or '&' that began no tag or entity: it is stored as itself and
            // parsing resumes with the character after it.
            put(c);
            ++i;
        }
        return std::move(out_);
    }

private:
    // Holds the full style in force inside the tag, not the change it made, so closing a tag only
    // has to drop levels.
    struct Level {
        std::string tag;
        ResolvedStyle style;
    };

    const ResolvedStyle& style() const { return stack_.back().style; }

    void put(char32_t c) {
        // The break owed by a closed paragraph is written only when more text arrives, so
        // "<p>a</p>" ends without one and "<p>a</p>b" becomes "a\rb". If the next character is
        // itself a break it serves as the paragraph's: "<p>a</p><br>b" also gives "a\rb".
        if (paragraphPending_ && !out_.text.empty() && out_.text.back() != U'\r' && c != U'\r') {
            out_.append(U"\r", style());
        }
        paragraphPending_ = false;
        out_.append(std::u32string_view(&c, 1), style());
    }

    void push(const std::string& name, const TextStyle& change) {
        if (stack_.size() >= kMaxDepth) {
            logDebug("Markup: tags nested too deep, <" + name + "> ignored");
            return;
        }
        stack_.push_back({name, change.resolve(style())});
    }

    void pop(const std::string& name) {
        // Searches from the innermost level and drops the match with everything opened inside it:
        // after "<font><b>x</font>" the bold is gone too. The loop stops above index 0, which
        // keeps the base level, and a name that is not open changes nothing.
        for (std::size_t k = stack_.size(); k-- > 1;) {
            if (stack_[k].tag == name) {
                stack_.resize(k);
                return;
            }
        }
    }

    // Only attributes that are present and readable are set. The others stay unset, and push()
    // fills them from the surrounding style.
    TextStyle fontChange(const Tag& tag) const {
        TextStyle t;
        if (const auto* v = tag.attribute("color")) {
            if (const auto c = parseColor(encodeUtf8(*v))) t.color = *c;
            else logDebug("Markup: bad colour \"" + encodeUtf8(*v) + "\" ignored");
        }
        if (const auto* v = tag.attribute("size")) {
            const std::string text = encodeUtf8(*v);
            if (const auto n = parseNumber(text)) {
                // "+2" and "-2" are relative to the size around the tag.
                const bool relative = text.find_first_of("+-") < text.find_first_of("0123456789.");
                // parseNumber keeps a minus sign, so adding works both ways: inside size 12, "+2"
                // gives 14 and "-2" gives 10, while "14" is taken as it is.
                t.size = relative ? style().size + *n : *n;
            } else {
                logDebug("Markup: bad size \"" + text + "\" ignored");
            }
        }
        if (const auto* v = tag.attribute("face"); v && v->size() > kMaxFaceLength) {
            logDebug("Markup: a face of " + std::to_string(v->size()) + " characters ignored");
        } else if (v) {
            const std::string face = encodeUtf8(*v);
            if (!face.empty()) {
                noteFontName(face);
                t.font = face;
            }
        }
        if (const auto* v = tag.attribute("letterspacing")) {
            if (const auto n = parseNumber(encodeUtf8(*v))) t.letterSpacing = *n;
        }
        return t;
    }

    void apply(const Tag& tag) {
        const std::string& n = tag.name;
        if (n == "br") {
            put(U'\r'); // "</br>" too, as browsers read it
            return;
        }
        if (n == "p") {
            if (tag.closing) {
                // Set even when no <P> is open, so a lone "</p>" still separates the text before
                // it from the text after it.
                paragraphPending_ = true;
                pop(n);
                return;
            }
            // A paragraph starts on a new line unless the text is empty or already ends in a
            // break, so "<p>a</p><p>b</p>" gives "a\rb". The break is added before push() and
            // takes the style outside the new paragraph.
            if (!out_.text.empty() && out_.text.back() != U'\r') out_.append(U"\r", style());
            paragraphPending_ = false;
            TextStyle t;
            // Without ALIGN the alignment is inherited. Any value other than center or right means
            // left.
            if (const auto* v = tag.attribute("align")) {
                const std::string a = lowerAscii(*v);
                if (a == "center") t.align = TextAlign::Center;
                else if (a == "right") t.align = TextAlign::Right;
                else t.align = TextAlign::Left;
            }
            if (!tag.selfClosing) push(n, t);
            return;
        }
        // Only the tag itself disappears; the text between an unknown tag and its close tag is
        // still read.
        if (n != "font" && n != "span" && n != "b" && n != "textformat") return; // unknown: dropped
        if (tag.closing) {
            pop(n);
            return;
        }
        // Such a tag encloses nothing. Pushing it would open a level that no close tag belongs to
        // and style the text that follows.
        if (tag.selfClosing) return;
        TextStyle t;
        if (n == "font") {
            t = fontChange(tag);
        } else if (n == "b") {
            t.bold = true;
        } else if (n == "span") {
            if (const auto* v = tag.attribute("class")) {
                if (const TextStyle* cls = sheet_.find(encodeUtf8(*v))) t = *cls;
            }
        } else if (const auto* v = tag.attribute("leading")) { // textformat
            if (const auto num = parseNumber(encodeUtf8(*v))) t.leading = *num;
        }
        // Pushed even when the change is empty, as for a span with an unknown class: its close tag
        // then ends this level and not an outer one of the same name.
        push(n, t);
    }

    const StyleSheet& sheet_;
    std::vector<Level> stack_;
    StyledText out_;
    bool paragraphPending_ = false;
};

} // namespace

StyledText parseMarkup(std::string_view markup, const ResolvedStyle& base, const StyleSheet& sheet) {
    MarkupParser parser(TextStyle{}.resolve(base), sheet);
    return parser.run(decodeUtf8(markup));
}

// ---- writer --------------------------------------------------------------------------------

namespace {

std::string alignName(TextAlign a) {
    switch (a) {
    case TextAlign::Center: return "CENTER";
    case TextAlign::Right: return "RIGHT";
    case TextAlign::Left: break;
    }
    return "LEFT";
}

std::string fontNumber(double v) { return formatNumber(v); }

// Escapes what the parser would take as markup, and turns the stored break into a tag. Quotes need
// no escape here, since they matter only inside attribute values.
void writeText(std::string& out, std::u32string_view text) {
    for (const char32_t c : text) {
        switch (c) {
        case U'\r': out += "<br>"; break;
        case U'&': out += "&amp;"; break;
        case U'<': out += "&lt;"; break;
        case U'>': out += "&gt;"; break;
        default: appendUtf8(out, c);
        }
    }
}

} // namespace

// The outer tags set the field's style, so a run needs to state only what differs from it. In a
// black field of size 12, a red run of size 20 comes out as <FONT SIZE="20" COLOR="#ff0000">.
// Alignment and leading are taken from `field` alone.
std::string writeMarkup(const StyledText& text, const ResolvedStyle& field) {
    std::string out;
    if (field.leading != 0) out += "<TEXTFORMAT LEADING=\"" + fontNumber(field.leading) + "\">";
    out += "<P ALIGN=\"" + alignName(field.align) + "\"><FONT FACE=\"" + escapeMarkup(field.font) + "\" SIZE=\"" +
           fontNumber(field.size) + "\" COLOR=\"" + formatColor(field.color) + "\" LETTERSPACING=\"" +
           fontNumber(field.letterSpacing) + "\" KERNING=\"0\">";
    if (field.bold) out += "<B>";
    for (const auto& run : text.runs) {
        const ResolvedStyle& s = run.style;
        std::string attrs;
        if (s.font != field.font) attrs += " FACE=\"" + escapeMarkup(s.font) + "\"";
        if (s.size != field.size) attrs += " SIZE=\"" + fontNumber(s.size) + "\"";
        if (s.color != field.color) attrs += " COLOR=\"" + formatColor(s.color) + "\"";
        if (s.letterSpacing != field.letterSpacing) attrs += " LETTERSPACING=\"" + fontNumber(s.letterSpacing) + "\"";
        const bool bold = s.bold && !field.bold;
        // <FONT> opens before <B> and closes after it. The nesting matters: the parser's pop()
        // also ends whatever was opened inside the tag being closed.
        if (!attrs.empty()) out += "<FONT" + attrs + ">";
        if (bold) out += "<B>";
        writeText(out, std::u32string_view(text.text).substr(run.begin, run.end - run.begin));
        if (bold) out += "</B>";
        if (!attrs.empty()) out += "</FONT>";
    }
    if (field.bold) out += "</B>";
    out += "</FONT></P>";
    if (field.leading != 0) out += "</TEXTFORMAT>";
    return out;
}

} // namespace rt
