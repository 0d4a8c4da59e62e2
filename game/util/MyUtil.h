#pragma once
// The game's own static helpers: number formats, a random integer, a trim, time splitting,
// a few picture and colour conveniences, the share message with its clipboard copy, and the
// older link openers (superseded by SysUtil; nothing calls them).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {
class Node;
class Picture;
class TextField;
} // namespace rt

namespace game {

class MyUtil {
public:
    // ---- numbers and text
    // A comma after every digit followed by a multiple of three digits: 1000000 -> "1,000,000".
    static std::string numberFormat(double number);
    // Japanese myriad units, zero groups kept: 100000000 -> "1億0000万0000".
    static std::string numberFormatJP(double number);
    // The integer part zero-filled to `digits`, keeping only its last digits when longer:
    // 7 -> "007", -7 -> "-007", 3.5 -> "003.5", 1500 -> "500" (3 digits).
    static std::string formatZero(double number, std::uint32_t digits);
    // ASCII digits to their full-width forms.
    static std::string Han2Zen(std::string_view text);
    // Spaces, line feeds and carriage returns off both ends (tabs and U+3000 stay).
    static std::string trim(std::string_view text);
    // [hours, minutes, seconds], each at least two digits; "00" x 3 for 0 or less.
    static std::vector<std::string> secToArray(std::int32_t seconds);
    // The field's trimmed text split at the delimiter. firstIndex 0: every piece. Otherwise the
    // pieces go from that index on (the places before it are ""), up to the first empty one.
    static std::vector<std::string> textFieldToArray(const rt::TextField& field, std::string_view delimiter,
                                                     std::uint32_t firstIndex = 1);
    // Rows at the field's line breaks (up to the first empty row), each trimmed and split at
    // the delimiter, cells from firstColumn on up to the first empty cell; rows from firstRow on.
    static std::vector<std::vector<std::string>> textFieldToArrayArray(const rt::TextField& field,
                                                                       std::string_view delimiter,
                                                                       std::uint32_t firstRow = 1,
                                                                       std::uint32_t firstColumn = 1);
    // Whether the system's language is Japanese.
    static bool checkJP();
    // min to max, both included.
    static std::int32_t xGetRandom(std::int32_t min, std::int32_t max);
    // Milliseconds since earlierMs (wall clock); 0 for a negative or future time.
    static double getElapsedTime(double earlierMs);

    // ---- display
    // The lightness rule of game/util/Lightness.h; a fully transparent clip is left alone.
    static void meidoChange(rt::Node& clip, double lightness);
    static rt::Vec2 getGlobalPoint(const rt::Node& object);
    // A transparent copy scaled by `scale`; none (logged) when the size is out of range.
    static std::shared_ptr<rt::Picture> createReSizeBitmapData(const rt::Picture& source, double scale);
    // The area (x, y, width, height) of a clip drawn on opaque black, scaled.
    static std::shared_ptr<rt::Picture> movieClipToBitmapData(const rt::Node& clip, double x, double y, double width,
                                                               double height, double scale);

    // ---- share text and links
    // Puts "app name / text / アプリ→link" into the field (the text line only when not empty).
    static void setShare(rt::TextField& field, std::string_view text);
    // The field's text on the clipboard, its first line break as a line feed.
    static void copyShare(const rt::TextField& field);
    // Opens a URL; failures are logged and otherwise ignored.
    static void webOpen(std::string_view url);
    // The share message of setShare, as a text with line feeds.
    static std::string shareMessage(std::string_view text);

    [[deprecated("use SysUtil::openReview")]] static void _review();
    [[deprecated("use SysUtil::openShare")]] static void _line(std::string_view text);
    [[deprecated("use SysUtil::openShare")]] static void _fb(std::string_view text);
    [[deprecated("use SysUtil::openLineFriend")]] static void _line_friend();
    [[deprecated("use SysUtil::openShare")]] static void _line_kidou();
    [[deprecated("use SysUtil::openShare")]] static void _tw_kidou();
    [[deprecated("use SysUtil::openShare")]] static void _fb_kidou();
    [[deprecated("use SysUtil::openShare")]] static void _insta_kidou();

    // The app schemes the *_kidou openers use.
    static constexpr std::string_view LINE_SCHEME_URL = "line://nv/chat";
    static constexpr std::string_view TWITTER_SCHEME_URL = "twitter://post?message=";
    static constexpr std::string_view FACEBOOK_SCHEME_URL = "fb-messenger://";
    static constexpr std::string_view INSTAGRAM_SCHEME_URL = "instagram://app";

    // Percent-encoding of the links: letters, digits and @ - _ . * + / stay, every other byte
    // is "%XX".
    static std::string escape(std::string_view text);
};

} // namespace game
