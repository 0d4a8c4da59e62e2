// Object files from anywhere: decoding never crashes and allocates no more than the input
// allows, and what decodes is a fixed point: encoding it gives a record that decodes to the
// same value and encodes to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/data/MyFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const game::MyFile::Decoded first = game::MyFile::decode(input);
    if (!first.value) {
        if (first.error.empty()) std::abort();
        return 0;
    }
    if (first.used > size) std::abort();
    const auto bytes = game::MyFile::encode(*first.value);
    if (!bytes) std::abort();
    const game::MyFile::Decoded again = game::MyFile::decode(*bytes);
    if (!again.value || !(*again.value == *first.value) || again.used != bytes->size()) std::abort();
    const auto twice = game::MyFile::encode(*again.value);
    if (!twice || *twice != *bytes) std::abort();
    return 0;
}
