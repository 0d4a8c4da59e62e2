/*
 * Appends each encoded piece to one string, in a single pass.
 */
#include "runtime/net/FormEncoding.h"

#include "runtime/system/UrlEncoding.h"

namespace rt {

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::size_t plain = 0;
    for (const auto& [name, value] : fields) plain += name.size() + value.size() + 2;
    std::string out;
    out.reserve(plain + plain / 8);
    for (const auto& [name, value] : fields) {
        // Even a pair of empty strings leaves "=" in out, so the next pair still gets its
        // separator.
        if (!out.empty()) out.push_back('&');
        appendUrlEncoded(out, name);
        out.push_back('=');
        appendUrlEncoded(out, value);
    }
    return out;
}

} // namespace rt
