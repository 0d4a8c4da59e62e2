#pragma once
// The typewriter: types a text into a markup text field one character per pace, wraps lines by
// measuring each one, scrolls up by whole lines when the field is full, shows registered
// phrases in their own colour (and size), and holds a short wait after the last character.
// It has no clock: the owner calls writeLoop() once per frame tick and reads the result.
//
// It knows no tags; the story window reads them and calls the setters. Characters are escaped
// on their way into the markup ("<" and "&" in a text are shown as they are); phrases are
// matched and lines measured on the raw characters.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class TextField;
}

namespace game {

class TextWrite {
public:
    static constexpr int PROCESS_NOT_STARTED = 0;
    static constexpr int PROCESS_OUTPUTTING = 1;
    static constexpr int PROCESS_WAIT_AFTER_OUTPUT = 2;
    static constexpr int PROCESS_OUTPUT_END = 3;

    // A line break in the queue ("Θ"); one already in a text breaks the line too.
    static constexpr std::string_view KAIGYOU = "\u0398";
    // A registered wait character that adds no wait.
    static constexpr int NO_WAIT = 999999;

    // Captures the field's wrapper and font size, makes the measuring field and counts how
    // many lines fit. The field's word wrap is switched off: the writer wraps.
    explicit TextWrite(std::shared_ptr<rt::TextField> target);

    void addText(std::string_view text, bool lineBreakFirst = true);
    void writeStart();
    // One frame of typing; one of the PROCESS_ codes.
    int writeLoop();
    bool isStart() const { return startFlg == 1; }
    // Started with characters still to type; the end wait after the last one does not count.
    bool isTyping() const { return startFlg == 1 && mojiCnt < retArray.size(); }
    bool isPause() const { return pauseFlg == 1; }
    void writePause() { pauseFlg = 1; }
    void writeResume() { pauseFlg = 0; }
    // Everything left at once; the end wait still follows.
    void textAllWrite();
    // An empty, stopped writer; phrases, waits, pace, font size and pause stay.
    void clearText();

    void setWriteSpeed(int framesPerChar);
    void setFontSize(int size);
    void setDefaultFontSize() { setFontSize(defFontSize); }
    // The first colour given to a phrase stays; the empty phrase is ignored.
    void setColor(std::string_view phrase, std::string_view color, int size = 0);
    void clearColor();
    // Extra frames after the character is shown.
    void setMachi(std::string_view character, int frames);
    // A character that is never shown: extra frames before the next one.
    void setMachiNoDisp(std::string_view character, int frames);
    // The wait after a line break; 0 or less: none.
    void setMachiKai(int frames);
    // The end wait, fps x seconds rounded half up.
    void setOwariMachi(double seconds);
    // Stops at once; the queue stays, so a later writeStart() continues.
    void mati_kesi();
    int getEndDelay() const { return delayFlg; }
    // The character the next writeLoop() will print, or "".
    std::string getLastChar() const;
    // Empties both fields and lets go of everything; the writer is dead afterwards.
    void _remove();

    // What the writer has read and measured (tests and the story window read them).
    const std::string& getTagStart() const { return tagStart; }
    const std::string& getTagEnd() const { return tagEnd; }
    int getDefFontSize() const { return defFontSize; }
    int getLineMax() const { return lineMax; }

    // The measuring field: like the target, never shown.
    std::shared_ptr<rt::TextField> duumyTextField;
    // A debug trace that writes nothing.
    bool USE_TRACE_FLG = false;

private:
    struct ColorPhrase {
        std::string phrase;
        std::string color;
        int size = 0;
        std::vector<std::string> chars;
    };

    int outputStep();
    std::string outputForm(std::size_t index) const;
    void refresh();
    void markPhrases(std::size_t from);
    const ColorPhrase* findPhrase(std::string_view phrase) const;
    bool isSilent(const std::string& c) const { return machiDummyArray.count(c) != 0; }
    static int rootFps();

    std::shared_ptr<rt::TextField> targetTextField;
    std::string tagStart;
    std::string tagEnd;
    int defFontSize = 24;
    int now_size = 0;
    int lineMax = 1;

    std::vector<std::string> retArray;       // the queue, one character each
    std::vector<std::string> colorMojiArray; // per queued character: its colour or ""
    std::vector<int> sizeMojiArray;          // per queued character: its size or 0
    std::size_t mojiCnt = 0;
    std::vector<std::string> lineArray{std::string()}; // from 1; entry 0 unused
    int lineNum = 0;
    int kaiCnt = 0;
    int machiCnt = 0;
    int machiMax = 0;
    int defMachi = 1;
    int kaiMachiCnt = 0;
    std::map<std::string, int, std::less<>> machiArray;
    std::map<std::string, int, std::less<>> machiDummyArray;
    // In registration order: where two phrases overlap, the later one marks the shared part.
    std::vector<ColorPhrase> colorArray;

    int startFlg = 0;
    int delayFlg = 0;
    int delayCnt = 0;
    int delayMax = 0;
    int pauseFlg = 0;
    int allWriteFlg = 0;
    std::string allWriteStr;
};

} // namespace game
