#pragma once
// Pointer and keyboard input into the display tree. Mouse and touch are one pointer.
//
// Target rule. Hits are searched in paint order, topmost first: a container's children from
// the last to the first, then its own drawing beneath them. Each drawing that covers the point
// is owned by an interactive node (container, clip, text field):
//   - the outermost ancestor whose children-input flag is off, if there is one (the container
//     takes the hits on everything inside it), else
//   - the nearest interactive node at or above the drawing (shapes and pictures never are
//     targets).
// If that owner's own-input flag is on, it is the target. If it is off, the drawing is
// transparent and the search goes on beneath it: a node with own-input and children-input off
// lets presses through to what lies under it (a scroll thumb over its track). When nothing is
// hit, or the point lies outside the 640 x 1120 stage, the stage is the target.
//   Hidden nodes and masks never hit. A point outside a node's mask hits nothing inside that
// node. A node with a hit area hits through the hit area in place of its own drawing (its
// children still hit); the hit area counts even when hidden, is placed by its own global
// transform when it has a parent and relative to its owner otherwise, and never hits for
// itself.
//
// Events. Down, up, move and click bubble from the target to the stage. Out and over mark
// the pointer leaving and entering a node's subtree: when the target changes, every node on
// the old target's path that is not on the new one gets Out (deepest first), then every node
// on the new path that was not on the old one gets Over. So a container does not see Out when
// the pointer moves from one of its children to another. Order on each pointer call: Out,
// Over, then the event itself (and Click after Up when down and up were on the same target,
// still on the stage). A release elsewhere sends Up to the node under the pointer and no
// Click. Leaving the window sends Out along the whole path, then StagePointerLeave on the
// stage, and cancels the press.
//
// Focus. A press on a target that accepts focus gives it the keyboard (FocusOut to the old
// focus, then FocusIn; both bubble); a press on anything else takes the keyboard away. Text
// and keys go to the focused node only, without bubbling, and nowhere when no node (still on
// the stage) has the focus. Focus changes happen before the PointerDown event.
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Event.h"
#include "runtime/display/Geometry.h"

namespace rt {

class Node;
class Stage;

class InputDispatcher {
public:
    explicit InputDispatcher(Stage& stage);

    // Stage coordinates (the backend maps window pixels to the stage). Positions that are not
    // finite are logged and dropped.
    void pointerDown(Vec2 stagePos);
    void pointerUp(Vec2 stagePos);
    void pointerMove(Vec2 stagePos);
    // The pointer left the stage (window).
    void pointerLeave();
    // Keyboard for the node that has the focus.
    void textInput(const std::string& utf8);
    void keyDown(Key key);

    // Takes the keyboard from whatever node has it (FocusOut, bubbling), as a press elsewhere
    // would: for the game's own ends of an entry (Enter, a dialog closing).
    static void releaseFocus(Stage& stage);

    // The topmost target under a stage point, by the hit rules, or none.
    std::shared_ptr<Node> targetAt(Vec2 stagePos) const;

    // The target the pointer is over now, and the one the current press landed on.
    std::shared_ptr<Node> overTarget() const { return over_.lock(); }
    std::shared_ptr<Node> pressedTarget() const { return pressed_.lock(); }

private:
    using Path = std::vector<std::shared_ptr<Node>>;

    bool acceptPosition(Vec2 stagePos, const char* what);
    // Sends Out/Over for a move of the pointer onto `target` (none: off the stage).
    void changeOver(const std::shared_ptr<Node>& target, Vec2 stagePos);
    void changeFocus(const std::shared_ptr<Node>& target, Vec2 stagePos);
    void sendToFocus(Event& event);
    // Runs listeners along `path` in order until propagation stops.
    static void deliver(Event& event, const Path& path);
    static void bubble(Event& event);

    Stage& stage_;
    std::weak_ptr<Node> over_;
    std::weak_ptr<Node> pressed_;
    std::vector<std::weak_ptr<Node>> overPath_; // over_ and its ancestors when it became over_
};

} // namespace rt
