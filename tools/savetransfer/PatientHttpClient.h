#pragma once
// An HTTP client that gives every request at least a given time to be answered. The game's
// requests give up after a few seconds, as a player's device should; the tests that run this
// tool expect answers, never time-outs (those are tested on the scripted fake client and the
// virtual clock), so that a loaded machine slows them and never fails them.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "runtime/net/HttpClient.h"

namespace savetransfer {

class PatientHttpClient : public rt::HttpClient {
public:
    PatientHttpClient(std::shared_ptr<rt::HttpClient> inner, int timeoutMs)
        : inner_(std::move(inner)), timeoutMs_(timeoutMs) {}

    bool cancel(rt::RequestId id) override { return inner_->cancel(id); }
    std::size_t inFlight() const override { return inner_->inFlight(); }

protected:
    rt::RequestId start(rt::HttpRequest request, Callback onDone) override {
        request.timeoutMs = std::max(request.effectiveTimeoutMs(), timeoutMs_);
        return inner_->send(std::move(request), std::move(onDone));
    }

private:
    std::shared_ptr<rt::HttpClient> inner_;
    int timeoutMs_;
};

} // namespace savetransfer
