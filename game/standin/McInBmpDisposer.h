#pragma once
// Stand-in until the display-tree disposer lands: start-up only makes one.

namespace game {

class McInBmpDisposer {
public:
    McInBmpDisposer() = default;
};

} // namespace game
