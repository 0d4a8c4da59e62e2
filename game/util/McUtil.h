#pragma once
// Input switches that ignore a missing object and can leave the children as they are, and
// clip-tree helpers.
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {
class Clip;
class Container;
class Node;
} // namespace rt

namespace game {

class McUtil {
public:
    static constexpr std::string_view VERSION = "1.1.0";

    // The stage position of the object's origin.
    static rt::Vec2 globalPoint(const rt::Node& object);

    // Own-input flag on (off); with withChildren the children-input flag too, else that flag
    // stays as it was. A missing object is ignored.
    static void enableTap(const std::shared_ptr<rt::Node>& object, bool withChildren = true);
    static void disableTap(const std::shared_ptr<rt::Node>& object, bool withChildren = true);
    static void enableTapAll(const std::vector<std::shared_ptr<rt::Node>>& list, bool withChildren = true);
    static void disableTapAll(const std::vector<std::shared_ptr<rt::Node>>& list, bool withChildren = true);

    // Every timeline in the subtree, plain containers included.
    static void playAllMovieClips(rt::Node& container);
    static void stopAllMovieClips(rt::Node& container);
    // Stops the clip and, walking clips only (clips inside plain containers keep running),
    // every clip below it; the direct child clips go to frame 1 first when gotoFirstFrame.
    static void stopAllMovieClipsWithChildren(const std::shared_ptr<rt::Clip>& clip, bool gotoFirstFrame = false);
    // Stops the clip's clips, hides it and detaches all its children.
    static void removeChildDontRevive(const std::shared_ptr<rt::Clip>& clip);
};

} // namespace game
