#pragma once
// The base of every pop-up and panel clip: parked hidden at x = 2000 until opened, opened from
// the frame labelled "POP_OPEN" with its dialog locked until openEnd, closed from "POP_CLOSE"
// and parked again by frameEnd, which then runs the close callback. Owners poll it: they open
// it, call play_loop every frame while stat() > 0 and call remove() when they discard it.
//
// Input handlers never act: they store a request code in buttonFlg, and the subclass's
// play_loop takes it (and resets it) on the owner's next frame step.
//
// Subclasses without open and close frames (floors, panels) set _stat themselves; the labels
// are looked up only when an animation is asked for.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BaseMovieClipClass.h"
#include "runtime/display/Event.h"

namespace rt {
class Container;
class Node;
} // namespace rt

namespace game {

class Main;

class BasePop : public BaseMovieClipClass {
public:
    using TapCallback = std::function<void(rt::Event&)>;

    static constexpr std::int32_t BUTTON_CLOSE = 100;
    static constexpr double PARKED_X = 2000;

    // An empty one-frame pop (a subclass without animations).
    explicit BasePop(std::string name = "BasePop");
    // A pop bound to the library symbol of its class.
    BasePop(rt::Clip::ForClass bound, std::string name);
    // A pop with a given timeline.
    BasePop(std::shared_ptr<const rt::Timeline> timeline, std::string name);

    // Starts closing from the label; dropped while the timeline plays and on a parked pop
    // (_stat 0); an unknown label is logged and changes nothing.
    virtual void closeCommon(std::string_view Label = "POP_CLOSE");
    // Stops and unlocks the dialog: the last frame of the opening calls it, or an owner right
    // after opening to skip the animation.
    virtual void openEnd();
    // The per-frame step, called by the owner while stat() > 0.
    virtual void play_loop() {}
    // Locks only the close button and plays the closing, even mid-animation.
    virtual void dogaCloseCommon();
    virtual void setCallBackFunction(std::function<void()> callBack);
    virtual void delateCallBackFunction();
    // The standard close-button handler: records the close request and nothing else.
    virtual void onClose(rt::Event& e);
    // Ends closing: parks the pop, sets _stat to 0, then runs the close callback.
    virtual void frameEnd();

    std::int32_t stat() const { return _stat; }
    bool isDisp() const { return _stat > 0; }
    std::int32_t notifyParentAdActivate() const { return _notifyParentAdActivate; }
    void setNotifyParentAdActivate(std::int32_t v) { _notifyParentAdActivate = v; }

    // The lightness rule of game/util/Lightness.h; a missing or fully transparent clip is left
    // alone.
    virtual void meidoChange(const std::shared_ptr<rt::Node>& obj, double lightness);

    // Tears the pop down: click registrations first (the subtree still whole), then the close
    // button, the dialog, the background and the pop itself; forgets the root. The last call.
    virtual void remove();

protected:
    // Starts opening; ignored while _stat > 0; logged and refused without a "POP_OPEN" label.
    virtual void openCommon();
    // Binds the close button and makes it a button of the root's button manager.
    virtual void addCloseButton(const std::shared_ptr<rt::Container>& button, TapCallback callBack, double sizePer);
    // onClose of this pop, for addCloseButton; does nothing once the pop is gone. Safe to make
    // in a constructor.
    TapCallback closeHandler();

    Main* main; // the root; not owned, cleared by remove
    std::int32_t _stat = 0;
    std::int32_t buttonFlg = 0;
    std::function<void()> callBackFunction;
    std::shared_ptr<rt::Container> closeButton;
    std::shared_ptr<rt::Container> dialogMC;
    std::shared_ptr<rt::Container> haikeiMC;
    std::int32_t tutorialflg = 0;
    std::int32_t _notifyParentAdActivate = 0;

private:
    void park();

    // Lives and dies with the pop: handlers made before a shared owner exists check it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
