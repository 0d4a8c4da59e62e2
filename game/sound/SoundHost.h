#pragma once
// What the sound classes need of the root object, handed in so they can be made and tested
// without it: the key-value store, the frame rate and the app's suspended mark.
#include <functional>
#include <memory>

#include "game/data/BaseSharedObject.h"

namespace game {

struct SoundHost {
    // The store `so`: the category volumes and the start-up switch live in its data.
    std::shared_ptr<BaseSharedObject> so;
    // `fps` of the root; read once, when the sound manager is made. None: 24.
    std::function<int()> fps;
    // `chudanFlg` of the root is 1: the app is suspended and sound requests are dropped.
    std::function<bool()> isChudan;
};

} // namespace game
