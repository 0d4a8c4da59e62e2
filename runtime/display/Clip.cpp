/*
 * Plays timelines: entering a frame refreshes the drawn art and the child nodes, then runs that
 * frame's scripts. A goto to another frame and the tick of a playing clip both go through
 * enterFrame(), while frame 1 of a new clip is laid out by init() and its scripts wait for
 * enterFirstFrame(). A counter raised on every goto tells a running action list that a nested goto
 * has replaced it. The scheduler keeps raw clip pointers sorted by serial, so a clip registers in
 * init() and unregisters in its destructor. A clip step walks the stage tree first, then the list,
 * and compacts the list once both passes are over.
 */
#include "runtime/display/Clip.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/loop/LogSink.h"

namespace rt {

namespace {

// One immutable instance shared by the clips that have no timeline of their own, so timeline_ is
// never null and the methods here use it unchecked.
std::shared_ptr<const Timeline> emptyTimeline() {
    static const auto empty = std::make_shared<const Timeline>();
    return empty;
}

const SymbolSource* symbols() {
    Runtime* rt = Runtime::currentOrNull();
    return rt ? rt->findService<SymbolSource>() : nullptr;
}

// Never returns null. With no runtime, no symbol service or no match it logs and hands back a
// fresh empty timeline, which still carries the requested name so that describe() can show it in
// later messages.
std::shared_ptr<const Timeline> lookup(std::string_view name, bool byClass) {
    const SymbolSource* source = symbols();
    std::shared_ptr<const Timeline> tl;
    if (source) tl = byClass ? source->timelineOfClass(name) : source->timelineOf(name);
    if (!tl) {
        logError(std::string("Clip: no library symbol ") + (byClass ? "bound to class \"" : "named \"") +
                 std::string(name) + "\"; using an empty clip");
        auto empty = std::make_shared<Timeline>();
        empty->symbol = std::string(name);
        return empty;
    }
    return tl;
}

} // namespace

Clip::Clip() : timeline_(emptyTimeline()) { init(); }
Clip::Clip(std::string_view symbol) : timeline_(lookup(symbol, false)) { init(); }
Clip::Clip(std::shared_ptr<const Timeline> timeline) : timeline_(timeline ? std::move(timeline) : emptyTimeline()) {
    init();
}
Clip::Clip(ForClass bound) : timeline_(lookup(bound.className, true)) { init(); }

// Shared tail of the constructors; timeline_ must already be set. Lays out frame 1 without running
// its scripts.
void Clip::init() {
    if (Runtime* rt = Runtime::currentOrNull()) {
        serial_ = rt->clips().add(this);
        // A clip made during the step for tick 12 starts with lastTick_ 12, so advance(12) returns
        // at once and its first turn is tick 13. Outside a step the value is 0, which is why a
        // real tick must not be numbered 0.
        lastTick_ = rt->clips().advancingTick();
    }
    // Both vectors run parallel to the timeline's lists and are indexed without checks, so they
    // are sized before the first update and keep that size.
    tracks_.resize(timeline_->tracks.size());
    artOn_.assign(timeline_->art.size(), false);
    playing_ = timeline_->frameCount > 1;
    updateArt(1);
    updateChildren(1);
}

Clip::~Clip() {
    // A serial of 0 means the clip was made with no runtime and was never registered. Otherwise
    // the scheduler's raw pointer has to be cleared before the object goes away.
    if (serial_ != 0) {
        if (Runtime* rt = Runtime::currentOrNull()) rt->clips().remove(*this);
    }
}

std::string Clip::describe() const {
    std::string d = "clip";
    if (!name().empty()) d += " \"" + name() + "\"";
    if (!timeline_->symbol.empty()) d += " of symbol \"" + timeline_->symbol + "\"";
    return d;
}

std::string_view Clip::frameLabel() const {
    const std::string* l = timeline_->labelAt(frame_);
    return l ? std::string_view(*l) : std::string_view();
}

void Clip::playFrom(std::string_view label) {
    const int f = timeline_->frameOfLabel(label);
    // Caught here because gotoFrame() would clamp the 0 of an unknown label to frame 1 and jump
    // there.
    if (f == 0) {
        logError("Clip::playFrom: unknown label \"" + std::string(label) + "\" in " + describe());
        return;
    }
    gotoFrame(f, true);
}

void Clip::stopAt(std::string_view label) {
    const int f = timeline_->frameOfLabel(label);
    if (f == 0) {
        logError("Clip::stopAt: unknown label \"" + std::string(label) + "\" in " + describe());
        return;
    }
    gotoFrame(f, false);
}

void Clip::onFrame(int frame, std::function<void()> script) {
    // Unlike a goto, which clamps, a script for a frame outside the timeline is refused, since it
    // could never run.
    if (frame < 1 || frame > frameCount()) {
        throw std::invalid_argument("Clip::onFrame: frame " + std::to_string(frame) + " outside 1.." +
                                    std::to_string(frameCount()) + " of " + describe());
    }
    if (script) scripts_[frame] = std::move(script);
    else scripts_.erase(frame);
}

void Clip::wake() {
    // Nothing to do when already listed, never registered, or stopped or single-framed with frame
    // 1 behind it.
    if (scheduled_ || serial_ == 0 || !canAdvance()) return;
    if (Runtime* rt = Runtime::currentOrNull()) rt->clips().wake(*this);
}

// The play state is set before the frame is entered, so a Stop or Play action on the target frame
// has the last word.
void Clip::gotoFrame(int frame, bool play) {
    frame = std::clamp(frame, 1, std::max(1, frameCount()));
    playing_ = play;
    if (play) wake();
    // Before frame 1 has been entered, a goto to frame 1 is not a repeat: it falls through and
    // runs the scripts that are still pending.
    if (entered_ && frame == frame_) {
        ++gotoSerial_; // still takes over from an outer goto
        return;
    }
    entered_ = true;
    enterFrame(frame);
}

void Clip::enterFrame(int frame) {
    // weak_from_this() yields null for a clip no shared_ptr owns, where shared_from_this() would
    // throw.
    const auto keep = weak_from_this().lock(); // a script may drop our last owner
    frame_ = frame;
    // Taken before children are built and scripts run, so that a goto made by an action gives a
    // different number.
    const std::uint64_t serial = ++gotoSerial_;
    updateArt(frame);
    updateChildren(frame);
    runScripts(frame, serial);
}

// Runs only the scripts, because init() has already laid out the art and children of frame 1. The
// flag is set first, so a script that gets the clip attached again does not start them a second
// time.
void Clip::enterFirstFrame() {
    if (entered_) return;
    entered_ = true;
    const auto keep = weak_from_this().lock();
    const std::uint64_t serial = ++gotoSerial_;
    runScripts(frame_, serial);
}

void Clip::attached() { enterFirstFrame(); }

// Runs the library's actions in list order, then the code's script. `serial` is the number the
// caller drew from gotoSerial_ for this entry.
void Clip::runScripts(int frame, std::uint64_t serial) {
    if (const auto it = timeline_->actions.find(frame); it != timeline_->actions.end()) {
        for (const FrameAction& a : it->second) {
            switch (a.kind) {
            case FrameActionKind::Stop: playing_ = false; break;
            case FrameActionKind::Play: play(); break;
            case FrameActionKind::Hide: setVisible(false); break;
            case FrameActionKind::Show: setVisible(true); break;
            case FrameActionKind::RemoveFromParent: removeFromParent(); break;
            case FrameActionKind::GotoAndPlay:
            case FrameActionKind::GotoAndStop: {
                const bool play = a.kind == FrameActionKind::GotoAndPlay;
                // A label takes precedence over the frame number. An unknown label leaves
                // gotoSerial_ alone, so the following actions still run.
                if (!a.label.empty()) play ? playFrom(a.label) : stopAt(a.label);
                else gotoFrame(a.frame, play);
                break;
            }
            }
            // With serial 7, a goto action raises the counter to 8 and its own frame's scripts
            // finish inside that call; back here 8 differs from 7, and the remaining actions and
            // the code's script are dropped. Stop, Hide and the like leave the counter alone.
            if (gotoSerial_ != serial) return;
        }
    }
    if (const auto it = scripts_.find(frame); it != scripts_.end()) {
        const auto script = it->second; // the script may replace itself
        script();
    }
}

void Clip::advance(std::uint64_t tick) {
    // The tree walk and the off-stage pass can both reach a clip in one tick, as can a script that
    // moves it. Marking the tick before any work limits it to one step.
    if (lastTick_ == tick) return;
    lastTick_ = tick;
    // Entering frame 1 uses up the whole tick, so a playing clip gets to frame 2 on the next one.
    if (!entered_) {
        enterFirstFrame();
        return;
    }
    if (!playing_ || frameCount() <= 1) return;
    // Wraps around: with 10 frames, 9 goes to 10 and 10 goes to 1.
    enterFrame(frame_ < frameCount() ? frame_ + 1 : 1);
}

// Spans include both end frames. The drawing is rebuilt only when some span switches on or off:
// with spans 1..5 and 6..10, moving from 4 to 5 leaves it alone and from 5 to 6 redraws. A rebuild
// clears graphics() entirely, including what code drew there.
void Clip::updateArt(int frame) {
    if (timeline_->art.empty()) return;
    bool changed = false;
    for (std::size_t i = 0; i < timeline_->art.size(); ++i) {
        const bool on = frame >= timeline_->art[i].firstFrame && frame <= timeline_->art[i].lastFrame;
        if (on != artOn_[i]) changed = true;
        artOn_[i] = on;
    }
    if (!changed) return;
    graphics().clear();
    for (std::size_t i = 0; i < timeline_->art.size(); ++i) {
        if (artOn_[i]) graphics().append(timeline_->art[i].graphics);
    }
}

// Brings the children in line with the tracks for a frame. Each track owns at most one node, held
// weakly in its TrackState, so the child list or outside code decides how long it lives.
void Clip::updateChildren(int frame) {
    const auto& tracks = timeline_->tracks;
    if (tracks.empty()) return;
    const SymbolSource* source = symbols();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const ChildTrack& track = tracks[i];
        TrackState& state = tracks_[i];
        const bool inRange = frame >= track.firstFrame && frame <= track.lastFrame;
        std::shared_ptr<Node> node = state.node.lock();
        if (!inRange) {
            if (node && node->parent() == this) removeChild(node.get());
            // Forgetting the state lets the child be built anew. For a track over 5..10, a child
            // removed by code on frame 6 stays away through 10, and comes back when the clip loops
            // to 5 after passing a frame outside the track.
            state = TrackState{};
            continue;
        }
        // The key in force and the one after it (for tweens).
        const ChildKey* key = nullptr;
        const ChildKey* next = nullptr;
        // The last match wins, which relies on keys in ascending frame order. With keys at 1, 5
        // and 9, frame 6 selects key 5 with 9 as next; before the first key both stay null.
        for (std::size_t k = 0; k < track.keys.size(); ++k) {
            if (track.keys[k].frame <= frame) {
                key = &track.keys[k];
                next = k + 1 < track.keys.size() ? &track.keys[k + 1] : nullptr;
            }
        }
        if (!node) {
            // Gone after being built (removed by code or by its own frame script, or dropped):
            // it stays gone until the track ends.
            if (state.created || !source) continue;
            node = source->createInstance(track.symbol);
            if (!node) {
                logError("Clip: child \"" + track.instanceName + "\" of " + describe() + " names missing symbol \"" +
                         track.symbol + "\"");
                state.created = true; // do not retry on every frame
                continue;
            }
            node->setName(track.instanceName);
            if (key) {
                node->applyKey(*key, next, frame);
                if (key->childFrame > 0) {
                    if (auto* clip = dynamic_cast<Clip*>(node.get())) clip->stopAt(key->childFrame);
                }
            }
            // Above the children of earlier tracks, below those of later tracks.
            int index = 0;
            // Searches from the top for the highest child that belongs to an earlier track. With
            // children A (track 0), X (added by code) and B (track 2), a node for track 1 goes to
            // index 1, directly above A. With no such child it goes to the bottom.
            for (int c = numChildren() - 1; c >= 0; --c) {
                const Node* existing = children()[static_cast<std::size_t>(c)].get();
                bool earlier = false;
                for (std::size_t j = 0; j < i; ++j) {
                    if (tracks_[j].node.lock().get() == existing) { earlier = true; break; }
                }
                if (earlier) { index = c + 1; break; }
            }
            // Recorded before the node is attached, because attaching runs its frame-1 scripts. If
            // one removes the node, `created` is already set and the next frame does not build it
            // again.
            state.node = node;
            state.created = true;
            addChildAt(node, index);
            continue;
        }
        if (node->parent() != this) { // taken away by code: leave it gone until the track ends
            state.node.reset();
            continue;
        }
        // A plain key is applied on its own frame only, a tween key on each frame it governs.
        // Nodes whose scripted() is true are left where they are.
        if (key && !node->scripted() && (key->frame == frame || key->tween)) {
            node->applyKey(*key, next, frame);
            if (key->frame == frame && key->childFrame > 0) {
                if (auto* clip = dynamic_cast<Clip*>(node.get())) clip->stopAt(key->childFrame);
            }
        }
    }
}

