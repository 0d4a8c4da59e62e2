#include "runtime/net/HttpCompletions.h"

#include <utility>

namespace rt {

HttpCompletions::HttpCompletions(Ticker& ticker) : ticker_(ticker), state_(std::make_shared<State>()) {}

RequestId HttpCompletions::add(HttpClient::Callback onDone) {
    const RequestId id = nextId_++;
    state_->entries.emplace(id, Entry{std::move(onDone), ticker_.tickCount(), std::nullopt});
    return id;
}

void HttpCompletions::finish(RequestId id, HttpResult result) {
    const auto it = state_->entries.find(id);
    if (it == state_->entries.end() || it->second.outcome) return;
    it->second.outcome = std::move(result);
    finished_.push_back(id);
}

bool HttpCompletions::cancel(RequestId id) { return state_->entries.erase(id) > 0; }

bool HttpCompletions::live(RequestId id) const { return state_->entries.count(id) > 0; }

std::size_t HttpCompletions::liveCount() const { return state_->entries.size(); }

void HttpCompletions::pump() {
    // tickCount() is the current tick here; a send during it (or before it began, between
    // ticks, with the previous count) is held back until a later tick.
    const std::uint64_t now = ticker_.tickCount();
    std::deque<RequestId> waiting;
    for (const RequestId id : finished_) {
        const auto it = state_->entries.find(id);
        if (it == state_->entries.end()) continue; // cancelled
        if (it->second.sendTick >= now) {
            waiting.push_back(id);
            continue;
        }
        ticker_.tasks().post([weak = std::weak_ptr<State>(state_), id] {
            const auto state = weak.lock();
            if (!state) return;
            const auto entry = state->entries.find(id);
            if (entry == state->entries.end()) return; // cancelled after posting
            // Out of the table before the call: the callback may send, cancel or drop the client.
            auto onDone = std::move(entry->second.onDone);
            const HttpResult result = std::move(*entry->second.outcome);
            state->entries.erase(entry);
            if (onDone) onDone(result);
        });
    }
    finished_.swap(waiting);
}

} // namespace rt
