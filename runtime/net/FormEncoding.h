#pragma once
// URL-encoded form bodies (application/x-www-form-urlencoded) and query values.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// Percent-encodes every byte outside RFC 3986's unreserved set (A-Z a-z 0-9 - . _ ~), so UTF-8
// text goes out byte by byte as %XX with upper-case hex. A space becomes %20, never "+": every
// form decoder reads %20 as a space, while a literal "+" stays unambiguous.
std::string percentEncode(std::string_view text);

// "name=value&name=value" in the given order, names and values percent-encoded.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

} // namespace rt
