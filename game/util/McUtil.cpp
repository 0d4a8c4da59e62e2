/*
 * Switches input on display objects and stops or detaches clip trees, holding no state of its own.
 * The tap functions all end in switchTap(), so null entries in a list are skipped as well.
 */
#include "game/util/McUtil.h"

#include "game/util/Tutility.h"
#include "runtime/display/Clip.h"

namespace game {
namespace {

void switchTap(const std::shared_ptr<rt::Node>& object, bool on, bool withChildren) {
    if (!object) return;
    object->setInputEnabled(on);
    if (!withChildren) return;
    // Only containers have a children flag; for other nodes withChildren makes no difference.
    if (auto* c = dynamic_cast<rt::Container*>(object.get())) c->setChildrenInputEnabled(on);
}

} // namespace

rt::Vec2 McUtil::globalPoint(const rt::Node& object) { return object.localToGlobal({0, 0}); }

void McUtil::enableTap(const std::shared_ptr<rt::Node>& object, bool withChildren) {
    switchTap(object, true, withChildren);
}

void McUtil::disableTap(const std::shared_ptr<rt::Node>& object, bool withChildren) {
    switchTap(object, false, withChildren);
}

void McUtil::enableTapAll(const std::vector<std::shared_ptr<rt::Node>>& list, bool withChildren) {
    for (const auto& o : list) enableTap(o, withChildren);
}

void McUtil::disableTapAll(const std::vector<std::shared_ptr<rt::Node>>& list, bool withChildren) {
    for (const auto& o : list) disableTap(o, withChildren);
}

void McUtil::playAllMovieClips(rt::Node& container) { Tutility::_playAllMovieClips(container); }

void McUtil::stopAllMovieClips(rt::Node& container) { Tutility::_stopAllMovieClips(container); }

// Works in two passes: the direct child clips are stopped first, then each is walked in turn. The
// recursion passes false, so deeper clips stop on the frame they are on, and the given clip keeps
// its own frame too.
void McUtil::stopAllMovieClipsWithChildren(const std::shared_ptr<rt::Clip>& clip, bool gotoFirstFrame) {
    if (!clip) return;
    clip->stop();
    // A copy: a frame script run by stopAt(1) may change the children.
    std::vector<std::shared_ptr<rt::Clip>> clips;
    for (const auto& child : clip->children()) {
        if (auto c = std::dynamic_pointer_cast<rt::Clip>(child)) clips.push_back(std::move(c));
    }
    for (const auto& c : clips) {
        if (gotoFirstFrame) c->stopAt(1);
        else c->stop();
    }
    for (const auto& c : clips) stopAllMovieClipsWithChildren(c, false);
}

void McUtil::removeChildDontRevive(const std::shared_ptr<rt::Clip>& clip) {
    if (!clip) return;
    // Must come before removeChildren(): the walk finds the clips through the child list, and once
    // detached they would be missed and keep their playing state.
    stopAllMovieClipsWithChildren(clip);
    clip->setVisible(false);
    clip->removeChildren();
}

} // namespace game
