#pragma once
// Stand-in until the button manager lands: start-up only makes one.

namespace game {

class ButtonManager {
public:
    ButtonManager() = default;
};

} // namespace game
