#pragma once
// What the tweens need of the root object, handed in so they can run and be tested without
// one: the frame rate that turns seconds into steps, and the sound front for bounce sounds.
#include <cstdint>
#include <functional>
#include <string>

namespace game {

struct AnimHost {
    // Empty: `fps` of the root, 24 while there is no root.
    std::function<std::int32_t()> fps;
    // Empty: playSE of the root's sound front; nothing while there is none.
    std::function<void(const std::string& name)> playSE;

    std::int32_t frameRate() const;
    void playSound(const std::string& name) const;
};

} // namespace game
