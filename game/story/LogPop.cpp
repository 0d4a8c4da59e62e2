/*
 * Collects story rows into one markup string and shows them in a masked, scrollable text field.
 * Appending only grows logStr_ and raises addLogFlg_; the layout waits for changeContent, which
 * also makes the scroller on the first showing and decides on the bar and thumb. The display parts
 * looked up in the constructor may be null, so later methods test them before use. A close press
 * found in buttonFlg becomes notifyParentClose in play_loop, for the owner to act on.
 */
#include "game/story/LogPop.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/data/Pro.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/story/ScriptTag.h"
#include "game/util/MyScroll.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/system/TextUtil.h"

namespace game {
namespace {

constexpr std::string_view kBreak = "<br>";

// Plain text as markup: escaped, with both kinds of "@" as line breaks.
void appendPlain(std::string& out, std::string_view text) {
    const std::string_view half = Tables::NEWLINE_CHARACTOR_HANKAKU;
    const std::string_view full = Tables::NEWLINE_CHARACTOR_ZENKAKU;
    // `from` is the start of the run not yet written. With a one-byte mark at index 2 of a
    // five-byte text, bytes 0 and 1 go out escaped, the break follows, and `from` becomes 3 for
    // the tail. The break is added outside the escaping, or it would show as text.
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        const std::size_t mark = rest.starts_with(half) ? half.size() : rest.starts_with(full) ? full.size() : 0;
        if (mark == 0) {
            ++i;
            continue;
        }
        out += rt::escapeMarkup(text.substr(from, i - from));
        out += kBreak;
        i += mark;
        from = i;
    }
    out += rt::escapeMarkup(text.substr(from));
}

void appendFont(std::string& out, std::string_view color) {
    out += "<font color=\"";
    out += color;
    out += "\">";
}

// The name's colour by its slot; the player's own name has none.
std::string nameColor(std::string_view name) {
    Main* m = Main::getInstance();
    // Without a Main or its Pro the name counts as slot 0; without the tables a fixed colour is
    // used.
    const std::int32_t slot = m && m->pro ? m->pro->checkCharAlready(name) : 0;
    return m && m->dataTable ? m->dataTable->getCharColor(slot) : std::string("#6b6363");
}

} // namespace

LogPop::LogPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    auto panel = child<rt::Container>("mc_log");
    // Without the panel the constructor stops here, so the parts stay null and no frame handler or
    // close button is set up.
    if (!panel) {
        logError("LogPop() @ no child \"mc_log\"");
        return;
    }
    dialogMC = panel;
    haikeiMC = panel->child<rt::Container>("mc_haikei");
    container_ = panel->child<rt::Container>("mc_logContainer");
    if (container_) field_ = container_->child<rt::TextField>("txt_log");
    mask_ = panel->child<rt::Clip>("mc_logMask");
    bar_ = panel->child<rt::Clip>("mc_logBar");
    circle_ = panel->child<rt::Clip>("mc_logCircle");
    for (const char* part : {"mc_logContainer", "mc_logMask", "mc_logBar", "mc_logCircle"}) {
        if (!panel->getChildByName(part)) logError(std::string("LogPop() @ no child \"") + part + "\"");
    }
    if (!field_) logError("LogPop() @ no text field \"txt_log\"");
    if (container_) {
        defaultLogContainerY_ = container_->y();
        if (mask_) container_->setMask(mask_);
    }
    if (field_) {
        field_->setInputEnabled(false);
        field_->setWordWrap(true);
        field_->setAutoSize(rt::TextAutoSize::Left);
    }
    // Both handlers need their frame to exist; a shorter timeline is logged and gets neither.
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("LogPop() @ fewer than 30 frames");
    }
    if (auto close = panel->child<rt::Container>("mc_closeButton")) {
        addCloseButton(close, closeHandler(), 0.9);
        if (main && main->buttonManager) main->buttonManager->changeSoundEfect(close, "SE_SLIDE_CLOSE");
    } else {
        logError("LogPop() @ no child \"mc_closeButton\"");
    }
}

LogPop::~LogPop() = default;

