/*
 * Types a queue of characters into a markup text field, one writeLoop() step per frame. addText()
 * splits text into queue entries and marks colours, writeStart() arms the frame counters, and
 * outputStep() takes the entry at mojiCnt, measures it in the hidden field and appends it to the
 * current line in lineArray. refresh() then rebuilds the field's whole markup from those lines
 * between tagStart and tagEnd. Phrases and silent characters must be registered before addText()
 * for its colour marking to see them. Once the queue runs out, delayFlg turns the same step
 * function into the end wait.
 */
#include "game/util/TextWrite.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/util/MyUtil.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TextStyle.h"
#include "runtime/system/TextUtil.h"

namespace game {

namespace {

constexpr std::string_view kName = "TextWrite";
// Enough for any field; stops the count when a measurer reports lines of no height.
constexpr int kLineCountLimit = 1000;

// A sum of waits that cannot overflow.
int addWait(int a, int b) {
    // The sum is widened before adding, because signed int overflow is undefined; a result past
    // the int range is held at the maximum.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

// "\r\n", then "\n" and "\r", each become one marker.
std::string markLineBreaks(std::string_view text, std::string_view marker) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += marker;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// One entry per code point, not per byte: "あ" is three bytes but one entry. A letter followed by a
// combining mark gives two entries.
std::vector<std::string> splitChars(std::string_view utf8) {
    std::vector<std::string> out;
    for (const char32_t c : rt::decodeUtf8(utf8)) {
        std::string one;
        rt::appendUtf8(one, c);
        out.push_back(std::move(one));
    }
    return out;
}

// Where the number of a SIZE attribute begins and ends, from `from` on.
struct SizeAttr {
    std::size_t begin = std::string::npos;
    std::size_t end = std::string::npos;
};

// Returns the range of the digits alone, so a caller can read or replace the number and leave the
// quotes. In ' SIZE="24"' the name starts at 1, the quote is at 6, and the result is 7 to 9. Both
// ends are npos when nothing matches.
SizeAttr findSizeAttr(const std::string& tag, std::size_t from) {
    for (std::size_t i = from; i + 5 <= tag.size(); ++i) {
        // Requiring white space before the name keeps a longer attribute name that merely ends in
        // SIZE from matching. The cast matters because UTF-8 bytes can be negative as char, which
        // isspace does not accept.
        const bool boundary = i == 0 || std::isspace(static_cast<unsigned char>(tag[i - 1]));
        if (!boundary) continue;
        bool match = true;
        for (std::size_t k = 0; k < 5 && match; ++k) {
            match = std::toupper(static_cast<unsigned char>(tag[i + k])) == "SIZE="[k];
        }
        if (!match) continue;
        std::size_t p = i + 5;
        if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) ++p;
        std::size_t q = p;
        while (q < tag.size() && (std::isdigit(static_cast<unsigned char>(tag[q])) || tag[q] == '.')) ++q;
        if (q > p) return {p, q};
    }
    return {};
}

} // namespace

int TextWrite::rootFps() {
    const Main* root = Main::getInstance();
    return root ? root->fps : 24;
}

// Without a target the constructor stops early and duumyTextField stays null; writeLoop() and
// textAllWrite() test the target before they reach code that uses either field.
TextWrite::TextWrite(std::shared_ptr<rt::TextField> target) : targetTextField(std::move(target)) {
    setOwariMachi(0.2);
    if (!targetTextField) {
        Log::logError(kName, "TextWrite() @ no text field to write into");
        return;
    }
    rt::TextField& field = *targetTextField;

    // The wrapper is whatever the field puts around a text of one character.
    const std::string saved = field.markup();
    // The probe overwrites the field's content, which is why the markup was saved first and is put
    // back once the wrapper has been cut into the parts before and after the character.
    field.setMarkup("あ");
    const std::string wrapped = field.markup();
    const std::string plain = MyUtil::trim(field.text());
    const std::size_t at = plain.empty() ? std::string::npos : wrapped.find(plain);
    if (at == std::string::npos) {
        Log::logError(kName, "TextWrite() @ the field's markup has no place for the text");
        tagStart = wrapped;
    } else {
        tagStart = wrapped.substr(0, at);
        tagEnd = wrapped.substr(at + plain.size());
    }
    field.setMarkup(saved);

    const SizeAttr size = findSizeAttr(tagStart, 0);
    if (size.begin == std::string::npos) {
        Log::logWarning(kName, "TextWrite() @ the field's markup names no font size; using " + std::to_string(defFontSize));
    } else {
        const std::string text = tagStart.substr(size.begin, size.end - size.begin);
        double value = 0;
        // from_chars stops at the first character it cannot use, so the end is checked too:
        // "1.2.3" parses as 1.2 with ".3" left over and is refused.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A size the field could not show (none, 0, "1.2.3") would make every line vanish.
        if (ec == std::errc() && end == text.data() + text.size() && value >= rt::TextStyle::kMinSize &&
            value <= rt::TextStyle::kMaxSize) {
            // The fraction is cut off, so "24.5" gives 24.
            defFontSize = static_cast<int>(value);
        } else {
            Log::logError(kName, "TextWrite() @ the field's font size \"" + text + "\" is unusable; using " +
                                     std::to_string(defFontSize));
        }
    }

    // Must come before the settings are copied, so that the measuring field does not wrap either;
    // otherwise textWidth() would not show that a line is too long.
    field.setWordWrap(false);
    duumyTextField = rt::make<rt::TextField>();
    rt::TextField& dummy = *duumyTextField;
    dummy.setBoxSize(field.boxWidth(), field.boxHeight());
    dummy.setDefaultStyle(field.defaultStyle());
    dummy.setStyleSheet(field.styleSheet());
    dummy.setMultiline(field.multiline());
    dummy.setWordWrap(field.wordWrap());
    dummy.border = field.border;
    dummy.setType(field.type());
    dummy.thickness = field.thickness;
    dummy.setAutoSize(field.autoSize());
    dummy.antiAliasType = field.antiAliasType;
    dummy.gridFitType = field.gridFitType;
    dummy.sharpness = field.sharpness;
    dummy.embedFonts = field.embedFonts;

    // lineMax starts at 1 and grows while one more line still fits. If three lines fit, the probes
    // of two and three lines raise it to 3 and the fourth overflows and ends the loop. A field too
    // low for two lines keeps 1.
    std::string probe = "あ";
    dummy.setText(probe);
    while (lineMax < kLineCountLimit) {
        probe += "\rあ";
        dummy.setText(probe);
        if (dummy.textHeight() > dummy.boxHeight()) break;
        ++lineMax;
    }
    dummy.setText("");
}

void TextWrite::addText(std::string_view text, bool lineBreakFirst) {
    std::string t = markLineBreaks(text, KAIGYOU);
    const std::size_t from = retArray.size();
    // The leading break is added only when something is already queued, so a first text does not
    // begin with one.
    if (lineBreakFirst && !retArray.empty()) t.insert(0, KAIGYOU);
    for (std::string& c : splitChars(t)) retArray.push_back(std::move(c));
    // Both arrays stay the same length as the queue, since they are read with the queue's index.
    // New entries start without colour or size, and earlier marks are kept.
    colorMojiArray.resize(retArray.size());
    sizeMojiArray.resize(retArray.size(), 0);
    markPhrases(from);
}

// Searches only from the given index, so entries queued earlier keep their marks and a phrase
// split across two addText() calls is not found.
void TextWrite::markPhrases(std::size_t from) {
    const std::size_t n = retArray.size();
    for (const ColorPhrase& p : colorArray) {
        const std::size_t len = p.chars.size();
        for (std::size_t i = from; i < n; ++i) {
            // front() relies on setColor() refusing the empty phrase. The second test drops starts
            // with too few entries left for the phrase.
            if (retArray[i] != p.chars.front() || n - i < len) continue;
            std::size_t j = i + 1;
            std::size_t k = 1;
            bool match = true;
            while (k < len) {
                if (j >= n) {
                    match = false;
                    break;
                }
                // Silent characters inside a phrase are stepped over. For the phrase "AB" and a
                // queue of "A", a silent character and "B", j ends at 3 and entries 0 and 2 are
                // marked.
                if (isSilent(retArray[j])) {
                    ++j;
                    continue;
                }
                if (retArray[j] != p.chars[k]) {
                    match = false;
                    break;
                }
                ++j;
                ++k;
            }
            if (!match) continue;
            for (std::size_t m = i; m < j; ++m) {
                if (m > i && isSilent(retArray[m])) continue;
                colorMojiArray[m] = p.color;
                sizeMojiArray[m] = p.size;
            }
        }
    }
}

void TextWrite::writeStart() {
    if (startFlg == 1) return;
    machiMax = defMachi;
    // Starting with a full counter makes the very first step print, instead of waiting out one
    // pace.
    machiCnt = machiMax;
    startFlg = 1;
}

int TextWrite::writeLoop() {
    if (!targetTextField) return PROCESS_NOT_STARTED;
    return outputStep();
}

// Each pass handles one queue entry. The loop repeats only after a silent character or a wrap, so
// that these need not use up a frame of their own.
int TextWrite::outputStep() {
    for (;;) {
        if (pauseFlg == 1 || startFlg == 0) return PROCESS_NOT_STARTED;
        // The step that finds the queue empty only sets delayFlg; counting starts with the next
        // one. With delayMax 5, the fifth counted step returns PROCESS_OUTPUT_END and stops the
        // writer.
        if (delayFlg == 1) {
            ++delayCnt;
            if (delayCnt >= delayMax) {
                startFlg = 0;
                delayFlg = 0;
                return PROCESS_OUTPUT_END;
            }
            return PROCESS_WAIT_AFTER_OUTPUT;
        }
        if (mojiCnt >= retArray.size()) {
            delayFlg = 1;
            return PROCESS_WAIT_AFTER_OUTPUT;
        }
        // Writing everything at once counts no waits (a huge pace from a script must not hang).
        if (allWriteFlg == 1) machiCnt = std::max(machiCnt, machiMax - 1);
        // With machiMax 3, two steps return here and the third prints. A machiMax of 0 or 1 lets
        // the next step through.
        ++machiCnt;
        if (machiCnt < machiMax) return PROCESS_OUTPUTTING;
        machiCnt = 0;
        const std::string& c = retArray[mojiCnt];

        if (c == KAIGYOU) {
            machiMax = kaiMachiCnt;
            if (mojiCnt + 1 < retArray.size() && retArray[mojiCnt + 1] == KAIGYOU) {
                ++lineNum;
                if (lineArray.size() <= static_cast<std::size_t>(lineNum)) lineArray.resize(lineNum + 1);
                lineArray[lineNum].clear();
            }
            refresh();
            ++mojiCnt;
            // Zero tells the next shown character to open a new line.
            kaiCnt = 0;
            return PROCESS_OUTPUTTING;
        }

        if (const auto silent = machiDummyArray.find(c); silent != machiDummyArray.end()) {
            // With a pace of 1 and a wait of 5, machiMax becomes 6. This same call already counts
            // 1 of them, so the next character appears five frames later.
            machiMax = silent->second == NO_WAIT ? defMachi : addWait(silent->second, defMachi);
            ++mojiCnt;
            continue;
        }

        const bool freshLine = kaiCnt == 0;
        if (freshLine) {
            ++lineNum;
            if (lineNum > lineMax) {
                lineNum = lineMax;
                lineArray.erase(lineArray.begin() + 1);
            }
            if (lineArray.size() <= static_cast<std::size_t>(lineNum)) lineArray.resize(lineNum + 1);
            lineArray[lineNum].clear();
            duumyTextField->setText("");
        }

        const std::string out = outputForm(mojiCnt);
        // Only the current line is measured, with the new character and its own tags, so a
        // phrase's larger size counts towards the width.
        duumyTextField->setMarkup(tagStart + lineArray[lineNum] + out + tagEnd);
        // A character too wide even for an empty line is placed anyway: wrapping it again
        // would never end.
        if (!freshLine && duumyTextField->textWidth() > duumyTextField->boxWidth() - 3) {
            // mojiCnt is not advanced, so the next pass takes the same character again and places
            // it on a new line.
            kaiCnt = 0;
            continue;
        }

        lineArray[lineNum] += out;
        refresh();
        machiMax = defMachi;
        if (const auto wait = machiArray.find(c); wait != machiArray.end()) {
            machiMax = wait->second == NO_WAIT ? defMachi : addWait(wait->second, defMachi);
        }
        ++mojiCnt;
        ++kaiCnt;
        return PROCESS_OUTPUTTING;
    }
}

// A size takes effect only together with a colour: an entry without a colour is returned plain,
// whatever its size.
std::string TextWrite::outputForm(std::size_t index) const {
    // Text from players and files is never read as markup; only the writer's own tags are.
    const std::string c = rt::escapeMarkup(retArray[index]);
    const std::string& color = colorMojiArray[index];
    if (color.empty()) return c;
    std::string out = "<FONT COLOR=\"" + rt::escapeMarkup(color) + "\"";
    if (sizeMojiArray[index] > 0) out += " SIZE=\"" + std::to_string(sizeMojiArray[index]) + "\"";
    return out + ">" + c + "</FONT>";
}

void TextWrite::refresh() {
    std::string html = tagStart;
    for (int i = 1; i <= lineNum && static_cast<std::size_t>(i) < lineArray.size(); ++i) {
        if (i > 1) html += "<br>";
        html += lineArray[i];
    }
    html += tagEnd;
    // While everything is written at once, the markup is only kept in allWriteStr, so the field is
    // set once at the end and not for each character.
    if (allWriteFlg == 1) {
        allWriteStr = std::move(html);
    } else {
        targetTextField->setMarkup(html);
    }
}

void TextWrite::textAllWrite() {
    // The start and pause tests also keep the loop below finite: outputStep() would answer
    // PROCESS_NOT_STARTED in those states, which does not end it.
    if (!targetTextField || startFlg == 0 || delayFlg == 1 || pauseFlg == 1) return;
    allWriteFlg = 1;
    allWriteStr.clear();
    for (;;) {
        const int result = outputStep();
        if (result == PROCESS_WAIT_AFTER_OUTPUT || result == PROCESS_OUTPUT_END) break;
    }
    allWriteFlg = 0;
    if (!allWriteStr.empty()) targetTextField->setMarkup(allWriteStr);
    allWriteStr.clear();
}

void TextWrite::clearText() {
    if (targetTextField) targetTextField->setText("");
    if (duumyTextField) duumyTextField->setText("");
    retArray.clear();
    colorMojiArray.clear();
    sizeMojiArray.clear();
    // One empty entry has to remain, because lines are numbered from 1.
    lineArray.assign(1, std::string());
    mojiCnt = 0;
    kaiCnt = 0;
    lineNum = 0;
    startFlg = 0;
    delayFlg = 0;
    delayCnt = 0;
}

void TextWrite::setWriteSpeed(int framesPerChar) { defMachi = std::max(1, framesPerChar); }

void TextWrite::setFontSize(int size) {
    if (size == now_size) return;
    now_size = size;
    const std::string number = std::to_string(size);
    std::size_t from = 0;
    for (SizeAttr a = findSizeAttr(tagStart, from); a.begin != std::string::npos; a = findSizeAttr(tagStart, from)) {
        tagStart.replace(a.begin, a.end - a.begin, number);
        // Continuing after the inserted number moves the search on to the next SIZE attribute
        // instead of finding the same one again.
        from = a.begin + number.size();
    }
}

const TextWrite::ColorPhrase* TextWrite::findPhrase(std::string_view phrase) const {
    for (const ColorPhrase& p : colorArray) {
        if (p.phrase == phrase) return &p;
    }
    return nullptr;
}

void TextWrite::setColor(std::string_view phrase, std::string_view color, int size) {
    if (phrase.empty()) return;
    ColorPhrase entry{std::string(phrase), std::string(color), size, splitChars(phrase)};
    for (ColorPhrase& p : colorArray) {
        if (p.phrase != phrase) continue;
        // An entry registered with an empty colour can still be replaced, and it keeps its place
        // in the order. Text already queued is not marked again.
        if (!p.color.empty()) return;
        p = std::move(entry);
        return;
    }
    colorArray.push_back(std::move(entry));
}

void TextWrite::clearColor() { colorArray.clear(); }

void TextWrite::setMachi(std::string_view character, int frames) {
    machiArray[std::string(character)] = frames > 0 ? frames : NO_WAIT;
}

void TextWrite::setMachiNoDisp(std::string_view character, int frames) {
    // A wait of 0 or less is stored as NO_WAIT rather than dropped, because being in this map is
    // what hides the character.
    machiDummyArray[std::string(character)] = frames > 0 ? frames : NO_WAIT;
}

void TextWrite::setMachiKai(int frames) { kaiMachiCnt = std::max(0, frames); }

void TextWrite::setOwariMachi(double seconds) {
    const double frames = std::floor(rootFps() * seconds + 0.5);
    // At 24 fps, 0.2 seconds gives 4.8, plus 0.5 is 5.3, so 5 frames. The negated test also sends
    // NaN to 0, and the limit below is applied before the cast because converting an out-of-range
    // double to int is undefined.
    if (!(frames > 0)) {
        delayMax = 0;
    } else {
        delayMax = frames >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(frames);
    }
}

void TextWrite::mati_kesi() {
    startFlg = 0;
    delayFlg = 0;
}

std::string TextWrite::getLastChar() const {
    if (startFlg == 0 || delayFlg == 1) return "";
    // The counter is one short of machiMax when the next step will print, or equal to it right
    // after writeStart().
    if (machiCnt != machiMax - 1 && machiCnt != machiMax) return "";
    if (mojiCnt >= retArray.size()) return "";
    const std::string& c = retArray[mojiCnt];
    if (c == KAIGYOU) return "";
    return c;
}

void TextWrite::_remove() {
    if (targetTextField) targetTextField->setText("");
    if (duumyTextField) duumyTextField->setText("");
    // With the target gone, writeLoop() answers PROCESS_NOT_STARTED and textAllWrite() returns at
    // once. Other holders of the shared fields keep them alive.
    targetTextField.reset();
    duumyTextField.reset();
    retArray = {};
    colorMojiArray = {};
    sizeMojiArray = {};
    lineArray = {std::string()};
    machiArray = {};
    machiDummyArray = {};
    colorArray = {};
    allWriteStr = {};
    mojiCnt = 0;
    lineNum = 0;
    kaiCnt = 0;
    startFlg = 0;
    delayFlg = 0;
}

} // namespace game
