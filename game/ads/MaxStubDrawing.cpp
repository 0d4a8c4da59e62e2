/*
 * Builds the text fields of the ad placeholders and centres them. A label has its final size as
 * soon as it is returned, so callers can place it straight away.
 */
#include "game/ads/MaxStubDrawing.h"

#include <string>

#include "runtime/Runtime.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Platform.h"

namespace game::max_stub {

std::shared_ptr<rt::TextField> label(std::string_view text, double size, std::uint32_t colour) {
    // Without a platform service a default-constructed Platform decides the font, so labels can
    // still be made.
    const rt::Platform fallback;
    const rt::Platform* platform = rt::Runtime::current().findService<rt::Platform>();
    if (!platform) platform = &fallback;
    rt::TextStyle style;
    style.font = platform->manufacturer.find("Windows") != std::string::npos ? "游ゴシック" : "游ゴシック体";
    style.size = size;
    style.color = colour;
    auto field = rt::make<rt::TextField>();
    field->setDefaultStyle(style);
    field->selectable = false;
    field->setInputEnabled(false);
    field->setAutoSize(rt::TextAutoSize::Left);
    field->setText(text);
    return field;
}

// The position is worked out once from the current width: a field 120 wide centred at 300 gets x =
// 240. It must be called again after the text changes.
void centreAt(rt::TextField& field, double x) { field.setX(x - field.width() / 2); }

} // namespace game::max_stub
