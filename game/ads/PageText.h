#pragma once
// What the desktop web view reads of a fetched page: its first title and its first web link.
// No script runs and nothing else of the page is interpreted.
#include <string>
#include <string_view>

namespace game {

struct PageText {
    // The first <title>'s text: entities decoded, runs of blanks made one space, trimmed;
    // "" when the page has none.
    std::string title;
    // The first <a href> whose target is an http or https URL fit to open; "" when none.
    std::string link;
};

PageText readPage(std::string_view html);

// Character references (&amp; &#38; &#x26; and the few named ones pages use in titles) as
// UTF-8; an unknown or broken reference stays as written.
std::string decodeEntities(std::string_view text);

} // namespace game
