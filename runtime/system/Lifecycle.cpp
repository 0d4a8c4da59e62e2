/*
 * Keeps the listener list and passes each event to it in the order of registration, on the
 * caller's thread.
 */
#include "runtime/system/Lifecycle.h"

#include <algorithm>

namespace rt {

std::uint64_t Lifecycle::addListener(Listener listener) {
    const std::uint64_t id = nextId_++;
    listeners_.push_back(Entry{id, std::move(listener)});
    return id;
}

void Lifecycle::removeListener(std::uint64_t id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void Lifecycle::send(Event event) {
    if (event == Event::Activate) active_ = true;
    if (event == Event::Deactivate) active_ = false;
    const auto batch = listeners_; // listeners may add or remove listeners
    for (const auto& e : batch) {
        // Looks the id up again, so a listener removed by an earlier one is skipped; one added
        // meanwhile waits for the next event.
        if (std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& x) { return x.id == e.id; })) e.fn(event);
    }
}

} // namespace rt
