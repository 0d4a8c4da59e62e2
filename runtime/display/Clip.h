#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/display/Timeline.h"

namespace rt {

// A container with a timeline of numbered frames (from 1), labels and frame scripts.
//
// - A new clip runs its frame-1 script once its class has registered its scripts: when it is
//   attached to a parent, when made through rt::make, or on its first tick, whichever comes
//   first. Editor children run it right after they are attached, so a frame-1
//   "remove me from my parent" works.
// - A goto onto a frame runs that frame's scripts only; skipped frames' scripts never run, and
//   a goto to the frame the clip already stands on runs nothing.
// - A goto issued from inside a frame script takes over: the outer goto does no more work.
// - frameLabel() is the label on the current frame, empty elsewhere.
// - A goto to an unknown label is logged with the clip and the label and does nothing; a frame
//   number past the end goes to the last frame, below 1 to the first.
// - Scripts on a frame run in this order: the library's actions, then the code's script.
class Clip : public Container {
public:
    // An empty one-frame clip.
    Clip();
    // A clip with the timeline of a library symbol (its editor children are built at once).
    explicit Clip(std::string_view symbol);
    explicit Clip(std::shared_ptr<const Timeline> timeline);
    // For bound classes: the timeline of the symbol whose class name this is.
    struct ForClass {
        std::string_view className;
    };
    explicit Clip(ForClass bound);
    ~Clip() override;

    void play() {
        playing_ = true;
        wake();
    }
    void stop() { playing_ = false; }
    void playFrom(int frame) { gotoFrame(frame, true); }
    void playFrom(std::string_view label);
    void stopAt(int frame) { gotoFrame(frame, false); }
    void stopAt(std::string_view label);
    void nextFrame() { gotoFrame(frame_ + 1, false); }
    void prevFrame() { gotoFrame(frame_ - 1, false); }

    int frame() const { return frame_; }
    std::string_view frameLabel() const;
    int frameCount() const { return timeline_->frameCount; }
    bool isPlaying() const { return playing_; }
    // 0 when the label is unknown.
    int frameOfLabel(std::string_view label) const { return timeline_->frameOfLabel(label); }
    const std::map<int, std::string>& labels() const { return timeline_->labels; }
    const std::string& symbol() const { return timeline_->symbol; }
    const Timeline& timeline() const { return *timeline_; }

    // The code's script for a frame; a second registration for the same frame replaces it,
    // an empty function removes it. A frame past the end is a programming error.
    void onFrame(int frame, std::function<void()> script);

    // Called by the scheduler once per tick (step 4 of the ticker).
    void advance(std::uint64_t tick);
    std::uint64_t serial() const { return serial_; }
    // Whether advance() already ran for this tick.
    bool advancedAt(std::uint64_t tick) const { return lastTick_ == tick; }
    bool enteredFirstFrame() const { return entered_; }
    // Whether advance() would do anything: frame 1 still to enter, or playing more than a frame.
    bool canAdvance() const { return !entered_ || (playing_ && frameCount() > 1); }
    // Runs the frame-1 scripts now if they have not run yet.
    void enterFirstFrame();
    void made() override { enterFirstFrame(); }

protected:
    void attached() override;

private:
    friend class ClipScheduler;
    void init();
    // Puts a clip that can advance back on the scheduler's list.
    void wake();
    void gotoFrame(int frame, bool play);
    void enterFrame(int frame);
    void runScripts(int frame, std::uint64_t serial);
    void updateChildren(int frame);
    void updateArt(int frame);
    std::string describe() const;

    std::shared_ptr<const Timeline> timeline_;
    int frame_ = 1;
    bool playing_ = true;
    bool entered_ = false;
    bool scheduled_ = false; // on the scheduler's list
    std::uint64_t gotoSerial_ = 0;
    std::uint64_t serial_ = 0;
    std::uint64_t lastTick_ = 0;
    std::map<int, std::function<void()>> scripts_;
    struct TrackState {
        std::weak_ptr<Node> node;
        bool created = false; // built in the current stretch of the track's frames
    };
    std::vector<TrackState> tracks_;
    std::vector<bool> artOn_;
};

// The clips that can advance, for the ticker's clip step. A clip that stops stays listed until
// the end of the next clip step and comes back when it plays again, so a tick costs the stage's
// tree and the playing clips, not every clip alive (an off-screen scene keeps many stopped).
class ClipScheduler {
public:
    // Registers a new clip (listed: its frame 1 is still to enter); its serial.
    std::uint64_t add(Clip* clip);
    void remove(const Clip& clip);
    // Lists a clip that can advance again; nothing when it is listed already.
    void wake(Clip& clip);
    // Advances the stage's clips in display order, then the off-stage ones in creation order.
    void advanceAll(Container& stage, std::uint64_t tick);
    // Tick number during the clip step (0 outside): clips made then wait for the next tick.
    std::uint64_t advancingTick() const { return advancing_; }
    // Clips alive.
    std::size_t size() const { return live_; }
    // Clips listed (those that can advance, and those that stopped since the last clip step).
    std::size_t listed() const { return listed_.size() - dead_; }

private:
    struct Entry {
        std::uint64_t serial;
        Clip* clip; // null once the clip died
    };
    void advanceTree(Node& node, std::uint64_t tick);
    void advanceOffStage(std::uint64_t tick);
    // Drops the dead and those that cannot advance; only outside the clip step.
    void compact();
    // By serial, oldest first, so the off-stage pass keeps creation order without a lookup.
    std::vector<Entry> listed_;
    std::size_t dead_ = 0;
    std::uint64_t inserted_ = 0; // wakes so far: the pass finds its place again after one
    std::size_t live_ = 0;
    std::vector<std::shared_ptr<Node>> walking_; // advanceTree's containers still to walk
    std::uint64_t nextSerial_ = 1;
    std::uint64_t advancing_ = 0;
};


} // namespace rt
