#pragma once
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/display/Graphics.h"

namespace rt {

class Node;
class Picture;

// Where a child stands from one keyframe on.
struct ChildKey {
    int frame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    int childFrame = 0;     // > 0: a clip child rests on this frame from this key on
    bool tween = false;     // move linearly towards the next key
};

// One editor-placed child and the frames it lives on.
struct ChildTrack {
    std::string instanceName;
    std::string symbol;
    int firstFrame = 1;
    int lastFrame = INT_MAX;
    std::vector<ChildKey> keys; // sorted by frame; the first at firstFrame
};

enum class FrameActionKind { Stop, Play, GotoAndPlay, GotoAndStop, Hide, Show, RemoveFromParent };

struct FrameAction {
    FrameActionKind kind = FrameActionKind::Stop;
    int frame = 0;     // goto target, or
    std::string label; // goto target by label
};

// Placeholder art drawn beneath the children on a range of frames.
struct ArtLayer {
    int firstFrame = 1;
    int lastFrame = INT_MAX;
    Graphics graphics;
};

// A clip symbol's timeline: frames from 1, labels, actions, children, art.
struct Timeline {
    std::string symbol;
    std::string className;
    int frameCount = 1;
    std::map<int, std::string> labels; // frame -> label
    std::map<int, std::vector<FrameAction>> actions;
    std::vector<ChildTrack> tracks;    // bottom to top
    std::vector<ArtLayer> art;

    // 0 when there is no such label.
    int frameOfLabel(std::string_view label) const;
    const std::string* labelAt(int frame) const;
};

// What clips need of the clip library: timelines by symbol, instances by symbol (a bound C++
// class, a plain clip, a picture or a text field) and pictures by name.
class SymbolSource {
public:
    virtual ~SymbolSource() = default;
    virtual std::shared_ptr<const Timeline> timelineOf(std::string_view symbol) const = 0;
    virtual std::shared_ptr<const Timeline> timelineOfClass(std::string_view className) const = 0;
    virtual std::shared_ptr<Node> createInstance(std::string_view symbol) const = 0;
    virtual std::shared_ptr<Picture> createPicture(std::string_view name) const = 0;
};

} // namespace rt
