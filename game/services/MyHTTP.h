#pragma once
// The form-post transport of the save transfer: posts named fields to a path on the app
// server, waits at most five seconds, and hands one result map to the request's callback.
// One request at a time. Scheme, host and port come from the server setting. An answer of more
// than 64 KB is decoded on the file worker (when the runtime has one), so a transferred save
// costs the frame thread no more than a copy.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/Value.h"
#include "runtime/net/HttpClient.h"

namespace game {

class MyHTTP {
public:
    static constexpr int TIMEOUT_MS = 5000;
    static constexpr std::int32_t AS_COMPLETE = 1;
    static constexpr std::int32_t AS_TIMEOUT = 8;
    static constexpr std::int32_t AS_ERROR = 9;

    // "as_stat" (1, 8 or 9), "http_stat" ("complete", "timeout", "error") and, for an answer,
    // each of its names with its text (an "as_stat" or "http_stat" of the answer wins).
    using Result = ValueMap;
    using Callback = std::function<void(const Result&)>;
    // Ordered form fields; numbers are passed already written in decimal.
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // domain: the server setting ("https://host[:port]"); an invalid or empty one makes every
    // request end as an error.
    explicit MyHTTP(std::string domain);
    ~MyHTTP();
    MyHTTP(const MyHTTP&) = delete;
    MyHTTP& operator=(const MyHTTP&) = delete;

    // POST of the fields to url_usiro + "?xram=N&xtime=MS". False, and no callback, while a
    // request is in flight; otherwise the callback runs exactly once, on a later tick.
    bool _request(const std::string& url_usiro, const Fields& req_para, Callback call_func);
    void _request_post(const std::string& url_usiro, const Fields& req_para, Callback call_func);
    // The same as a GET: xram and xtime go into the query with the fields.
    bool _request_get(const std::string& url_usiro, const Fields& req_para, Callback call_func);

    std::string getRootURL() const;
    bool is_setuzokuchu() const { return setuzokuchu != 0; }
    void rootDir(const std::string& dir);

    const std::string domain;
    // The HTTP status of the last answer, 0 when it got none; current inside the callback.
    int lastStatus() const { return lastStatus_; }

private:
    bool start(rt::HttpRequest request, Callback call_func);
    void finish(const rt::HttpResult& result);
    // A response's decoded names (the problem, when it could not be read, goes to the log).
    void deliver(int status, Result answer, const std::string& problem);
    // Ends the request and calls its callback with the result.
    void hand(int status, const Result& out);
    std::string pathUrl(const std::string& url_usiro, const std::string& query) const;

    std::string root_dir;
    std::string url;
    int setuzokuchu = 0;
    Callback call_func_;
    std::string path_; // for logs: the path alone
    rt::RequestId requestId_ = 0;
    int lastStatus_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace game
