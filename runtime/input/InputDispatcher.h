#pragma once
// Pointer and keyboard input into the display tree. Mouse and touch are one pointer.
#include <memory>
#include <string>

#include "runtime/display/Event.h"
#include "runtime/display/Geometry.h"

namespace rt {

class Node;
class Stage;

class InputDispatcher {
public:
    explicit InputDispatcher(Stage& stage);

    // Stage coordinates (the backend maps window pixels to the stage).
    void pointerDown(Vec2 stagePos);
    void pointerUp(Vec2 stagePos);
    void pointerMove(Vec2 stagePos);
    // The pointer left the stage (window).
    void pointerLeave();
    // Keyboard for the node that has the focus.
    void textInput(const std::string& utf8);
    void keyDown(Key key);

    // The topmost target under a stage point, by the hit rules, or none.
    std::shared_ptr<Node> targetAt(Vec2 stagePos) const;

private:
    Stage& stage_;
    std::weak_ptr<Node> over_;
    std::weak_ptr<Node> pressed_;
};

} // namespace rt
