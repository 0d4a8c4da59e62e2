/*
 * Splits a server setting into scheme, host, port and base path, and joins them with a request's
 * path and query into full URLs. parse() gives a complete address or a reason; fromSetting() logs
 * that reason and falls back to a default ServerAddress. While isSet() is false the URL builders
 * return an empty string, which refuseRequest() reports as "no server set".
 */
#include "runtime/net/ServerAddress.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "runtime/loop/LogSink.h"
#include "runtime/net/CurlHandles.h"

namespace rt {

namespace {
std::optional<ServerAddress> fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}
} // namespace

std::optional<ServerAddress> ServerAddress::parse(std::string_view text, std::string* error) {
    if (text.empty()) return fail(error, "empty server URL");
    const curl::Url url{curl_url()};
    if (!url) return fail(error, "out of memory");
    // libcurl reads up to a terminating NUL, which a string_view need not have.
    const std::string copy(text);
    // The flag lets schemes unknown to libcurl through, so that they reach the scheme check below
    // and its clearer message.
    if (curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return fail(error, "not a URL: " + copy);
    }
    const auto scheme = curl::urlPart(url.get(), CURLUPART_SCHEME);
    const auto host = curl::urlPart(url.get(), CURLUPART_HOST);
    if (!scheme || !host || !*host.get()) return fail(error, "no host in " + copy);
    std::string s = scheme.get();
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (s != "http" && s != "https") return fail(error, "scheme must be http or https: " + copy);
    // serverUrl() appends its path as plain text, so a query or fragment kept from the setting
    // would end up in the middle of the result.
    if (curl::urlPart(url.get(), CURLUPART_USER) || curl::urlPart(url.get(), CURLUPART_PASSWORD) ||
        curl::urlPart(url.get(), CURLUPART_QUERY) || curl::urlPart(url.get(), CURLUPART_FRAGMENT)) {
        return fail(error, "a server URL takes no user, query or fragment: " + copy);
    }
    ServerAddress a;
    a.scheme_ = s;
    a.host_ = host.get();
    // Without a default-port flag libcurl reports only a port that was written out; otherwise
    // port_ keeps its initial value.
    if (const auto port = curl::urlPart(url.get(), CURLUPART_PORT)) a.port_ = std::atoi(port.get());
    if (const auto path = curl::urlPart(url.get(), CURLUPART_PATH)) {
        // Trailing slashes go because serverUrl() adds its own: "/api/" is kept as "/api", and a
        // bare "/" as nothing.
        std::string p = path.get();
        while (!p.empty() && p.back() == '/') p.pop_back();
        a.basePath_ = p;
    }
    return a;
}

ServerAddress ServerAddress::fromSetting(std::string_view commandLine, const char* environment) {
    // A command line that fails to parse does not fall back to the environment; only an empty one
    // does.
    const std::string_view text = !commandLine.empty() ? commandLine : (environment ? environment : "");
    if (text.empty()) return {};
    std::string error;
    if (auto a = parse(text, &error)) return *a;
    logError("server setting ignored: " + error);
    return {};
}

ServerAddress ServerAddress::fromSetting(std::string_view commandLine) {
    return fromSetting(commandLine, std::getenv("VANTORO_SERVER"));
}

std::string ServerAddress::origin() const {
    if (!isSet()) return {};
    std::string out = scheme_ + "://" + host_;
    if (port_ > 0) out += ":" + std::to_string(port_);
    return out;
}

std::string ServerAddress::serverUrl(std::string_view path, std::string_view query) const {
    if (!isSet()) return {};
    // Drops one leading slash, so "/login" and "login" give the same URL: base path "/api" with
    // query "v=1" ends in "/api/login?v=1". Nothing is encoded here, so path and query must arrive
    // already encoded.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string out = origin() + basePath_ + "/";
    out += path;
    if (!query.empty()) {
        out += "?";
        out += query;
    }
    return out;
}

} // namespace rt
