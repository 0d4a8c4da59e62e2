// Server replies in form encoding: decoding never crashes, and what decodes survives a round
// trip through encode() unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/system/UrlVariables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto vars = rt::UrlVariables::decode(text);
    if (!vars) return 0;
    const auto again = rt::UrlVariables::decode(vars->encode());
    if (!again || again->pairs() != vars->pairs()) std::abort();
    return 0;
}
