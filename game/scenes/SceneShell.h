#pragma once
// What the four scene shells share until their real screens land: a clip bound to the scene's
// library symbol that hooks its frame step while it runs and counts the steps.
#include <functional>
#include <string_view>

#include "game/shell/IFScene.h"
#include "runtime/display/Clip.h"
#include "runtime/loop/Ticker.h"

namespace game {

class SceneShell : public rt::Clip, public IFScene {
public:
    ~SceneShell() override;

    // Every scene keeps the time of a suspend for the idle bonus; none does more on resume.
    void _chudan() override;
    void _active() override {}

    // One frame step while the scene runs.
    virtual void play_loop() { ++loopCount_; }
    int loopCount() const { return loopCount_; }
    bool isLoopHooked() const { return loopListener_ != 0; }

protected:
    explicit SceneShell(std::string_view className) : rt::Clip(rt::Clip::ForClass{className}) {}

    void hookLoop();
    void unhookLoop();
    // Drops this scene's click registrations.
    void dropClicks();
    // Stops this clip and every clip below it, then empties it.
    void stopAll();
    // The banner scenes (main, replay) going to wait under a pushed scene and coming back:
    // banner and ads away, sound faded; banner and the day music back.
    void waitUnderPushedScene();
    void returnFromWaiting();
    // Makes the named child a button of the root's button manager; `action` runs on release
    // while the scene lives. A missing child is logged.
    void addButton(std::string_view name, std::function<void()> action);

private:
    rt::ListenerId loopListener_ = 0;
    int loopCount_ = 0;
};

} // namespace game
