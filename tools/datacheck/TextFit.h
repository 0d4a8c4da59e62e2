#pragma once

// Whether a line of a story script shows whole in the story window. The window's typewriter
// (TextWrite) breaks lines itself and scrolls the first line away when the field is full, so a line
// that needs more lines than the field holds loses its beginning while it types; this lays every
// line out the way the window will, with the Pango measurer and the game's font.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace rt {
class Runtime;
class TextField;
}  // namespace rt
namespace game {
class TextWrite;
}

namespace datacheck {

// The story window's body field (txt_body): the window's clip gives it this box and size.
struct BodyField {
    static constexpr double kWidth = 560;
    static constexpr double kHeight = 100;
    static constexpr int kFontSize = 26;
};

class BodyFit {
public:
    BodyFit();
    ~BodyFit();
    BodyFit(const BodyFit&) = delete;
    BodyFit& operator=(const BodyFit&) = delete;

    // The lines the field shows at its own size.
    int lines() const;
    // True when the text, with "@" and "＠" as line breaks, types out at this size without a line
    // scrolling away or running out of the box.
    bool fits(std::string_view text, int fontSize);

private:
    // A bound that needs no layout: short lines at the field's own size.
    bool fitsSurely(std::string_view text) const;

    std::unique_ptr<rt::Runtime> runtime_;  // measures with Pango whatever runtime is current
    std::shared_ptr<rt::TextField> field_;
    std::unique_ptr<game::TextWrite> writer_;
    std::map<std::pair<std::string, int>, bool, std::less<>> measured_;  // a text is typed out once
};

}  // namespace datacheck
