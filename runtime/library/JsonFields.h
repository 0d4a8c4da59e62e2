#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/library/Problems.h"

// Typed reads of library fields. Each read reports a wrong type or range to Problems under the
// field's path and yields nothing, so a caller keeps its default and carries on.
namespace rt::libjson {

using nlohmann::json;

std::string member(const std::string& path, std::string_view name); // path.name
std::string element(const std::string& path, std::size_t index);   // path[index]
std::string keyed(const std::string& path, std::string_view key);   // path["key"]

bool isObject(const json& v, Problems& p, const std::string& field);
bool isArray(const json& v, Problems& p, const std::string& field);
// Reports every member not in `allowed`.
void onlyFields(const json& object, std::initializer_list<std::string_view> allowed, Problems& p,
                const std::string& path);

std::optional<double> number(const json& v, Problems& p, const std::string& field);
std::optional<int> integer(const json& v, int lo, int hi, Problems& p, const std::string& field);
// A frame number of a timeline with `frameCount` frames.
std::optional<int> frame(const json& v, int frameCount, Problems& p, const std::string& field);
// A frame number given as text (a key of "actions").
std::optional<int> frameKey(std::string_view key, int frameCount, Problems& p, const std::string& field);
std::optional<bool> boolean(const json& v, Problems& p, const std::string& field);
std::optional<std::string> string(const json& v, Problems& p, const std::string& field);
// "#RRGGBB" -> 0xRRGGBB.
std::optional<std::uint32_t> colour(const json& v, Problems& p, const std::string& field);
// An array of finite numbers whose length is one of `sizes` (any length when empty).
std::optional<std::vector<double>> numbers(const json& v, std::initializer_list<std::size_t> sizes, Problems& p,
                                           const std::string& field);
// [first, last] inside 1..frameCount.
std::optional<std::pair<int, int>> frameRange(const json& v, int frameCount, Problems& p, const std::string& field);

} // namespace rt::libjson
