/*
 * Turns the comma-separated level text of a status report into a MaxEvent: levelItems() cuts the
 * text into items, and fromLevel() looks for the known keys in each item. Text without a known key
 * raises no error and leaves the fields empty. The banner positions are defined at the end.
 */
#include "game/ads/MaxEvent.h"

#include <array>
#include <utility>
#include <vector>

namespace game {
namespace {

// Six fixed ASCII characters, whatever the locale; std::isspace would be undefined for a negative
// char, such as a UTF-8 byte where char is signed.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// "a , ,b" squeezes to "a,,b" and gives the items "a" and "b"; empty text gives no items.
std::vector<std::string> levelItems(std::string_view level) {
    // Blanks that touch a comma belong to the separator.
    std::string squeezed;
    squeezed.reserve(level.size());
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (level[i] != ',') {
            squeezed += level[i];
            continue;
        }
        while (!squeezed.empty() && isBlank(squeezed.back())) squeezed.pop_back();
        squeezed += ',';
        while (i + 1 < level.size() && isBlank(level[i + 1])) ++i;
    }
    std::string_view text = squeezed;
    if (!text.empty() && text.front() == ',') text.remove_prefix(1);
    if (!text.empty() && text.back() == ',') text.remove_suffix(1);
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        // Copies the piece, because text only views the local squeezed; an empty piece between two
        // commas is dropped.
        if (end > start) items.emplace_back(text.substr(start, end - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return items;
}

} // namespace

MaxEvent MaxEvent::fromLevel(std::string type, std::string_view level) {
    MaxEvent event;
    event.type = std::move(type);
    const std::array<std::pair<std::string_view, std::string*>, 7> keys{{
        {"AdUnitID:", &event.adUnitID},
        {"AdNetworkName:", &event.adNetworkName},
        {"Placement:", &event.placement},
        {"CreativeId:", &event.creativeId},
        {"DspName:", &event.dspName},
        {"ErrorCode:", &event.errorCode},
        {"ErrorMessage:", &event.errorMessage},
    }};
    for (const std::string& item : levelItems(level)) {
        for (const auto& [key, field] : keys) {
            // Blanks behind the key stay in the value: "Placement: home" sets placement to "
            // home".
            const std::size_t at = item.find(key);
            if (at == std::string::npos) continue;
            *field = item.substr(0, at) + item.substr(at + key.size());
        }
    }
    return event;
}

// The constexpr constructor and literal texts make these constants ready before any dynamic
// initialisation, so other static objects may use them.
const MaxAdViewPosition MaxAdViewPosition::TOP_LEFT{"top_left"};
const MaxAdViewPosition MaxAdViewPosition::TOP_CENTER{"top_center"};
const MaxAdViewPosition MaxAdViewPosition::TOP_RIGHT{"top_right"};
const MaxAdViewPosition MaxAdViewPosition::CENTER_LEFT{"center_left"};
const MaxAdViewPosition MaxAdViewPosition::CENTERED{"centered"};
const MaxAdViewPosition MaxAdViewPosition::CENTER_RIGHT{"center_right"};
const MaxAdViewPosition MaxAdViewPosition::BOTTOM_LEFT{"bottom_left"};
const MaxAdViewPosition MaxAdViewPosition::BOTTOM_CENTER{"bottom_center"};
const MaxAdViewPosition MaxAdViewPosition::BOTTOM_RIGHT{"bottom_right"};

} // namespace game
