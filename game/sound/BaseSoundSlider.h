#pragma once
// A horizontal volume slider drawn in the editor: a knob (`mc_handler`) on a track
// (`mc_dummyWidth`) whose width is the whole scale from 0 to 1. It takes no input of its own:
// its owner forwards pointer events, and it acts on the last one when the owner steps it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/Clip.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Matrix.h"

namespace game {

class Main;
class SoundMaster;

class BaseSoundSlider : public rt::Clip {
public:
    // Where a slider finds the sound master; by default the root's.
    using SoundMasterSource = std::function<SoundMaster*()>;
    static SoundMasterSource rootSoundMaster();

    BaseSoundSlider(rt::Clip::ForClass bound, SoundMasterSource source);

    // Binds the knob and the track and makes both untappable, so that a press lands on the owner.
    void checkAlreadyInstalled();
    void onDown(rt::Event& e);
    void onUp(rt::Event& e);
    void onOut(rt::Event& e);
    void onMove(rt::Event& e);
    // Acts on the latched event; the owner calls it once per tick.
    void play_loop();
    // Shows the stored volume; writes nothing.
    virtual void refreshVol() {}
    void setTouchSe(std::string name) { touchSeStr = std::move(name); }
    void remove();

    double shownVol() const { return vol; }
    bool isPressed() const { return touchDownFlg == 1; }
    const std::shared_ptr<rt::Clip>& knob() const { return handlerMC; }
    const std::shared_ptr<rt::Clip>& track() const { return dummyWidthMC; }

protected:
    virtual void changeVol(double per);
    SoundMaster* soundMaster() const { return source ? source() : nullptr; }

    Main* main = nullptr;
    double vol = 1;

private:
    static constexpr int TOUCH_DOWN = 1;
    static constexpr int TOUCH_UP = 2;
    static constexpr int TOUCH_OUT = 3;
    static constexpr int TOUCH_MOVE = 4;

    // Without both children, or with a track of no width, there is no scale to follow.
    bool usable() const;
    // Measured again only when the track's transform, frame or children change: the track is
    // drawn art that nothing redraws, and measuring its text every tick costs.
    double trackWidth() const;
    // The pointer's x in the track, read now (the stage's pointer; the event's point off-stage).
    double pointerXInTrack(const rt::Event& e) const;
    void followTouch();

    SoundMasterSource source;
    int touchDownFlg = 0;
    int touchFlg = 0;
    std::string touchSeStr;
    std::shared_ptr<rt::Clip> handlerMC;
    std::shared_ptr<rt::Clip> dummyWidthMC;
    rt::Vec2 touchStagePoint{0, 0};
    rt::Vec2 touchPoint{0, 0};
    struct TrackShape {
        rt::Matrix matrix;
        int frame = 0;
        int children = 0;
        friend bool operator==(const TrackShape&, const TrackShape&) = default;
    };
    mutable std::optional<TrackShape> measuredShape;
    mutable double measuredWidth = 0;
};

} // namespace game
