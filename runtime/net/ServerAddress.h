#pragma once
// The app server's address, a setting: --server URL, else the VANTORO_SERVER environment
// variable, else none. Every server URL is built here, so scheme, host and port always come
// from the setting. With none set, serverUrl() is empty and the HTTP clients fail such a
// request as a network error "no server set" on the next tick.
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class ServerAddress {
public:
    ServerAddress() = default; // none set

    // "scheme://host[:port][/base/path]", scheme http or https; no user, query or fragment.
    // Nothing (and the reason in *error) when the text is no such URL.
    static std::optional<ServerAddress> parse(std::string_view url, std::string* error = nullptr);
    // The command-line value wins over the environment's; an empty value is no setting. An
    // invalid setting is logged as an error and counts as none.
    static ServerAddress fromSetting(std::string_view commandLine, const char* environment);
    // fromSetting with the process's VANTORO_SERVER.
    static ServerAddress fromSetting(std::string_view commandLine);

    bool isSet() const { return !host_.empty(); }
    const std::string& scheme() const { return scheme_; }
    const std::string& host() const { return host_; } // IPv6 hosts keep their brackets
    int port() const { return port_; }                // 0: the scheme's default
    const std::string& basePath() const { return basePath_; } // "" or "/a/b", no trailing slash

    // scheme://host[:port]
    std::string origin() const;
    // origin + base path + "/" + path (one leading "/" of path dropped) + "?" + query when
    // the query is not empty. The path is taken as given (callers encode it). Empty when no
    // server is set.
    std::string serverUrl(std::string_view path, std::string_view query = {}) const;

private:
    std::string scheme_;
    std::string host_;
    int port_ = 0;
    std::string basePath_;
};

} // namespace rt
