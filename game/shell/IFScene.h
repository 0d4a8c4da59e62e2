#pragma once

namespace game {

// What the scene controller calls on a scene, and when:
//   _start   once, when the scene becomes current after a replace or a push (curtain opening)
//   _remove  when a change ends the scene for good (it stays visible behind the closing curtain)
//   _delete  at the swap, for every scene that ends for good; then it leaves the root
//   _taiki   when a push sends the scene down to wait
//   _fukki   instead of _start, when a waiting scene becomes current again
//   _chudan  on suspend, if the scene has started
//   _active  on resume, if it is still the scene that was suspended
// A scene hooks its own per-frame step in _start and _fukki and unhooks it in _remove and _taiki;
// the controller never steps it.
class IFScene {
public:
    virtual ~IFScene() = default;
    virtual void _start() = 0;
    virtual void _remove() = 0;
    virtual void _delete() = 0;
    virtual void _taiki() = 0;
    virtual void _fukki() = 0;
    virtual void _chudan() = 0;
    virtual void _active() = 0;
};

} // namespace game
