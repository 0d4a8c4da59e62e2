/*
 * Formats numbers and text for display, reads delimited tables out of text fields, makes scaled
 * pictures and builds the share text and links. The functions keep no state of their own: app
 * name, id, scheme and server address are read from Main on each call, while clipboard, link
 * opener and platform are looked up in the runtime. Links to the app server go through serverLink,
 * which gives an empty string when it has no usable address, and webOpen answers that empty string
 * with a logged warning. A share message is built with line feeds; setShare and copyShare convert
 * its first break on the way into a field and back out.
 */
#include "game/util/MyUtil.h"

#include <cmath>

#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/util/Lightness.h"
#include "game/util/Str.h"
#include "game/util/TimeUtil.h"
#include "runtime/Runtime.h"
#include "runtime/display/Node.h"
#include "runtime/display/Picture.h"
#include "runtime/display/TextField.h"
#include "runtime/net/ServerAddress.h"
#include "runtime/system/Clipboard.h"
#include "runtime/system/Numbers.h"
#include "runtime/system/Platform.h"
#include "runtime/system/UrlOpener.h"

namespace game {

namespace {

constexpr std::string_view kName = "MyUtil";
constexpr std::string_view kArrow = "アプリ→";

bool isTrimmed(char c) { return c == ' ' || c == '\n' || c == '\r'; }

// Gives at least one piece: empty text yields a single empty piece, and "a,,b" split at "," yields
// "a", "", "b". placeFrom and textFieldToArrayArray take such an empty piece as the end of the
// data.
std::vector<std::string> split(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> out;
    // An empty delimiter would be found at `from` again and again without moving it forward, so
    // the loop below would not end.
    if (delimiter.empty()) {
        out.emplace_back(text);
        return out;
    }
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(delimiter, from);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(from));
            return out;
        }
        out.emplace_back(text.substr(from, at - from));
        from = at + delimiter.size();
    }
}

// Pieces from `first` on, up to the first empty one; the places before `first` are empty.
template <class T, class Piece>
std::vector<T> placeFrom(const std::vector<Piece>& pieces, std::uint32_t first, bool (*isEmpty)(const Piece&),
                         T (*convert)(const Piece&)) {
    // The leading places are value-initialised. With first = 1 and the pieces "a", "b" the result
    // is "", "a", "b", so the first piece sits at index 1.
    std::vector<T> out(first);
    for (const Piece& p : pieces) {
        if (isEmpty(p)) break;
        out.push_back(convert(p));
    }
    return out;
}

// Expects 0 or more; secToArray returns early for anything lower. Numbers of 100 and up keep all
// their digits.
std::string twoDigits(std::int32_t n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

const Main* root() { return Main::getInstance(); }

// A link on the app server: scheme, host and port come from the server setting.
std::string serverLink(std::string_view path, std::string_view query = {}) {
    // No Main, an empty domain and a domain that cannot be parsed all end in "". Callers pass the
    // result on unchecked.
    const Main* m = root();
    if (!m || m->domain.empty()) return "";
    const auto address = rt::ServerAddress::parse(m->domain);
    return address ? address->serverUrl(path, query) : "";
}

// These three have fallbacks, so texts and links can also be put together while there is no Main
// instance.
std::string appName() { return root() ? root()->appName : std::string(); }
std::string appIdText() { return std::to_string(root() ? root()->appID : 231); }
std::string schemePath() { return "/" + (root() ? root()->scheme : std::string("qv-vantoro")); }

} // namespace

// ---- numbers and text --------------------------------------------------------------------

std::string MyUtil::numberFormat(double number) { return Str::numberFormat(number); }

