#pragma once
// URL-encoded form bodies (application/x-www-form-urlencoded) and query values.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// "name=value&name=value" in the given order, names and values percent-encoded by urlEncode
// (runtime/system/UrlEncoding.h). A space becomes %20, never "+": every form decoder reads %20
// as a space, while a literal "+" stays unambiguous.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

} // namespace rt
