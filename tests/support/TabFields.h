#pragma once
// The fields of a tab-separated line, empty ones included.
#include <string>
#include <vector>

namespace game::test {

inline std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = line.find('\t', from)) != std::string::npos; from = at + 1)
        out.push_back(line.substr(from, at - from));
    out.push_back(line.substr(from));
    return out;
}

} // namespace game::test
