#include "runtime/net/FormEncoding.h"

#include "runtime/system/UrlEncoding.h"

namespace rt {

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out.push_back('&');
        out += urlEncode(name);
        out.push_back('=');
        out += urlEncode(value);
    }
    return out;
}

} // namespace rt
