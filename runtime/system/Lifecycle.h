#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace rt {

// Application life-cycle events. The window backend sends them (focus loss and minimise are
// Deactivate, restore is Activate, close is Exit), the headless input script sends them, and
// game code may send them too: every sender goes through send(), so listeners cannot tell
// the senders apart.
class Lifecycle {
public:
    enum class Event { Activate, Deactivate, Exit };
    using Listener = std::function<void(Event)>;

    std::uint64_t addListener(Listener listener);
    void removeListener(std::uint64_t id);
    void send(Event event);
    bool active() const { return active_; }

private:
    struct Entry {
        std::uint64_t id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    std::uint64_t nextId_ = 1;
    bool active_ = true;
};

} // namespace rt
