/*
 * Judges a request by its text alone: no host name is looked up. refuseRequest() stops at the
 * first broken rule, taking the headers before the URL is parsed, then scheme and host. Text that
 * cannot be used fails as Network, while a readable URL that breaks the policy fails as Security.
 */
#include "runtime/net/RequestPolicy.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "runtime/net/CurlHandles.h"

namespace rt {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool safeHeaderText(std::string_view s) {
    return std::none_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

bool validHeader(const HttpHeader& h) {
    if (h.name.empty() || !safeHeaderText(h.name) || !safeHeaderText(h.value)) return false;
    // A colon ends the name on the wire, so one inside it would shift the rest into the value.
    return std::none_of(h.name.begin(), h.name.end(), [](char c) { return c == ':' || c == ' ' || c == '\t'; });
}

} // namespace

bool isLoopbackHost(std::string_view host) {
    std::string h = lower(host);
    if (h == "localhost") return true;
    // "[::1]" becomes "::1"; the size test leaves "[]" alone.
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    if (h == "::1") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, h.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    // Comparing bytes also accepts longer spellings of the same address, such as 0:0:0:0:0:0:0:1.
    in6_addr v6{};
    if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) {
        static const in6_addr loopback = IN6ADDR_LOOPBACK_INIT;
        return std::equal(std::begin(v6.s6_addr), std::end(v6.s6_addr), std::begin(loopback.s6_addr));
    }
    return false;
}

std::optional<HttpResult> refuseRequest(const HttpRequest& request) {
    if (request.url.empty()) return HttpResult::failure(HttpResultKind::Network, "no server set");
    for (const auto& h : request.headers) {
        if (!validHeader(h)) return HttpResult::failure(HttpResultKind::Network, "invalid header name or value");
    }
    const curl::Url url{curl_url()};
    // With no flags libcurl neither guesses a missing scheme nor takes one it does not support;
    // both end here as malformed.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, request.url.c_str(), 0) != CURLUE_OK) {
        return HttpResult::failure(HttpResultKind::Network, "malformed URL");
    }
    const auto scheme = curl::urlPart(url.get(), CURLUPART_SCHEME);
    if (!scheme) return HttpResult::failure(HttpResultKind::Network, "malformed URL");
    const std::string s = lower(scheme.get());
    if (s != "http" && s != "https") return HttpResult::failure(HttpResultKind::Security, "scheme not allowed: " + s);
    const auto host = curl::urlPart(url.get(), CURLUPART_HOST);
    if (!host || !*host.get()) return HttpResult::failure(HttpResultKind::Network, "malformed URL");
    if (s == "https") return std::nullopt;
    if (!isLoopbackHost(host.get())) {
        return HttpResult::failure(HttpResultKind::Security, "plain http is refused off the loopback host");
    }
    return std::nullopt;
}

} // namespace rt
