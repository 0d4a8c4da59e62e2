#pragma once
// The game's markup subset: nested <FONT COLOR SIZE FACE LETTERSPACING>, <B>, <BR>, <P ALIGN>,
// <TEXTFORMAT LEADING>, <SPAN CLASS> (class styles from a StyleSheet) and the entities &amp;
// &lt; &gt; &quot; &apos; &nbsp; &#NN; &#xNN;. Tags are read in any case; unknown tags are
// dropped. Anything that is not a well-formed tag or entity is text, so "a < b & c" reads as it
// is written. Unclosed tags end with the text; a close tag without an open one is dropped.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/TextStyle.h"

namespace rt {

// A range of code points [begin, end) and the style it is drawn with.
struct StyledRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    ResolvedStyle style;
    friend bool operator==(const StyledRun&, const StyledRun&) = default;
};

// Code points (line breaks are "\r") and the runs that cover them: contiguous from 0 to the
// end, never empty, neighbours always differ.
struct StyledText {
    std::u32string text;
    std::vector<StyledRun> runs;

    void append(std::u32string_view s, const ResolvedStyle& style);
    // Styles [begin, end) by laying `style` over what is there.
    void restyle(std::size_t begin, std::size_t end, const TextStyle& style);
    // Inserts at `at` in the given style.
    void insert(std::size_t at, std::u32string_view s, const ResolvedStyle& style);
    void erase(std::size_t begin, std::size_t end);
    const ResolvedStyle* styleAt(std::size_t index) const;

private:
    void normalize();
};

// "\r\n", "\n" and "\r" all become "\r", the one line break a field stores and reads back.
std::u32string normalizeLineBreaks(std::u32string_view text);
// Plain UTF-8 text in one style (line breaks normalised, invalid bytes repaired).
StyledText plainStyledText(std::string_view utf8, const ResolvedStyle& style);

// Markup laid over `base`. Never fails: junk becomes text, bad attribute values are ignored.
StyledText parseMarkup(std::string_view markup, const ResolvedStyle& base, const StyleSheet& sheet = {});

// The markup of a text wrapped in the field's own paragraph and font:
//   <P ALIGN="LEFT"><FONT FACE="IPAGothic" SIZE="12" COLOR="#000000" LETTERSPACING="0" KERNING="0">…</FONT></P>
// with <TEXTFORMAT LEADING="n"> around it when the field has leading, <B> inside when it is
// bold, an inner <FONT> (only what differs) and <B> around runs in other styles, "<br>" for line
// breaks, & < > escaped and everything else (non-ASCII included) written as it is.
std::string writeMarkup(const StyledText& text, const ResolvedStyle& field);

// "#rrggbb", "#rgb" or "0xrrggbb" (any case, surrounding blanks allowed).
std::optional<std::uint32_t> parseColor(std::string_view text);
std::string formatColor(std::uint32_t rgb); // "#rrggbb"

} // namespace rt
