/*
 * Converts between raw bytes and Base64 text in the alphabet with + and /. The encoder always pads
 * to a multiple of four characters, while the decoder accepts padded or unpadded text and returns
 * nullopt for malformed input. The decoding table is built from the encoding alphabet at compile
 * time, so the two directions cannot disagree.
 */
#include "runtime/system/Base64.h"

#include <array>
#include <cstdint>

namespace rt {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> makeReverse() {
    std::array<std::int8_t, 256> table{};
    // -1 marks a character outside the alphabet, which includes '=' and white space.
    for (auto& v : table) v = -1;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto kReverse = makeReverse();

} // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Going through unsigned char stops bytes from 0x80 up from being sign-extended over their
    // neighbours.
    const auto at = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes make four 6-bit indices: "Man" gives 19, 22, 5 and 46, which is "TWFu".
        const std::uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // Eight bits fill two characters, the second ending in four zero bits: "M" becomes "TQ==".
        const std::uint32_t v = at(i) << 16;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t v = at(i) << 16 | at(i + 1) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    // Strip a complete padding; what is left must be data characters only.
    std::size_t pad = 0;
    while (pad < text.size() && pad < 2 && text[text.size() - 1 - pad] == '=') ++pad;
    // Padding may be left out but not be partial: "TQ==" and "TQ" both decode to "M", while "TQ="
    // is refused.
    if (pad > 0 && text.size() % 4 != 0) return std::nullopt;
    const std::string_view data = text.substr(0, text.size() - pad);
    const std::size_t tail = data.size() % 4;
    // A single leftover character carries six bits, too few for a byte.
    if (tail == 1) return std::nullopt;
    if (pad > 0 && tail + pad != 4) return std::nullopt;

    std::string out;
    out.reserve(data.size() / 4 * 3 + 2);
    std::uint32_t acc = 0;
    int bits = 0;
    for (const char c : data) {
        const int v = kReverse[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        // At most 12 bits are pending at a time, so the 24-bit mask drops only bits already
        // written out.
        acc = (acc << 6 | static_cast<std::uint32_t>(v)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>(acc >> bits & 0xFF);
        }
    }
    // The unused low bits must be zero, as the encoder leaves them: "TR==" would also give "M" but
    // is refused.
    if ((acc & ((1u << bits) - 1)) != 0) return std::nullopt; // non-canonical tail bits
    return out;
}

} // namespace rt
