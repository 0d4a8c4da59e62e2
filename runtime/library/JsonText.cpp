/*
 * Parses in two steps: a plain scan that measures bracket depth, then the nlohmann parse with a
 * callback that follows the open objects and lists on a stack. The stack shows when a key repeats
 * within one object and where that object sits. A repeated key is only noted during the parse and
 * becomes the error once the parse has succeeded, so a syntax error takes precedence.
 */
#include "runtime/library/JsonText.h"

#include <set>
#include <vector>

#include "runtime/library/Problems.h"

namespace rt {

namespace {

// Depth of the deepest bracket outside strings; stops counting once past the limit.
bool tooDeep(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // A backslash covers just the next character, so an escaped quote does not end the
            // string and brackets after it stay uncounted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') {
            // Depth equal to the limit passes; with a limit of 32, the 33rd open bracket fails.
            if (++depth > limit) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

// One open object or list during the parse; the last on the stack is the innermost.
struct Level {
    bool object = false;
    std::set<std::string> keys;
    std::string key;     // current key of an object
    std::size_t next = 0; // index of the next element of a list
};

std::string pathOf(const std::vector<Level>& stack) {
    std::string path;
    // The innermost level is the object holding the duplicate: its own key is not part of it.
    for (std::size_t i = 0; i + 1 < stack.size(); ++i) {
        const Level& l = stack[i];
        // `next` was already advanced when the element began, hence the minus one. In
        // {"a":[{},{"x":1,"x":2}]} the list has next 2 when x repeats, giving "/a/1".
        path += l.object ? "/" + l.key : "/" + std::to_string(l.next - 1);
    }
    return path.empty() ? "/" : path;
}

} // namespace

std::optional<nlohmann::json> JsonText::parse(std::string_view text, std::string& error) {
    using nlohmann::json;
    if (tooDeep(text, kMaxDepth)) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    std::vector<Level> stack;
    std::string duplicate;
    auto callback = [&](int, json::parse_event_t event, json& parsed) {
        auto enterValue = [&] {
            // Only lists count their values; within an object the current key marks the place.
            // This must run before a new level is pushed, while the parent is still on top.
            if (!stack.empty() && !stack.back().object) ++stack.back().next;
        };
        switch (event) {
        case json::parse_event_t::object_start:
            enterValue();
            stack.push_back(Level{true});
            break;
        case json::parse_event_t::array_start:
            enterValue();
            stack.push_back(Level{false});
            break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            if (!stack.empty()) stack.pop_back();
            break;
        case json::parse_event_t::key:
            if (!stack.empty() && parsed.is_string()) {
                Level& l = stack.back();
                l.key = parsed.get<std::string>();
                // Keys are compared within their own level, so the same key in sibling or nested
                // objects is fine. Only the first repeat is kept for the message.
                if (!l.keys.insert(l.key).second && duplicate.empty()) {
                    duplicate = "key " + inQuotes(l.key) + " appears twice in " + pathOf(stack);
                }
            }
            break;
        case json::parse_event_t::value:
            enterValue();
            break;
        }
        // Returning true keeps the value; the callback only watches and filters nothing out.
        return true;
    };
    try {
        json doc = json::parse(text.begin(), text.end(), callback);
        if (!duplicate.empty()) {
            error = duplicate;
            return std::nullopt;
        }
        return doc;
    } catch (const json::exception& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ..."
        if (const auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
            what.erase(0, close + 2);
        }
        error = what;
        return std::nullopt;
    }
}

} // namespace rt
