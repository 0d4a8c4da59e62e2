/*
 * Picks the curtain's timeline when a Loading is built: the library's own if it has enough frames,
 * else a bare one made here.
 */
#include "game/shell/Loading.h"

#include <string>

#include "game/shell/Log.h"
#include "runtime/Runtime.h"
#include "runtime/display/Timeline.h"

namespace game {
namespace {

std::shared_ptr<const rt::Timeline> bareCurtain() {
    auto tl = std::make_shared<rt::Timeline>();
    tl->symbol = "Loading";
    tl->className = "Loading";
    tl->frameCount = BaseLoading::kOpenFrame;
    // The bare curtain waits hidden on frame 1, appears at kClosingFrame, and at kOpenFrame stops
    // and leaves its parent.
    tl->actions[1] = {{rt::FrameActionKind::Stop}, {rt::FrameActionKind::Hide}};
    tl->actions[BaseLoading::kClosingFrame] = {{rt::FrameActionKind::Show}};
    tl->actions[BaseLoading::kOpenFrame] = {{rt::FrameActionKind::Stop}, {rt::FrameActionKind::RemoveFromParent}};
    return tl;
}

std::shared_ptr<const rt::Timeline> curtainTimeline() {
    const rt::Runtime* runtime = rt::Runtime::currentOrNull();
    const rt::SymbolSource* source = runtime ? runtime->findService<rt::SymbolSource>() : nullptr;
    auto tl = source ? source->timelineOfClass(Loading::CLASS_NAME) : nullptr;
    // A shorter timeline has no kOpenFrame to reach, so it is refused just like a missing one.
    if (tl && tl->frameCount >= BaseLoading::kOpenFrame) return tl;
    Log::logError("Loading", "Loading() @ no curtain of " + std::to_string(BaseLoading::kOpenFrame) +
                                 " frames bound to the class Loading in the clip library; using a bare curtain");
    return bareCurtain();
}

} // namespace

// The bare curtain places no `_in`, so setup can be given null here.
Loading::Loading() : BaseLoading(curtainTimeline()) { setup(child<rt::Clip>("_in")); }

} // namespace game
