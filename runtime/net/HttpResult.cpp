/*
 * Builds the two shapes of a result: response() leaves error empty, while failure() leaves status
 * at 0 and body empty.
 */
#include "runtime/net/HttpResult.h"

namespace rt {

const char* kindName(HttpResultKind kind) {
    switch (kind) {
    case HttpResultKind::Response: return "response";
    case HttpResultKind::Network: return "network error";
    case HttpResultKind::Security: return "security error";
    case HttpResultKind::Timeout: return "time-out";
    case HttpResultKind::Cancelled: return "cancelled";
    case HttpResultKind::TooLarge: return "reply too large";
    }
    // Reached only by a value outside the enum. The switch has no default case, so compilers that
    // check for it can warn about an unnamed kind.
    return "unknown";
}

HttpResult HttpResult::response(int status, std::string body) {
    HttpResult r;
    r.kind = HttpResultKind::Response;
    r.status = status;
    r.body = std::move(body);
    return r;
}

HttpResult HttpResult::failure(HttpResultKind kind, std::string error) {
    HttpResult r;
    r.kind = kind;
    r.error = std::move(error);
    return r;
}

} // namespace rt
