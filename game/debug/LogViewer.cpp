/*
 * Keeps log records in a bounded buffer and shows the newest of them in a movable panel with a
 * clock, three buttons and a dot that opens and closes it. Each message is split into single-line
 * records, and the body tick turns them into markup when the view is dirty, so a burst of lines
 * costs one layout. Copying and getLogs() read the whole buffer rather than the visible part.
 * Requested place and size are kept apart from the current ones, so maximizing can be undone.
 * init() builds the display nodes and dispose() takes them apart again.
 */
#include "game/debug/LogViewer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/shell/Main.h"
#include "game/util/Str.h"
#include "game/util/TickHook.h"
#include "runtime/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Clipboard.h"
#include "runtime/system/TextUtil.h"

namespace game {
namespace {

constexpr double kHeaderHeight = 20;
// Used both for the leading of the text and for the number of lines that fit, so the two stay in
// step.
constexpr double kLineHeight = 15;
constexpr double kClockWidth = 155;
// Each button starts where its left neighbour ends: 155 + 40 = 195 and 195 + 60 = 255, so the
// header row ends at 315.
constexpr double kMaximizeX = 155, kMaximizeWidth = 40;
constexpr double kCopyX = 195, kCopyWidth = 60;
constexpr double kClearX = 255, kClearWidth = 60;
constexpr std::uint32_t kCopyFill = 0x5555FF, kCopyLabel = 0x0000AA;
constexpr std::uint32_t kClearFill = 0xFF5555, kClearLabel = 0xAA0000;
constexpr double kDotRadius = 5;
// onBodyTick() writes this prefix and copyToClipboard() searches for it to swap in the other one,
// so both must use the same constant.
constexpr const char* kClockPrefix = "現在日時";
constexpr const char* kCopyPrefix = "ログ取得日時";

std::int64_t nowMs() {
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    return runtime ? runtime->clock().wallMs() : 0;
}

// UNSET marks an argument that was left out; 0 is a real coordinate and counts as given.
bool given(double v) { return v != LogViewer::UNSET; }

std::shared_ptr<rt::TextField> makeLabel(std::uint32_t colour, double size) {
    auto field = rt::make<rt::TextField>();
    rt::TextStyle style;
    style.size = size;
    style.color = colour;
    field->setDefaultStyle(style);
    field->setInputEnabled(false);
    field->selectable = false;
    return field;
}

void paintBox(rt::Graphics& g, double w, double h, std::uint32_t colour, double alpha) {
    // Boxes are painted again on every colour or size change; without the clear, translucent fills
    // would pile up and darken.
    g.clear();
    g.beginFill(colour, alpha);
    g.drawRect(0, 0, w, h);
    g.endFill();
}

// A header button: a filled box and a centred label; the box and label are its own drawing.
std::shared_ptr<rt::Container> makeButton(double x, double w, const std::string& label, std::uint32_t labelColour,
                                          std::shared_ptr<rt::TextField>* labelOut = nullptr) {
    auto button = rt::make<rt::Container>();
    button->setX(x);
    // The label takes no input, so a tap on the text counts as a tap on the button, which holds
    // the listener.
    button->setChildrenInputEnabled(false);
    auto text = makeLabel(labelColour, 12);
    text->setText(label);
    // Only the label is set up here; updateColorAndSize() paints the box.
    text->setBoxSize(w, kHeaderHeight);
    text->setAlign(rt::TextAlign::Center);
    button->addChild(text);
    if (labelOut) *labelOut = text;
    return button;
}

} // namespace

// The names must match the styles set in updateColorAndSize(). A null result makes renderLogView()
// leave the line out of the panel, though it stays in the buffer and in copies.
const char* LogViewer::levelClass(std::string_view level) {
    if (level == Log::LEVEL_DEBUG || level == Log::LEVEL_INFO) return "info";
    if (level == Log::LEVEL_WARNING) return "warning";
    if (level == Log::LEVEL_ERROR) return "error";
    return nullptr;
}

LogViewer::LogViewer(rt::Container* parent, double x, double y, double width, double height, bool debugLog)
    : BaseClass("LogViewer", debugLog), orgX_(x), orgY_(y), orgWidth_(width), orgHeight_(height) {
    bufferLogLines_ = 500;
    // The size has to be known before init(), which paints the boxes with it, and setParent() has
    // to follow init(), because it returns at once on an uninitialized viewer.
    setViewerSize(width, height);
    init();
    if (parent) setParent(parent, x, y);
}

LogViewer::~LogViewer() { dispose(); }

void LogViewer::init() {
    if (initialized_) return;
    body_ = rt::make<rt::Container>();
    body_->setName("logViewer");
    body_->setInputEnabled(false);
    clockBox_ = rt::make<rt::Shape>();
    clockText_ = makeLabel(fontColor_, 10);
    // The dot is drawn at the same corner and covers x from 5 to 15, so the clock text begins
    // right after it.
    clockText_->setX(15);
    clockText_->setBoxSize(kClockWidth - 15, kHeaderHeight);
    logArea_ = rt::make<rt::Shape>();
    logArea_->setY(kHeaderHeight);
    logText_ = makeLabel(fontColor_, 11);
    logText_->setY(kHeaderHeight);
    // One line every 15 pixels, whatever the font's own height.
    logText_->setText("X");
    const rt::LineMetrics line = logText_->lineMetrics(0);
    // Needs a line to measure, hence the "X" that is removed again below. An ascent of 10 and a
    // descent of 3 leave a leading of 2; a font taller than 15 gets 0, not a negative value.
    logText_->setLeading(std::max(0.0, kLineHeight - line.ascent - line.descent));
    logText_->setText("");
    labelColor_ = fontColor_;
    maximizeButton_ = makeButton(kMaximizeX, kMaximizeWidth, "▼", labelColor_, &maximizeLabel_);
    copyButton_ = makeButton(kCopyX, kCopyWidth, "コピー", kCopyLabel);
    clearButton_ = makeButton(kClearX, kClearWidth, "クリア", kClearLabel);
    // Later children lie on top, so the header parts are added after the log area and its text.
    body_->addChild(logArea_);
    body_->addChild(logText_);
    body_->addChild(clockBox_);
    body_->addChild(clockText_);
    body_->addChild(maximizeButton_);
    body_->addChild(copyButton_);
    body_->addChild(clearButton_);
    dot_ = rt::make<rt::Container>();
    dot_->setName("logViewerDot");

    // The listeners capture this, so dispose() must remove them before the viewer is gone.
    maximizeButton_->addListener(rt::EventType::Click, [this](rt::Event&) { onMaximizeButton(); });
    copyButton_->addListener(rt::EventType::Click, [this](rt::Event&) { onCopyButton(); });
    clearButton_->addListener(rt::EventType::Click, [this](rt::Event&) { onClearButton(); });
    dot_->addListener(rt::EventType::Click, [this](rt::Event&) { onDot(); });
    bodyTick_ = std::make_unique<TickHook>([this] { onBodyTick(); });
    // Set before the next call, since updateColorAndSize() does nothing on an uninitialized
    // viewer.
    initialized_ = true;
    updateColorAndSize();
    // Run once by hand so that the clock has its text before the first tick.
    onBodyTick();
}

// May be called more than once; the destructor calls it as well. The tick hooks go before the
// nodes they work on.
void LogViewer::dispose() {
    if (!initialized_) return;
    detachFromParent();
    bodyTick_.reset();
    for (const auto& button : {maximizeButton_, copyButton_, clearButton_, dot_}) {
        // The nodes are shared and something else may still hold one, so the callbacks into this
        // object are removed explicitly instead of relying on the nodes' destruction.
        button->removeListeners(rt::EventType::Click);
        button->removeChildren();
    }
    body_->removeChildren();
    body_.reset();
    dot_.reset();
    clockBox_.reset();
    logArea_.reset();
    clockText_.reset();
    logText_.reset();
    maximizeButton_.reset();
    copyButton_.reset();
    clearButton_.reset();
    maximizeLabel_.reset();
    logs_.clear();
    shownMarkup_.clear();
    initialized_ = false;
}

// --- lines ----------------------------------------------------------------------------------

void LogViewer::log(std::string_view level, std::string_view message, Name name) { addLogMultiLine(level, message, name); }
void LogViewer::debug(std::string_view message, Name name) { addLogMultiLine(Log::LEVEL_DEBUG, message, name); }
void LogViewer::info(std::string_view message, Name name) { addLogMultiLine(Log::LEVEL_INFO, message, name); }
void LogViewer::warning(std::string_view message, Name name) { addLogMultiLine(Log::LEVEL_WARNING, message, name); }
void LogViewer::error(std::string_view message, Name name) { addLogMultiLine(Log::LEVEL_ERROR, message, name); }

// Splits at each line break, and all pieces share one time and sender. "a\nb\n" gives "a", "b" and
// an empty line, and an empty message gives one empty line. The start index can reach the
// message's length but never pass it, so substr() stays in range.
void LogViewer::addLogMultiLine(std::string_view level, std::string_view message, Name name) {
    const std::int64_t time = nowMs();
    const std::optional<std::string> sender = name ? std::optional<std::string>(std::string(*name)) : std::nullopt;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = message.find('\n', from);
        const std::string_view piece = message.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        addLogSingleLine(Log(std::string(level), time, std::string(piece), sender));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
}

void LogViewer::addLogSingleLine(Log record) {
    logs_.push_back(std::move(record));
    // One out per line in: a lowered buffer keeps its count rather than trimming at once.
    if (logs_.size() > bufferLogLines_) logs_.pop_front();
    updateLogView();
}

void LogViewer::clear() {
    if (!initialized_) return;
    logs_.clear();
    shownMarkup_.clear();
    // The text has just been emptied, so a redraw still pending is dropped; left set, it would
    // show the notice below on the next tick.
    viewDirty_ = false;
    if (logText_) logText_->setText("");
    if (silentMode_) return;
    // Held at once, shown with the next line.
    logs_.emplace_back(std::string(Log::LEVEL_DEBUG), nowMs(), "----- 操作ログ: ログクリア -----", std::string("LogViewer"));
    if (logs_.size() > bufferLogLines_) logs_.pop_front();
}

std::string LogViewer::shownMarkup() {
    // A caller asking between ticks gets the current lines, not those of the last layout.
    if (viewDirty_) renderLogView();
    return shownMarkup_;
}

void LogViewer::renderLogView() {
    viewDirty_ = false;
    // Only the newest lines that fit are laid out: with 60 records and room for 52, the loop
    // starts at index 8.
    const std::size_t count = std::min(logViewLines_, logs_.size());
    std::string markup;
    bool first = true;
    for (std::size_t i = logs_.size() - count; i < logs_.size(); ++i) {
        const Log& record = logs_[i];
        const char* cls = levelClass(record.level());
        // A skipped record still uses up one of the counted places.
        if (!cls) continue;
        // Tracked by a flag rather than by the index, because the first record of the range may be
        // skipped and the text must not start with a break.
        if (!first) markup += "<br/>";
        first = false;
        markup += "<span class=\"";
        markup += cls;
        markup += "\">[";
        markup += Str::dateFormat(record.time(), "MM/dd HH:mm:ss");
        markup += "]  ";
        if (record.name()) markup += "[" + rt::escapeMarkup(*record.name()) + "] ";
        // Sender and message are escaped, so a "<" in a message shows as text instead of being
        // read as markup.
        markup += rt::escapeMarkup(record.message());
        markup += "</span>";
    }
    shownMarkup_ = std::move(markup);
    if (logText_) logText_->setMarkup(shownMarkup_);
}

std::string LogViewer::copyLine(const Log& record) const {
    std::string line;
    if (spreadSheetMode_) {
        line = Str::dateFormat(record.time(), "yyyy/MM/dd HH:mm:ss") + logSeparator_;
        // The sender column is written even when empty, so the message always lands in the third
        // column. The plain form below leaves a missing sender out.
        line += (record.name() ? *record.name() : std::string()) + logSeparator_;
    } else {
        line = "[" + Str::dateFormat(record.time(), "MM/dd HH:mm:ss") + "]" + logSeparator_;
        if (record.name()) line += "[" + *record.name() + "]" + logSeparator_;
    }
    // The level is put in front of the message itself, so it adds no column.
    if (record.level() == Log::LEVEL_WARNING) line += "<WARNING> ";
    else if (record.level() == Log::LEVEL_ERROR) line += "<ERROR> ";
    return line + record.message();
}

// Gives the whole buffer, oldest line first, without the clock heading that a copy can carry.
std::vector<std::string> LogViewer::getLogs() const {
    std::vector<std::string> lines;
    lines.reserve(logs_.size());
    for (const Log& record : logs_) lines.push_back(copyLine(record));
    return lines;
}

void LogViewer::copyLogs() { copyToClipboard(); }

void LogViewer::copyToClipboard() {
    std::string text;
    for (std::size_t i = 0; i < logs_.size(); ++i) {
        if (i > 0) text += "\n";
        text += copyLine(logs_[i]);
    }
    if (!silentMode_) {
        // The heading reuses the clock text as last drawn, with its prefix swapped, and is set off
        // by an empty line. Silent mode leaves it out, so pasted rows start at the first line.
        std::string clock = clockText_ ? clockText_->text() : std::string();
        if (const std::size_t at = clock.find(kClockPrefix); at != std::string::npos)
            clock.replace(at, std::string_view(kClockPrefix).size(), kCopyPrefix);
        text = clock + "\n\n" + text;
    }
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    rt::Clipboard* clipboard = runtime ? runtime->findService<rt::Clipboard>() : nullptr;
    if (clipboard) clipboard->set(text);
    else Log::logError("LogViewer", "copyToClipboard() @ no clipboard");
    // Logged after the text was built, so the notice is not part of this copy but will appear in
    // the next one.
    if (!silentMode_) info("コピーしました。", "LogViewer");
}

// --- place, size and colours ------------------------------------------------------------------

rt::Container* LogViewer::parent() const {
    // The parent is held weakly: the viewer does not keep it alive, and a parent that is gone
    // gives null here.
    return dynamic_cast<rt::Container*>(parent_.lock().get());
}

void LogViewer::detachFromParent() {
    parentTick_.reset();
    if (body_) body_->removeFromParent();
    if (dot_) dot_->removeFromParent();
    parent_.reset();
}

// A null parent only detaches the viewer, yet the size and place are still applied. The old parent
// is left first, so there is never more than one parent tick.
void LogViewer::setParent(rt::Container* parent, double x, double y, double width, double height) {
    if (!initialized_) return;
    detachFromParent();
    if (parent) {
        parent_ = parent->weak_from_this();
        parent->addChild(body_);
        // Added after the body so that the dot lies above it and can still be tapped while the
        // panel is open.
        parent->addChild(dot_);
        // Starting at -1 makes the first raise take one tick more than RAISE_EVERY; later raises
        // count from 0.
        setIndexTimer_ = -1;
        parentTick_ = std::make_unique<TickHook>([this] { onParentTick(); });
    }
    setSize(width, height, x, y);
}

void LogViewer::setSize(double width, double height, double x, double y) {
    // The requested values are remembered for the way back from maximized; arguments left out keep
    // the earlier request.
    if (given(width)) orgWidth_ = width;
    if (given(height)) orgHeight_ = height;
    if (given(x)) orgX_ = x;
    if (given(y)) orgY_ = y;
    setViewerSize(width, height);
    // A coordinate left out keeps the body's current position, which may differ from the requested
    // one.
    moveTo(given(x) ? x : (body_ ? body_->x() : orgX_), given(y) ? y : (body_ ? body_->y() : orgY_));
    updateColorAndSize();
}

void LogViewer::setPos(double x, double y) {
    if (given(x)) orgX_ = x;
    if (given(y)) orgY_ = y;
    moveTo(given(x) ? x : (body_ ? body_->x() : orgX_), given(y) ? y : (body_ ? body_->y() : orgY_));
}

// Moves the panel and its dot together and leaves the requested place alone, so maximizing can use
// it without losing the way back.
void LogViewer::moveTo(double x, double y) {
    for (const auto& node : {body_, dot_}) {
        if (!node) continue;
        node->setX(x);
        node->setY(y);
    }
}

void LogViewer::setViewerSize(double width, double height) {
    // Zero and negative sizes are ignored, while small positive ones are raised to the minimum.
    if (given(width) && width > 0) width_ = std::max(width, MIN_WIDTH);
    if (given(height) && height > 0) height_ = std::max(height, MIN_HEIGHT);
    // A height of 800 leaves 780 below the header, which is 52 lines. The height must never fall
    // below the header's 20, since a negative result has no valid conversion to an unsigned count.
    logViewLines_ = static_cast<std::size_t>(std::floor((height_ - kHeaderHeight) / kLineHeight));
}

void LogViewer::setColor(std::uint32_t fontColor, std::uint32_t bgColor, double bgAlpha) {
    fontColor_ = fontColor;
    bgColor_ = bgColor;
    bgAlpha_ = bgAlpha;
    updateColorAndSize();
}

void LogViewer::setDotColor(std::uint32_t dotColor) {
    dotColor_ = dotColor;
    updateColorAndSize();
}

void LogViewer::enableSpreadSheetMode() {
    spreadSheetMode_ = true;
    // Silent mode keeps notices and the copy heading out of the table, and the tab puts time,
    // sender and message in separate columns.
    enableSilentMode();
    setLogSeparator("\t");
}

void LogViewer::updateColorAndSize() {
    // After dispose() the setters still store their values but have nothing to paint.
    if (!initialized_) return;
    auto& dotG = dot_->graphics();
    dotG.clear();
    dotG.beginFill(dotColor_, 1);
    dotG.drawCircle(10, 10, kDotRadius);
    dotG.endFill();
    paintBox(clockBox_->graphics(), kClockWidth, kHeaderHeight, bgColor_, bgAlpha_);
    paintBox(maximizeButton_->graphics(), kMaximizeWidth, kHeaderHeight, bgColor_, bgAlpha_);
    paintBox(copyButton_->graphics(), kCopyWidth, kHeaderHeight, kCopyFill, bgAlpha_);
    paintBox(clearButton_->graphics(), kClearWidth, kHeaderHeight, kClearFill, bgAlpha_);
    paintBox(logArea_->graphics(), width_, height_ - kHeaderHeight, bgColor_, bgAlpha_);
    logText_->setBoxSize(width_, height_ - kHeaderHeight);
    rt::TextStyle clock = clockText_->defaultStyle();
    clock.color = fontColor_;
    clockText_->setDefaultStyle(clock);
    rt::StyleSheet sheet;
    rt::TextStyle info, warning, error;
    info.color = fontColor_;
    warning.color = 0xF3981D;
    error.color = 0xE8383D;
    sheet.set("info", info);
    sheet.set("warning", warning);
    sheet.set("error", error);
    // The markup refers to colours by class name, so lines already shown take new colours from the
    // sheet without being built differently.
    logText_->setStyleSheet(std::move(sheet));
    updateLogView();
}

// --- taps and ticks ---------------------------------------------------------------------------

void LogViewer::show() {
    if (body_) body_->setVisible(true);
}

void LogViewer::close() {
    // Hides the body only. The dot stays visible to open it again, and lines keep arriving in the
    // buffer meanwhile.
    if (body_) body_->setVisible(false);
}

bool LogViewer::isOpen() const { return body_ && body_->visible(); }

void LogViewer::onDot() {
    if (body_) body_->setVisible(!body_->visible());
}

void LogViewer::onMaximizeButton() {
    if (!initialized_) return;
    if (parent()) {
        if (!isMaximize_) {
            // Uses moveTo() and setViewerSize() rather than setSize(), which would overwrite the
            // requested place and size needed for the way back.
            moveTo(0, 0);
            setViewerSize(Main::stageWidth, Main::stageHeight);
        } else {
            moveTo(orgX_, orgY_);
            setViewerSize(orgWidth_, orgHeight_);
        }
        updateColorAndSize();
    }
    // Without a parent only the flag flips, so the next press restores the requested place.
    isMaximize_ = !isMaximize_;
    maximizeLabel_->setText(isMaximize_ ? "▲" : "▼");
}

// Lifts the panel above siblings added later, every RAISE_EVERY ticks rather than on each one.
void LogViewer::onParentTick() {
    rt::Container* p = parent();
    if (!p) return;
    if (++setIndexTimer_ < RAISE_EVERY) return;
    setIndexTimer_ = 0;
    // The body goes first so that the dot ends on top: among five children the body moves to index
    // 4, then the dot takes 4 and the body drops to 3. The index check skips a node that is no
    // longer a child of this parent.
    if (p->getChildIndex(body_.get()) >= 0) p->setChildIndex(body_.get(), p->numChildren() - 1);
    if (p->getChildIndex(dot_.get()) >= 0) p->setChildIndex(dot_.get(), p->numChildren() - 1);
}

void LogViewer::onBodyTick() {
    // Lines that arrived since the last frame are laid out once, before the frame is drawn.
    if (viewDirty_) renderLogView();
    // The clock shows seconds: its text changes only when the second does.
    const std::int64_t second = nowMs() / 1000;
    if (!clockText_ || second == clockSecond_) return;
    clockSecond_ = second;
    // Built from the whole second that was just remembered, so the text and the comparison value
    // always agree.
    clockText_->setText(std::string(kClockPrefix) + ": " + Str::dateFormat(second * 1000, "MM/dd HH:mm:ss"));
}

} // namespace game
