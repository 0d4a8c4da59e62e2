// Rows of a save database from anywhere: the first line of the input is the type code, the
// rest the stored text. Decoding never crashes, and what decodes is a fixed point of the codec
// once encoded: encoding it again gives the same code and text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/data/StoreCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string_view code = cut == std::string_view::npos ? input : input.substr(0, cut);
    const std::string_view text = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    auto value = game::StoreCodec::decode(code, text);
    if (!value) {
        if (game::StoreCodec::isKnownCode(code)) std::abort();
        return 0;
    }
    const game::EncodedValue first = game::StoreCodec::encode(*value);
    auto again = game::StoreCodec::decode(first.code, first.text);
    if (!again) std::abort();
    const game::EncodedValue second = game::StoreCodec::encode(*again);
    if (second.code != first.code || second.text != first.text) std::abort();
    return 0;
}
