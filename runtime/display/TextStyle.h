#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

enum class TextAlign { Left, Center, Right };

// Every property a run of text is drawn with; nothing left open.
struct ResolvedStyle {
    std::string font = "IPAGothic";
    double size = 12;
    std::uint32_t color = 0x000000; // 0xRRGGBB
    bool bold = false;
    double letterSpacing = 0;
    double leading = 0; // extra pixels below each line
    TextAlign align = TextAlign::Left;
    friend bool operator==(const ResolvedStyle&, const ResolvedStyle&) = default;
};

// A style value: only what is set applies; the rest comes from what it is laid over.
struct TextStyle {
    static constexpr double kMinSize = 1;
    static constexpr double kMaxSize = 400;

    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<std::uint32_t> color;
    std::optional<bool> bold;
    std::optional<double> letterSpacing;
    std::optional<double> leading;
    std::optional<TextAlign> align;

    // `base` with this style's set properties laid over it. Sizes are clamped to
    // [kMinSize, kMaxSize]; non-finite numbers are left out.
    ResolvedStyle resolve(const ResolvedStyle& base = {}) const;
    // This style with `over`'s set properties replacing its own.
    TextStyle mergedWith(const TextStyle& over) const;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Class styles for <span class="..."> in markup. Keys are class names; a leading "." (as the
// game writes its selectors) is dropped.
class StyleSheet {
public:
    void set(std::string_view className, const TextStyle& style);
    const TextStyle* find(std::string_view className) const;
    void clear() { classes_.clear(); }
    bool empty() const { return classes_.empty(); }

private:
    std::map<std::string, TextStyle, std::less<>> classes_;
};

// The installed family that draws a font name. Names made for other systems (Windows and Mac
// Japanese and Latin fonts, generic names) map to IPA Gothic; `known` is false for a name we have
// never heard of, which falls back to IPA Gothic too.
std::string fontFamilyFor(std::string_view name, bool* known = nullptr);
// Logs at debug level when `name` is unknown (once per call; callers call it when a style is set).
void noteFontName(std::string_view name);

} // namespace rt
