#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Geometry.h"

namespace rt {

class Node;

enum class EventType {
    PointerDown,
    PointerUp,
    PointerMove,
    PointerOver,
    PointerOut,
    Click, // press and release on the same target
    StagePointerLeave,
    FocusIn,   // an input text field took the keyboard (the phone's keyboard opened)
    FocusOut,  // ... and gave it back
    TextChange, // an input text field's text changed by typing or paste
    TextInput,  // typed text (IME included) for the node that has the keyboard
    KeyDown     // an editing key for the node that has the keyboard
};

enum class Key { None, Backspace, Delete, Left, Right, Home, End, Enter, Escape, Paste, Copy };

struct Event {
    EventType type = EventType::PointerDown;
    std::shared_ptr<Node> target;
    Node* currentTarget = nullptr; // the node whose listeners run now
    Vec2 stagePos;                 // pointer position in stage coordinates
    std::shared_ptr<Node> relatedTarget;
    std::string text; // TextInput
    Key key = Key::None; // KeyDown
    bool bubbles = true;
    bool propagationStopped = false;

    void stopPropagation() { propagationStopped = true; }
    // The pointer position in the current target's space.
    Vec2 local() const;
};

using EventHandler = std::function<void(Event&)>;

} // namespace rt