// Serials only grow, so appending keeps the list sorted for the binary searches.
std::uint64_t ClipScheduler::add(Clip* clip) {
    const std::uint64_t serial = nextSerial_++;
    listed_.push_back({serial, clip});
    clip->scheduled_ = true;
    ++live_;
    return serial;
}

namespace {
// Index of the first entry with a greater serial. Passing serial - 1 therefore finds the entry
// itself; serials start at 1, so this does not wrap.
template <class Entries>
auto firstAfter(Entries& listed, std::uint64_t serial) {
    return std::upper_bound(listed.begin(), listed.end(), serial,
                            [](std::uint64_t s, const auto& e) { return s < e.serial; });
}
} // namespace

void ClipScheduler::remove(const Clip& clip) {
    --live_;
    if (!clip.scheduled_) return;
    const auto it = firstAfter(listed_, clip.serial_ - 1);
    if (it == listed_.end() || it->clip != &clip) { // made under another runtime
        logError("ClipScheduler: " + clip.describe() + " is not on this runtime's list");
        return;
    }
    // The slot is blanked, not erased, so positions held by a running off-stage pass stay valid.
    it->clip = nullptr;
    ++dead_;
    // Keeps dead slots from piling up between ticks: of 100 entries, 51 dead ones trigger it and
    // 50 do not.
    if (advancing_ == 0 && listed_.size() > 64 && dead_ > listed_.size() / 2) compact();
}

