#include "runtime/net/HttpClient.h"

namespace rt {

RequestId HttpClient::send(HttpRequest request, Callback onDone) { return start(std::move(request), std::move(onDone)); }

RequestId HttpClient::send(HttpRequest request, std::weak_ptr<const void> owner, Callback onDone) {
    return start(std::move(request), [owner = std::move(owner), fn = std::move(onDone)](const HttpResult& result) {
        // Keep the owner alive through the call; skip it once the owner is gone.
        if (const auto keep = owner.lock()) {
            if (fn) fn(result);
        }
    });
}

} // namespace rt
