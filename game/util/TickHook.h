#pragma once
// Runs a function at every frame tick of the current runtime for as long as the hook lives:
// the ticker holds only a weak owner, so a destroyed hook is never called again.
#include <functional>
#include <memory>

namespace game {

class TickHook {
public:
    explicit TickHook(std::function<void()> onTick);
    TickHook(const TickHook&) = delete;
    TickHook& operator=(const TickHook&) = delete;

private:
    std::shared_ptr<int> owner_;
};

} // namespace game
