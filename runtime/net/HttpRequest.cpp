/*
 * Fills in requests as plain data; nothing is checked or sent here. A time-out is stored as given,
 * and a non-positive one becomes the default only when effectiveTimeoutMs() reads it.
 */
#include "runtime/net/HttpRequest.h"

#include "runtime/net/FormEncoding.h"

namespace rt {

HttpRequest HttpRequest::get(std::string url, int timeoutMs) {
    HttpRequest r;
    r.url = std::move(url);
    r.timeoutMs = timeoutMs;
    return r;
}

HttpRequest HttpRequest::formPost(std::string url, const std::vector<std::pair<std::string, std::string>>& fields,
                                  int timeoutMs) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
    r.body = formEncode(fields);
    r.timeoutMs = timeoutMs;
    return r;
}

const char* methodName(HttpMethod method) { return method == HttpMethod::Post ? "POST" : "GET"; }

} // namespace rt
