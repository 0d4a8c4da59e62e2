#pragma once
// The outcome of one request. Any HTTP response is a Response, whatever its status (a 404 is
// an answer, callers decide what it means); everything else is a failure of one kind.
#include <string>

namespace rt {

enum class HttpResultKind {
    Response,  // status and body are the server's
    Network,   // no answer: refused, reset, cut short, no server set, bad URL or header
    Security,  // TLS or certificate failure, or a URL the client will not use (plain http off loopback)
    Timeout,   // the request's time-out passed first
    Cancelled, // only the scripted fake produces it on cue; cancel() drops the callback instead
    TooLarge,  // the reply passed kMaxReplyBytes and was cut off
};

const char* kindName(HttpResultKind kind);

struct HttpResult {
    // Replies are never buffered beyond this.
    static constexpr std::size_t kMaxReplyBytes = 16u * 1024u * 1024u;

    HttpResultKind kind = HttpResultKind::Network;
    int status = 0;    // the HTTP status of a Response, else 0
    std::string body;  // the reply body of a Response, else empty
    std::string error; // what went wrong, for logs; empty for a Response

    bool isResponse() const { return kind == HttpResultKind::Response; }

    static HttpResult response(int status, std::string body);
    static HttpResult failure(HttpResultKind kind, std::string error);
};

} // namespace rt