std::string MyUtil::numberFormatJP(double number) {
    std::string text = rt::formatNumber(number);
    // One followed by sixteen zeros would open a fifth group headed by 京; sixteen nines keep the
    // result at 9999兆9999億9999万9999.
    if (text == "10000000000000000") text = "9999999999999999";
    // Only the digits of the whole part are grouped: a sign or a fraction counted as digits
    // would give "-万1234".
    std::string sign;
    if (!text.empty() && text.front() == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    // Without a dot, find gives npos and substr(0, npos) takes the whole text, so whole numbers
    // need no case of their own.
    const std::size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : text.substr(dot);
    if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos) return sign + text;

    static constexpr std::string_view kUnits[] = {"万", "億", "兆", "京", "垓"};
    std::string out;
    std::size_t count = 0;
    // Walks from the last digit to the first. The test comes before the decrement, so the unsigned
    // index ends at 0 without wrapping.
    for (std::size_t i = whole.size(); i-- > 0;) {
        out.insert(out.begin(), whole[i]);
        ++count;
        // For 12345678 the fourth digit from the right makes count 4 and puts 万 in front of
        // "5678", giving "1234万5678" in the end. At count 8 the index is 0, so no unit is placed
        // before the leading digit.
        if (count % 4 == 0 && i > 0) {
            const std::size_t unit = count / 4 - 1;
            if (unit < std::size(kUnits)) out.insert(0, kUnits[unit]);
        }
    }
    return sign + out + fraction;
}

std::string MyUtil::formatZero(double number, std::uint32_t digits) {
    std::string sign;
    // The sign comes off before filling; otherwise the zeros would land in front of it, as in
    // "0-7".
    if (number < 0) {
        number = -number;
        sign = "-";
    }
    const std::string text = rt::formatNumber(number);
    const std::size_t dot = text.find('.');
    // "NaN", "Infinity" and exponent forms have no digits to fill: they stand as they are.
    if (text.substr(0, dot).find_first_not_of("0123456789") != std::string::npos) return sign + text;
    // Puts 25 zeros in front and then cuts from the right: 7 with 3 digits becomes a text of 26
    // characters whose last three are "007". A width of 0, or one not below the padded length,
    // keeps the padded text whole.
    const std::string whole = std::string(25, '0') + text.substr(0, dot);
    const std::string filled = digits == 0 || digits >= whole.size() ? whole : whole.substr(whole.size() - digits);
    if (dot == std::string::npos) return sign + filled;
    return sign + filled + "." + text.substr(dot + 1);
}

std::string MyUtil::Han2Zen(std::string_view text) {
    std::string out;
    // A digit grows from one byte to three, so this is enough even for text made only of digits.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // U+FF10 + digit, in UTF-8.
            out += "\xEF\xBC";
            // The ten full-width digits differ only in their last byte, 0x90 to 0x99: '5' gives
            // 0x95. Bytes of multi-byte characters are 0x80 or higher, so they never match the
            // digit test and pass unchanged.
            out += static_cast<char>(0x90 + (c - '0'));
        } else {
            out += c;
        }
    }
    return out;
}

