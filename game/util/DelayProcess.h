#pragma once
// One callback waiting a number of frame steps, optionally a link of a chain. A link holds its
// predecessor, so the last link of a chain keeps the whole chain alive; the predecessor only
// watches its successor. A link without predecessor is a head and counts down.
#include <cstdint>
#include <functional>
#include <memory>

namespace game {

class Delay;

class DelayProcess : public std::enable_shared_from_this<DelayProcess> {
    struct Key {};

public:
    using Callback = std::function<void()>;

    // A wait of 0 becomes 1. The id is drawn from the runtime's random source, never 0.
    static std::shared_ptr<DelayProcess> create(std::uint32_t waitFrame, Callback func);
    DelayProcess(Key, std::uint32_t waitFrame, Callback func);
    DelayProcess(const DelayProcess&) = delete;
    DelayProcess& operator=(const DelayProcess&) = delete;

    // Makes a process that runs after this one, links it behind this one and returns it, so
    // head->chain(a, f)->chain(b, g) returns the last link.
    std::shared_ptr<DelayProcess> chain(std::uint32_t waitingFrame, Callback func);

    std::uint32_t id() const { return id_; }
    std::uint32_t wait() const { return wait_; }
    bool hasFunc() const { return static_cast<bool>(func_); }
    const std::shared_ptr<DelayProcess>& prev() const { return prev_; }
    std::shared_ptr<DelayProcess> next() const { return next_.lock(); }
    bool isHead() const { return !prev_; }

private:
    friend class Delay;
    // Cuts the link behind this process: the successor becomes a head.
    void releaseNext();
    static std::uint32_t drawId();

    std::uint32_t id_;
    std::uint32_t wait_;
    Callback func_;
    std::shared_ptr<DelayProcess> prev_;
    std::weak_ptr<DelayProcess> next_;
    // Ran or removed: leaves the list at the end of the current walk.
    bool done_ = false;
};

} // namespace game
