#pragma once
// What the clients refuse to send, before any byte goes out: no URL (no server set), a URL
// that does not parse, a scheme other than http/https, plain http off the loopback host,
// header names or values that could split the request.
#include <optional>
#include <string_view>

#include "runtime/net/HttpRequest.h"
#include "runtime/net/HttpResult.h"

namespace rt {

// The failure to report for a request that must not go out; nothing when it may.
std::optional<HttpResult> refuseRequest(const HttpRequest& request);

// localhost, 127.0.0.0/8 in dotted-quad form, ::1 (bracketed or not).
bool isLoopbackHost(std::string_view host);

} // namespace rt
