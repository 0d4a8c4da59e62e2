/*
 * Packs three colour parts into one number, red highest, so 255, 128, 0 gives 0xFF8000; packing
 * does not mask, so each part must be 0 to 255.
 */
#include "game/util/Color.h"

#include "game/util/Str.h"

namespace game {

std::uint32_t Color::RGBToHex(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r << 16 | g << 8 | b; }

Color::RGB Color::HexToRGB(std::uint32_t hex) { return {hex >> 16 & 0xFF, hex >> 8 & 0xFF, hex & 0xFF}; }

std::uint32_t Color::CodeToHex(std::string_view code) { return Str::colorToUint(code); }

std::string Color::HexToCode(std::uint32_t hex) { return Str::uintToColor(hex); }

} // namespace game
