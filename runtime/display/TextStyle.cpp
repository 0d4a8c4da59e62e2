/*
 * Lays partial text styles over one another and over complete ones, and picks the installed family
 * that draws a font name. mergedWith copies set values as they are, so an oversized number or a
 * NaN survives merging; the limits are applied in resolve, which yields the values to draw with.
 * Font names pass through both unchanged and are mapped when fontFamilyFor is called.
 */
#include "runtime/display/TextStyle.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "runtime/loop/LogSink.h"

namespace rt {

ResolvedStyle TextStyle::resolve(const ResolvedStyle& base) const {
    ResolvedStyle r = base;
    if (font) r.font = *font;
    // A size of 0 becomes 1 and 900 becomes 400. NaN has to be caught first, because std::clamp
    // would hand it back; the base's size then stays.
    if (size && std::isfinite(*size)) r.size = std::clamp(*size, kMinSize, kMaxSize);
    if (color) r.color = *color & 0xFFFFFF;
    if (bold) r.bold = *bold;
    if (letterSpacing && std::isfinite(*letterSpacing)) r.letterSpacing = std::clamp(*letterSpacing, -100.0, 100.0);
    if (leading && std::isfinite(*leading)) r.leading = std::clamp(*leading, -100.0, 1000.0);
    if (align) r.align = *align;
    return r;
}

TextStyle TextStyle::mergedWith(const TextStyle& over) const {
    TextStyle r = *this;
    if (over.font) r.font = over.font;
    if (over.size) r.size = over.size;
    if (over.color) r.color = over.color;
    if (over.bold) r.bold = over.bold;
    if (over.letterSpacing) r.letterSpacing = over.letterSpacing;
    if (over.leading) r.leading = over.leading;
    if (over.align) r.align = over.align;
    return r;
}

void StyleSheet::set(std::string_view className, const TextStyle& style) {
    // Only one dot goes, and only here: ".title" is stored as "title", so find needs the name
    // without its dot.
    if (!className.empty() && className.front() == '.') className.remove_prefix(1);
    classes_[std::string(className)] = style;
}

// The pointer leads into the map: later set calls leave it valid but may change the style behind
// it, and clear() ends it.
const TextStyle* StyleSheet::find(std::string_view className) const {
    const auto it = classes_.find(className);
    return it == classes_.end() ? nullptr : &it->second;
}

namespace {

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    // The ideographic space of Japanese font names ("ＭＳ　ゴシック").
    for (auto at = out.find("\xE3\x80\x80"); at != std::string::npos; at = out.find("\xE3\x80\x80")) out.erase(at, 3);
    return out;
}

} // namespace

std::string fontFamilyFor(std::string_view name, bool* known) {
    // Our own families pass through; everything the game's art was made with maps to IPA Gothic.
    static constexpr std::array<std::string_view, 4> kInstalled = {"IPAGothic", "IPAPGothic", "IPAMincho",
                                                                   "IPAPMincho"};
    // Entries must look the way lowerAscii leaves a name, in lower case and without spaces, or
    // they never match: "MS PGothic" is looked up as "mspgothic".
    static constexpr std::array<std::string_view, 26> kMapped = {
        "msgothic",  "mspgothic", "msuigothic", "ＭＳゴシック", "ＭＳＰゴシック", "msゴシック", "meiryo",
        "メイリオ",  "meiryoui",  "arial",      "arialblack",   "helvetica",      "verdana",    "tahoma",
        "timesnewroman", "times", "_sans",      "_serif",       "_typewriter",    "_ゴシック",  "_明朝",
        "ヒラギノ角ゴprow3", "hiraginokakugothicpron", "osaka", "sans-serif", "ipaゴシック"};
    if (known) *known = true;
    for (const auto f : kInstalled) {
        if (name == f) return std::string(f);
    }
    const std::string key = lowerAscii(name);
    for (const auto f : kInstalled) {
        if (key == lowerAscii(f)) return std::string(f);
    }
    // An empty or all-blank name counts as known, so noteFontName stays quiet about it.
    if (key.empty()) return "IPAGothic";
    for (const auto m : kMapped) {
        if (key == m) return "IPAGothic";
    }
    if (known) *known = false;
    return "IPAGothic";
}

void noteFontName(std::string_view name) {
    bool known = true;
    fontFamilyFor(name, &known);
    if (!known) logDebug("TextField: unknown font \"" + std::string(name) + "\", drawn in IPAGothic");
}

} // namespace rt
