#pragma once
// A scene that does nothing at any step of its life: a place for the pointer to be released on.
#include "game/shell/IFScene.h"
#include "runtime/display/Clip.h"

namespace game::test {

class SceneClip : public rt::Clip, public IFScene {
public:
    void _start() override {}
    void _remove() override {}
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
};

} // namespace game::test
