#pragma once
// What the desktop ad placeholders share in their drawing.
#include <cstdint>
#include <memory>
#include <string_view>

namespace rt {
class TextField;
}

namespace game::max_stub {

constexpr std::uint32_t LIGHT_GREY = 0xDDDDDD;
constexpr std::uint32_t DARK_GREY = 0x555555;
constexpr std::uint32_t MID_GREY = 0x888888;

// A one-line text sized to its content, in the placeholders' font.
std::shared_ptr<rt::TextField> label(std::string_view text, double size, std::uint32_t colour);
// Moves a label so that its centre is at x.
void centreAt(rt::TextField& field, double x);

} // namespace game::max_stub
