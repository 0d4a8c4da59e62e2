#pragma once
// Binary runs that read the store back through the savetransfer tool and look at the periodic
// screenshots: the tool's printed lists as entries, and pixels by channel.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/backend/RunLoop.h"
#include "runtime/display/Picture.h"
#include "tests/integration/runs/BinaryRunFixture.h"

namespace game::test {

class StoredRunFixture : public BinaryRunFixture {
protected:
    // A stored list as the tool takes it: entry 0 empty, then `n` entries of `value` but those set.
    static std::string list(int n, int value, std::map<int, int> set = {}) {
        std::string out = "[\"\"";
        for (int i = 1; i <= n; ++i) out += ",\"" + std::to_string(set.count(i) ? set[i] : value) + "\"";
        return out + "]";
    }
    // The stored list's entries, unescaped (the tool prints them as quoted JSON strings).
    std::vector<std::string> entries(const std::string& key) const {
        const std::string text = get(key);
        std::vector<std::string> items;
        std::size_t at = text.find('[');
        while (at != std::string::npos && (at = text.find('"', at)) != std::string::npos) {
            std::string item;
            std::size_t i = at + 1;
            for (; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) {
                    const char c = text[++i];
                    item += c == 't' ? '\t' : c == 'n' ? '\n' : c;
                } else {
                    item += text[i];
                }
            }
            items.push_back(item);
            at = i + 1;
        }
        return items;
    }
    // The stored list's entry `i` as a number; -1 when missing or empty.
    int entry(const std::string& key, std::size_t i) const {
        const auto items = entries(key);
        return i < items.size() && !items[i].empty() ? std::stoi(items[i]) : -1;
    }
    int scalar(const std::string& key) const {
        const std::string text = get(key);
        return text.size() >= 3 && text.front() == '"' ? std::stoi(text.substr(1, text.size() - 2)) : -1;
    }

    static std::string frameName(int tick) { return rt::RunLoop::frameFileName(static_cast<std::uint64_t>(tick)); }
    // The periodic screenshot of `tick` in the run labelled `label`.
    std::shared_ptr<rt::Picture> frame(const std::string& label, int tick) const {
        return rt::Picture::loadPng((shots / label / frameName(tick)).string());
    }
    static int red(std::uint32_t p) { return (p >> 16) & 0xFF; }
    static int green(std::uint32_t p) { return (p >> 8) & 0xFF; }
    static int blue(std::uint32_t p) { return p & 0xFF; }
};

} // namespace game::test
