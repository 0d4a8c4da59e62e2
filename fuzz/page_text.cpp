// Pages fetched by the desktop web view: reading never crashes, the title comes out trimmed with
// single blanks, and a link is always one the browser may be handed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/ads/PageText.h"
#include "runtime/system/UrlOpener.h"

namespace {
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const game::PageText page = game::readPage(html);
    const std::string& t = page.title;
    if (!t.empty() && (blank(t.front()) || blank(t.back()))) std::abort();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (blank(t[i]) && (t[i] != ' ' || (i + 1 < t.size() && blank(t[i + 1])))) std::abort();
    }
    if (!page.link.empty() && !rt::UrlOpener::isWebUrl(page.link)) std::abort();
    (void)game::decodeEntities(html);
    return 0;
}
