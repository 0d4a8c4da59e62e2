#pragma once
// A resizable SDL window that shows the whole stage letterboxed, paced by the real clock.
//  - Mouse and touch are one pointer, mapped from window pixels to stage coordinates.
//  - SDL text input runs only while a node on the stage has the keyboard.
//  - Close is the Exit event; minimise and focus loss are Deactivate; restore and focus
//    gain are Activate.
//  - At frame rate 0 the window waits for events (or the next due timer) and draws only after
//    a tick in which something ran, and on expose or resize.
//  - The game clock (PacedClock) moves as TickPacer says: late under load, never skipping.
#include <memory>
#include <optional>
#include <string>

#include "runtime/backend/Backend.h"
#include "runtime/backend/Letterbox.h"
#include "runtime/backend/TickPacer.h"
#include "runtime/display/Geometry.h"
#include "runtime/render/Renderer.h"

union SDL_Event;

namespace rt {

class InputDispatcher;
class Lifecycle;
class PacedClock;
class Stage;

class WindowBackend final : public Backend {
public:
    // Opens the window; none, with the SDL error in `error`, when there is no display.
    static std::unique_ptr<WindowBackend> open(Stage& stage, InputDispatcher& input, Lifecycle& lifecycle,
                                               PacedClock& clock, std::string& error);
    ~WindowBackend() override;

    bool pumpEvents() override;
    void present(const Stage& stage, bool changed) override;
    bool waitForNextTick(const TickWait& wait) override;

    struct Sdl; // the SDL handles, kept out of this header

private:
    WindowBackend(std::unique_ptr<Sdl> sdl, Stage& stage, InputDispatcher& input, Lifecycle& lifecycle,
                  PacedClock& clock);
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    // Window coordinates (points) to stage coordinates.
    Vec2 toStage(double windowX, double windowY) const;
    void updateTextInput();

    std::unique_ptr<Sdl> sdl_;
    Stage& stage_;
    InputDispatcher& input_;
    Lifecycle& lifecycle_;
    PacedClock& clock_;
    TickPacer pacer_;
    Renderer renderer_{RenderOptions::forFrames()};
    bool dirty_ = true;
    bool surfaceKept_ = false; // the window surface still holds the last frame drawn
    bool exitSent_ = false;
    bool textInputOn_ = false;
    std::optional<long long> finger_; // the touch that drives the pointer
};

} // namespace rt