void ClipScheduler::wake(Clip& clip) {
    if (clip.scheduled_) return;
    listed_.insert(firstAfter(listed_, clip.serial_), Entry{clip.serial_, &clip});
    clip.scheduled_ = true;
    ++inserted_;
}

// Slides the survivors forward in place, keeping their order. Clearing scheduled_ on a stopped
// clip is what lets a later wake() list it again.
void ClipScheduler::compact() {
    std::size_t kept = 0;
    for (const Entry& e : listed_) {
        if (!e.clip) continue;
        if (!e.clip->canAdvance()) {
            e.clip->scheduled_ = false;
            continue;
        }
        listed_[kept++] = e;
    }
    listed_.resize(kept);
    dead_ = 0;
}

void ClipScheduler::advanceTree(Node& node, std::uint64_t tick) {
    // The clip goes first, so the snapshot below sees the children its new frame left in place.
    if (auto* clip = dynamic_cast<Clip*>(&node)) clip->advance(tick);
    if (auto* c = dynamic_cast<Container*>(&node)) {
        // Scripts may change the children: the containers among them as they stand now are
        // walked, held alive on one stack that every level shares, so no tick allocates.
        const std::size_t begin = walking_.size();
        for (const auto& child : c->children()) {
            if (child->kind() == NodeKind::Container) walking_.push_back(child);
        }
        const std::size_t end = walking_.size();
        // Indexed, since deeper levels push onto the same vector and may reallocate it. A
        // container that a script removes meanwhile is still alive and still gets its turn.
        for (std::size_t i = begin; i < end; ++i) advanceTree(*walking_[i], tick);
        walking_.resize(begin);
    }
}