std::string MyUtil::trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isTrimmed(text[begin])) ++begin;
    while (end > begin && isTrimmed(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> MyUtil::secToArray(std::int32_t seconds) {
    if (seconds <= 0) return {"00", "00", "00"};
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds: "01", "02", "05". Hours do not
    // wrap at a day, so 90000 gives "25" first.
    return {twoDigits(seconds / 3600), twoDigits(seconds % 3600 / 60), twoDigits(seconds % 60)};
}

std::vector<std::string> MyUtil::textFieldToArray(const rt::TextField& field, std::string_view delimiter,
                                                  std::uint32_t firstIndex) {
    // Only the outer ends of the whole text are trimmed; spaces around inner delimiters stay in
    // their pieces.
    std::vector<std::string> pieces = split(trim(field.text()), delimiter);
    if (firstIndex == 0) return pieces;
    return placeFrom<std::string, std::string>(
        pieces, firstIndex, [](const std::string& p) { return p.empty(); }, [](const std::string& p) { return p; });
}

std::vector<std::vector<std::string>> MyUtil::textFieldToArrayArray(const rt::TextField& field,
                                                                    std::string_view delimiter,
                                                                    std::uint32_t firstRow,
                                                                    std::uint32_t firstColumn) {
    // With the default offsets, "1,A\r2,B" split at "," gives an empty row 0, then {"", "1", "A"}
    // and {"", "2", "B"}. The rows before firstRow have no cells at all, so they must not be
    // indexed by column.
    std::vector<std::vector<std::string>> out(firstRow);
    for (const std::string& row : split(trim(field.text()), "\r")) {
        // Tested before the row is trimmed: a row of spaces does not end the table but becomes a
        // row holding only its leading places.
        if (row.empty()) break;
        std::vector<std::string> cells(firstColumn);
        // split returns strings of its own, so the temporary made by trim(row) may be gone when
        // the loop runs, and the cells can be moved out.
        for (std::string& cell : split(trim(row), delimiter)) {
            if (cell.empty()) break;
            cells.push_back(std::move(cell));
        }
        out.push_back(std::move(cells));
    }
    return out;
}

bool MyUtil::checkJP() {
    const rt::Runtime* runtime = rt::Runtime::currentOrNull();
    const rt::Platform* platform = runtime ? runtime->findService<rt::Platform>() : nullptr;
    // Without a runtime or a platform service the answer is false. The language has to equal "ja"
    // exactly.
    return platform && platform->language == "ja";
}

std::int32_t MyUtil::xGetRandom(std::int32_t min, std::int32_t max) {
    const double r = rt::Runtime::current().random().next();
    // Computed in double because max - min + 1 can exceed the 32-bit range.
    const double span = static_cast<double>(max) - min + 1;
    // The fraction is cut before min is added. Cutting the sum instead would round towards zero
    // and shift the results of ranges with a negative min. For 1 to 6, a draw of 0.5 gives 3 + 1 =
    // 4.
    return rt::toInt32(std::trunc(r * span) + min);
}

double MyUtil::getElapsedTime(double earlierMs) { return TimeUtil::getElapsedTime(earlierMs); }

// ---- display -----------------------------------------------------------------------------

void MyUtil::meidoChange(rt::Node& clip, double lightness) { applyLightness(clip, lightness); }

// Maps the node's own origin, which need not be the corner of what it draws.
rt::Vec2 MyUtil::getGlobalPoint(const rt::Node& object) { return object.localToGlobal({0, 0}); }

namespace {

// A picture side from a real, or 0 when no picture of that side can be made.
int side(double v) {
    // NaN would slip through both comparisons, and casting it to int is undefined, so the finite
    // test is needed. A valid side is cut to whole pixels: 16.5 gives 16.
    if (!std::isfinite(v) || v < 1 || v > rt::Picture::kMaxSide) return 0;
    return static_cast<int>(v);
}

} // namespace

std::shared_ptr<rt::Picture> MyUtil::createReSizeBitmapData(const rt::Picture& source, double scale) {
    const int w = side(source.width() * scale);
    const int h = side(source.height() * scale);
    if (w == 0 || h == 0) {
        Log::logError(kName, "createReSizeBitmapData() @ no picture can be made at scale " + rt::formatNumber(scale));
        return nullptr;
    }
    // The fill has alpha 0, so whatever the source leaves uncovered stays transparent.
    auto out = rt::Picture::create(w, h, true, 0x00FFFFFF);
    out->draw(source, rt::Matrix::scaling(scale, scale), nullptr, nullptr, true);
    return out;
}

std::shared_ptr<rt::Picture> MyUtil::movieClipToBitmapData(const rt::Node& clip, double x, double y, double width,
                                                           double height, double scale) {
    const int w = side(width * scale);
    const int h = side(height * scale);
    if (w == 0 || h == 0) {
        Log::logError(kName, "movieClipToBitmapData() @ no picture can be made of " + rt::formatNumber(width) + " x " +
                                 rt::formatNumber(height) + " at scale " + rt::formatNumber(scale));
        return nullptr;
    }
    auto out = rt::Picture::create(w, h, false, 0xFF000000);
    // x and y are in the clip's unscaled units, so the order of the two factors matters: at scale
    // 0.5 a corner at 100 would already lie at 50, and a shift by the full 100 would miss it.
    out->draw(clip, rt::Matrix::scaling(scale, scale) * rt::Matrix::translation(-x, -y));
    return out;
}

// ---- share text and links ----------------------------------------------------------------

std::string MyUtil::shareMessage(std::string_view text) {
    std::string message = appName() + "\n";
    if (!text.empty()) message += std::string(text) + "\n";
    // Without a server link this line holds the arrow alone; the message is still built.
    message += std::string(kArrow) + serverLink(schemePath()) + "\n";
    return message;
}

void MyUtil::setShare(rt::TextField& field, std::string_view text) {
    std::string message = shareMessage(text);
    // The first line feed is the one appName() is followed by, provided the name has none itself.
    // Later line feeds stay, and copyShare reverses just this one replacement.
    if (const std::size_t at = message.find('\n'); at != std::string::npos) message[at] = '\r';
    field.setText(message);
}

void MyUtil::copyShare(const rt::TextField& field) {
    std::string text = field.text();
    if (const std::size_t at = text.find('\r'); at != std::string::npos) text[at] = '\n';
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    rt::Clipboard* clipboard = runtime ? runtime->findService<rt::Clipboard>() : nullptr;
    if (!clipboard) {
        Log::logError(kName, "copyShare() @ no clipboard");
        return;
    }
    clipboard->set(text);
}

void MyUtil::webOpen(std::string_view url) {
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    rt::UrlOpener* opener = runtime ? runtime->findService<rt::UrlOpener>() : nullptr;
    // Checked before the URL, so where no opener exists an empty link logs this error and not the
    // warning below.
    if (!opener) {
        Log::logError(kName, "webOpen() @ nothing can open links here");
        return;
    }
    if (url.empty()) {
        Log::logWarning(kName, "webOpen() @ no link (no app server is set)");
        return;
    }
    if (!opener->open(url)) Log::logWarning(kName, "webOpen() @ the link was not opened");
}

std::string MyUtil::escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Plain char may be signed; a byte from 0x80 up would then be negative and index kHex out
        // of bounds. In UTF-8 "あ" is E3 81 82 and becomes "%E3%81%82".
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@' ||
                          c == '-' || c == '_' || c == '.' || c == '*' || c == '+' || c == '/';
        if (keep) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

void MyUtil::_review() { webOpen(serverLink("/api_v1/review.php", "app_id=" + appIdText())); }

// Unlike shareMessage, this keeps the text line even when it is empty and ends without a line
// feed.
void MyUtil::_line(std::string_view text) {
    const std::string message =
        appName() + "\n" + std::string(text) + "\n" + std::string(kArrow) + serverLink(schemePath());
    // The message is escaped as a whole, since a line break or "&" in it would otherwise break up
    // the query: "&" becomes "%26".
    webOpen(serverLink("/api_v1/line_ver2.php", "in_msg=" + escape(message)));
}

void MyUtil::_fb(std::string_view text) {
    webOpen(serverLink("/api_v1/fb.php", "app_id=" + appIdText() + "&fb_ins=1&in_msg=" + escape(text)));
}

// The query is a bare value without a key, the app id followed by "-banner".
void MyUtil::_line_friend() { webOpen(serverLink("/qv-friend", appIdText() + "-banner")); }

// These four pass fixed app schemes straight to webOpen, so they do not depend on the server
// setting.
void MyUtil::_line_kidou() { webOpen(LINE_SCHEME_URL); }
void MyUtil::_tw_kidou() { webOpen(TWITTER_SCHEME_URL); }
void MyUtil::_fb_kidou() { webOpen(FACEBOOK_SCHEME_URL); }
void MyUtil::_insta_kidou() { webOpen(INSTAGRAM_SCHEME_URL); }

} // namespace game
