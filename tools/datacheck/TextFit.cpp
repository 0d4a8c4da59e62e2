#include "tools/datacheck/TextFit.h"

#include "game/util/TextWrite.h"
#include "runtime/Runtime.h"
#include "runtime/display/TextField.h"
#include "runtime/render/PangoText.h"
#include "runtime/system/TextUtil.h"

namespace datacheck {

namespace {

// What the window queues: every "@" and "＠" a line break.
std::string withBreaks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '@') {
            out += '\n';
            ++i;
        } else if (text.substr(i, 3) == "＠") {
            out += '\n';
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The writer starts a new line when the line would grow wider than the box less 3 px.
constexpr double kWrapMargin = 3;

std::string withoutBreaks(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

}  // namespace

BodyFit::BodyFit() : runtime_(std::make_unique<rt::Runtime>()) {
    rt::installPangoText(*runtime_);
    field_ = rt::make<rt::TextField>();
    field_->setBoxSize(BodyField::kWidth, BodyField::kHeight);
    field_->setMultiline(true);
    field_->setWordWrap(true);
    field_->setDefaultStyle(rt::TextStyle{.size = BodyField::kFontSize});
    writer_ = std::make_unique<game::TextWrite>(field_);
}

BodyFit::~BodyFit() {
    // The field and the writer go before the runtime that measured them.
    writer_.reset();
    field_.reset();
}

int BodyFit::lines() const { return writer_->getLineMax(); }

bool BodyFit::fitsSurely(std::string_view text) const {
    // No glyph of the font is wider than its size, so a line of n characters is at most n sizes wide.
    const std::size_t perLine = static_cast<std::size_t>((BodyField::kWidth - kWrapMargin) / BodyField::kFontSize);
    int lineCount = 1;
    std::size_t chars = 0;
    for (const char32_t c : rt::decodeUtf8(text)) {
        if (c == U'@' || c == U'＠') {
            ++lineCount;
            chars = 0;
        } else if (++chars > perLine) {
            return false;
        }
    }
    return lineCount <= lines();
}

bool BodyFit::fits(std::string_view text, int fontSize) {
    if (fontSize == BodyField::kFontSize && fitsSurely(text)) return true;
    std::pair<std::string, int> key{std::string(text), fontSize};
    if (const auto known = measured_.find(key); known != measured_.end()) return known->second;
    writer_->clearText();
    writer_->setFontSize(fontSize);
    const std::string queued = withBreaks(text);
    writer_->addText(queued);
    writer_->writeStart();
    writer_->textAllWrite();
    // A line scrolled away is missing from the start of what the field shows; the writer counts
    // lines at the field's own size, so lines of a larger size can also run out of the box.
    const bool whole = withoutBreaks(field_->text()) == withoutBreaks(queued) && field_->textHeight() <= field_->boxHeight();
    measured_.emplace(std::move(key), whole);
    return whole;
}

}  // namespace datacheck