void ClipScheduler::advanceOffStage(std::uint64_t tick) {
    // A clip woken during the pass is listed in its place: it takes its turn when that place is
    // still ahead. Clips made during the pass come last and wait for the next tick anyway.
    std::size_t i = 0;
    std::uint64_t inserted = inserted_;
    while (i < listed_.size()) {
        // A copy, because scripts may grow the list and move its storage.
        const Entry e = listed_[i];
        // Most playing ones were on the stage. A clip no shared_ptr owns (or one being destroyed)
        // is left alone.
        if (e.clip && e.clip->canAdvance() && !e.clip->advancedAt(tick)) {
            if (const auto node = e.clip->weak_from_this().lock()) e.clip->advance(tick);
        }
        if (inserted_ == inserted) {
            ++i;
        } else {
            inserted = inserted_;
            // Finds the place again by serial. At 7 in 3, 7, 9, waking 8 puts it next and it runs
            // in this pass; waking 5 shifts 7 up by one, and the search still resumes at 9.
            i = static_cast<std::size_t>(firstAfter(listed_, e.serial) - listed_.begin());
        }
    }
}

void ClipScheduler::advanceAll(Container& stage, std::uint64_t tick) {
    {
        advancing_ = tick;
        // Resets the tick number even when a script throws, so later clips are not taken for ones
        // made during a step.
        struct Reset {
            std::uint64_t& v;
            ~Reset() { v = 0; }
        } reset{advancing_};
        advanceTree(stage, tick);
        advanceOffStage(tick);
    }
    compact();
}

} // namespace rt
