#pragma once
// The on-screen log panel of the debug build: the newest of a bounded list of lines over the
// game, a header (clock, maximise, copy, clear) and a dot that hides and shows the panel. Only
// the three header buttons and the dot take taps; everything else lets them through.
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/BaseClass.h"
#include "game/shell/IFDisposable.h"
#include "game/shell/IFLogger.h"
#include "game/shell/Log.h"

namespace rt {
class Container;
class Node;
class Shape;
class TextField;
} // namespace rt

namespace game {

class TickHook;

class LogViewer : public BaseClass, public IFDisposable, public IFLogger {
public:
    static constexpr std::string_view VERSION = "1.2.0";
    static constexpr double MIN_WIDTH = 315;
    static constexpr double MIN_HEIGHT = 40;
    // An omitted coordinate or size: the stored one stays.
    static constexpr double UNSET = std::numeric_limits<std::int32_t>::min();
    static constexpr int RAISE_EVERY = 20;

    explicit LogViewer(rt::Container* parent = nullptr, double x = 0, double y = 0, double width = 315,
                       double height = 100, bool debugLog = false);
    ~LogViewer() override;
    LogViewer(const LogViewer&) = delete;
    LogViewer& operator=(const LogViewer&) = delete;

    void log(std::string_view level, std::string_view message, Name name = std::nullopt) override;
    void debug(std::string_view message, Name name = std::nullopt) override;
    void info(std::string_view message, Name name = std::nullopt) override;
    void warning(std::string_view message, Name name = std::nullopt) override;
    void error(std::string_view message, Name name = std::nullopt) override;
    void dispose() override;

    void clear();
    void show();
    void close();
    bool isOpen() const;
    // The copy lines of every held line, oldest first.
    std::vector<std::string> getLogs() const;
    void copyLogs();
    void setParent(rt::Container* parent, double x = UNSET, double y = UNSET, double width = UNSET,
                   double height = UNSET);
    void setSize(double width, double height, double x = UNSET, double y = UNSET);
    void setPos(double x = UNSET, double y = UNSET);
    void setColor(std::uint32_t fontColor = 0xFFFFFF, std::uint32_t bgColor = 0x000000, double bgAlpha = 0.5);
    void setDotColor(std::uint32_t dotColor = 0xFFFF55);
    void setBufferSize(std::size_t lines) { bufferLogLines_ = lines; }
    void setLogSeparator(std::string separator = " ") { logSeparator_ = std::move(separator); }
    void enableSilentMode() { silentMode_ = true; }
    void enableSpreadSheetMode();

    // The three header buttons and the dot, as a tap reaches them.
    void onMaximizeButton();
    void onCopyButton() { copyLogs(); }
    void onClearButton() { clear(); }
    void onDot();

    const std::deque<Log>& records() const { return logs_; }
    double x() const { return orgX_; }
    double y() const { return orgY_; }
    double width() const { return width_; }
    double height() const { return height_; }
    std::size_t logViewLines() const { return logViewLines_; }
    bool isMaximize() const { return isMaximize_; }
    bool initialized() const { return initialized_; }
    // The log area's markup, built now if lines arrived since the last frame.
    std::string shownMarkup();
    std::shared_ptr<rt::Container> body() const { return body_; }
    std::shared_ptr<rt::Container> dot() const { return dot_; }
    std::shared_ptr<rt::Container> maximizeButton() const { return maximizeButton_; }
    std::shared_ptr<rt::Container> copyButton() const { return copyButton_; }
    std::shared_ptr<rt::Container> clearButton() const { return clearButton_; }
    std::shared_ptr<rt::TextField> logText() const { return logText_; }
    std::shared_ptr<rt::TextField> clockText() const { return clockText_; }

    // The level's style class; none for a level that is never shown.
    static const char* levelClass(std::string_view level);

private:
    void init();
    void addLogMultiLine(std::string_view level, std::string_view message, Name name);
    void addLogSingleLine(Log record);
    void updateLogView() { viewDirty_ = true; }
    void renderLogView();
    void setViewerSize(double width, double height);
    void updateColorAndSize();
    void moveTo(double x, double y);
    void copyToClipboard();
    std::string copyLine(const Log& record) const;
    void onParentTick();
    void onBodyTick();
    void detachFromParent();
    rt::Container* parent() const;

    std::weak_ptr<rt::Node> parent_;
    double width_ = MIN_WIDTH;
    double height_ = 100;
    double orgX_ = 0, orgY_ = 0, orgWidth_ = MIN_WIDTH, orgHeight_ = 100;
    bool isMaximize_ = false;
    std::uint32_t dotColor_ = 0xFFFF55;
    std::uint32_t fontColor_ = 0xFFFFFF;
    std::uint32_t labelColor_ = 0xFFFFFF; // the maximise label keeps the colour of its building
    std::uint32_t bgColor_ = 0x000000;
    double bgAlpha_ = 0.5;
    std::deque<Log> logs_;
    std::size_t bufferLogLines_ = 500;
    std::size_t logViewLines_ = 5;
    std::string logSeparator_ = " ";
    int setIndexTimer_ = -1;
    bool initialized_ = false;
    bool silentMode_ = false;
    bool spreadSheetMode_ = false;
    bool viewDirty_ = false;
    std::string shownMarkup_;
    std::int64_t clockSecond_ = std::numeric_limits<std::int64_t>::min();

    std::shared_ptr<rt::Container> body_;
    std::shared_ptr<rt::Container> dot_;
    std::shared_ptr<rt::Shape> clockBox_;
    std::shared_ptr<rt::Shape> logArea_;
    std::shared_ptr<rt::TextField> clockText_;
    std::shared_ptr<rt::TextField> logText_;
    std::shared_ptr<rt::Container> maximizeButton_;
    std::shared_ptr<rt::Container> copyButton_;
    std::shared_ptr<rt::Container> clearButton_;
    std::shared_ptr<rt::TextField> maximizeLabel_;
    std::unique_ptr<TickHook> parentTick_;
    std::unique_ptr<TickHook> bodyTick_;
};

} // namespace game
