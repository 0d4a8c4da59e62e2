#pragma once
// What the game asks of the network: one request, as plain data.
#include <string>
#include <utility>
#include <vector>

namespace rt {

enum class HttpMethod { Get, Post };

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    // Never unbounded: a non-positive time-out means this default.
    static constexpr int kDefaultTimeoutMs = 30000;

    HttpMethod method = HttpMethod::Get;
    std::string url;                 // empty: no server set (fails as a network error)
    std::vector<HttpHeader> headers; // names and values must not hold CR or LF
    std::string body;                // sent with POST only
    int timeoutMs = kDefaultTimeoutMs; // the whole exchange, connect to last byte

    static HttpRequest get(std::string url, int timeoutMs = kDefaultTimeoutMs);
    // A POST of URL-encoded form fields (see formEncode), with its content type set.
    static HttpRequest formPost(std::string url, const std::vector<std::pair<std::string, std::string>>& fields,
                                int timeoutMs = kDefaultTimeoutMs);

    int effectiveTimeoutMs() const { return timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs; }
};

const char* methodName(HttpMethod method);

} // namespace rt