std::string LogPop::entryMarkup(std::string_view name, std::string_view color, std::string_view text,
                                std::string_view textTags) {
    std::string out;
    if (!name.empty()) {
        appendFont(out, color);
        out += "【";
        out += rt::escapeMarkup(name);
        out += "】</font>";
        out += kBreak;
    }
    // The first occurrence of each word, in the plain text; one inside a range already taken
    // ("カレー" within "カレーライス") is left plain.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    if (ScriptTag::has(textTags, Tables::TAG_IMP_WORD)) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t comma = textTags.find(',', from);
            const std::string_view piece = textTags.substr(from, comma == std::string_view::npos ? comma : comma - from);
            if (ScriptTag::has(piece, Tables::TAG_IMP_WORD)) {
                const std::string_view word = ScriptTag::after(piece, Tables::TAG_IMP_WORD);
                // An empty word would be found at position 0 and add an empty range, so it counts
                // as not found.
                const std::size_t at = word.empty() ? std::string_view::npos : text.find(word);
                if (at != std::string_view::npos) {
                    const std::size_t end = at + word.size();
                    // Ranges are half-open: (0,3) and (3,6) only touch and are both kept. The
                    // earlier tag wins, and a word listed twice finds its own range and is
                    // dropped.
                    const bool overlaps = std::any_of(ranges.begin(), ranges.end(), [&](const auto& r) {
                        return at < r.second && r.first < end;
                    });
                    if (!overlaps) ranges.emplace_back(at, end);
                }
            }
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
    }
    // The cursor only moves forward, so the ranges must be in text order; otherwise begin - cursor
    // would wrap round.
    std::sort(ranges.begin(), ranges.end());
    std::size_t cursor = 0;
    for (const auto& [begin, end] : ranges) {
        appendPlain(out, text.substr(cursor, begin - cursor));
        appendFont(out, Tables::IMP_LOG_COLOR);
        appendPlain(out, text.substr(begin, end - begin));
        out += "</font>";
        cursor = end;
    }
    appendPlain(out, text.substr(cursor));
    out += kBreak;
    out += kBreak;
    return out;
}

void LogPop::pushLogTxt(std::string_view name, std::string_view text, std::string_view textTags) {
    const std::string color = name.empty() ? std::string() : nameColor(name);
    logStr_ += entryMarkup(name, color, text, textTags);
    ++entries_;
    addLogFlg_ = 1;
}

void LogPop::changeScenario() {
    logStr_ += SEPARATOR;
    logStr_ += kBreak;
    logStr_ += kBreak;
    ++entries_;
    addLogFlg_ = 1;
}

// The flag goes down because the emptied field already matches the emptied string.
void LogPop::resetLogTxt() {
    logStr_.clear();
    entries_ = 0;
    addLogFlg_ = 0;
    if (field_) field_->setText("");
    if (container_) container_->setY(defaultLogContainerY_);
    if (logScroll_) {
        logScroll_->movementReset();
        logScroll_->checkMySize();
    }
}

void LogPop::changeContent(std::int32_t content) {
    noteContentNo = content;
    // Everything is hidden and the scroller stopped first, so any content other than the log
    // leaves through the return below with nothing showing. The casts give the list one element
    // type.
    for (const auto& part : {std::static_pointer_cast<rt::Node>(container_), std::static_pointer_cast<rt::Node>(bar_),
                             std::static_pointer_cast<rt::Node>(circle_)}) {
        if (part) part->setVisible(false);
    }
    if (logScroll_) logScroll_->_stop();
    if (content != CONTENT_LOG || !container_) return;
    container_->setVisible(true);
    if (!logScroll_) {
        // Made on first showing: the scroller looks for its scene among the parents.
        logScroll_ = MyScroll::create(container_);
        if (bar_ && circle_) logScroll_->toUseDepthMeter(circle_, bar_);
        // Forces a layout on the first showing even if no row came in since the last reset, so the
        // new scroller is measured.
        addLogFlg_ = 1;
    }
    if (addLogFlg_ != 0) {
        addLogFlg_ = 0;
        if (field_) {
            // The width first: the text is laid out once, at the width it is shown in.
            if (mask_) field_->setBoxWidth(mask_->bounds(mask_->parent()).width);
            field_->setMarkup(logStr_);
        }
        // Measured only after the new markup is in, since that changes the height.
        logScroll_->checkMySize();
        logScroll_->OrderDepth(0);
    }
    // The field, not the container: the scroller's hit area in the container is as tall as the mask.
    const bool tall = mask_ && field_ && field_->boxHeight() > mask_->bounds(mask_->parent()).height;
    if (bar_) bar_->setVisible(tall);
    if (circle_) circle_->setVisible(tall);
    logScroll_->movementReset();
    logScroll_->_start();
}

void LogPop::popClose() {
    if (logScroll_) logScroll_->_stop();
    closeCommon();
}

void LogPop::play_loop() {
    // Taking the value and clearing it together makes one press report once.
    const std::int32_t flg = std::exchange(buttonFlg, 0);
    if (flg == BUTTON_CLOSE) notifyParentClose = BUTTON_CLOSE;
    if (logScroll_) logScroll_->play_loop();
}

// The scroller is removed before the base's own removal, as it was made on a container inside this
// pop-up.
void LogPop::remove() {
    if (logScroll_) logScroll_->_remove();
    logScroll_.reset();
    BasePop::remove();
}

} // namespace game
