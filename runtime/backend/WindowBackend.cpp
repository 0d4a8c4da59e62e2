#include "runtime/backend/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/LogSink.h"
#include "runtime/system/Lifecycle.h"

namespace rt {

namespace {

// The longest a suspended window sleeps without a tick: completions that arrive from other
// threads (audio, file reads) are picked up at least this often.
constexpr double kSuspendedWaitCapMs = 100;
constexpr double kHeldWaitCapMs = 10;

double realNowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct SdlSubsystems {
    SdlSubsystems() = default;
    SdlSubsystems(const SdlSubsystems&) = delete;
    SdlSubsystems& operator=(const SdlSubsystems&) = delete;
    ~SdlSubsystems() {
        if (!initialised) return;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last SDL user also frees SDL's own state (its D-Bus connection among it).
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
    bool initialised = false;
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Window surfaces whose pixels are laid out as the renderer's: 32-bit 0xAARRGGBB words (the
// alpha byte of an XRGB surface is ignored), so frames are drawn straight into them.
bool drawsInPlace(const SDL_Surface& s) {
    return (s.format->format == SDL_PIXELFORMAT_RGB888 || s.format->format == SDL_PIXELFORMAT_ARGB8888) &&
           s.pitch % 4 == 0;
}

std::optional<Key> editingKey(const SDL_Keysym& sym) {
    const bool ctrl = (sym.mod & KMOD_CTRL) != 0;
    switch (sym.sym) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_v: return ctrl ? std::optional<Key>(Key::Paste) : std::nullopt;
    case SDLK_c: return ctrl ? std::optional<Key>(Key::Copy) : std::nullopt;
    default: return std::nullopt;
    }
}

} // namespace

// Members in this order so that they are destroyed frame first, subsystems last.
struct WindowBackend::Sdl {
    SdlSubsystems subsystems;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    // A frame for a window of another pixel format, converted by SDL's blit.
    std::vector<std::uint32_t> frame;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> frameSurface;

    // Drawable pixels per window point (HiDPI).
    Vec2 pixelRatio() const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window.get(), &ww, &wh);
        const SDL_Surface* s = SDL_GetWindowSurface(window.get());
        if (!s || ww <= 0 || wh <= 0 || s->w <= 0 || s->h <= 0) return {1, 1};
        return {double(s->w) / ww, double(s->h) / wh};
    }
};

std::unique_ptr<WindowBackend> WindowBackend::open(Stage& stage, InputDispatcher& input, Lifecycle& lifecycle,
                                                   PacedClock& clock, std::string& error) {
    auto sdl = std::make_unique<Sdl>();
    // The window's frame is the window system's own surface: no GPU driver behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    sdl->subsystems.initialised = true;
    // Without a display SDL falls back to its off-screen driver: a window nobody sees. Only
    // take it when asked for by name (SDL_VIDEODRIVER), as a test might.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no X11 or Wayland display found (SDL would fall back to its \"" + driver + "\" driver)";
        return nullptr;
    }

    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    const WindowSize size = defaultWindowSize(usable.w, usable.h, Stage::kWidth, Stage::kHeight);
    sdl->window.reset(SDL_CreateWindow("vantoro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                       size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!sdl->window) {
        error = SDL_GetError();
        return nullptr;
    }
    // Cairo draws every pixel of the window's surface; SDL hands it to the window system.
    const SDL_Surface* surface = SDL_GetWindowSurface(sdl->window.get());
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    const int pw = surface->w, ph = surface->h;
    stage.setScreenSize(pw > 0 ? pw : size.width, ph > 0 ? ph : size.height);
    // SDL starts with text input on; it follows the stage's focus instead.
    SDL_StopTextInput();
    return std::unique_ptr<WindowBackend>(new WindowBackend(std::move(sdl), stage, input, lifecycle, clock));
}

WindowBackend::WindowBackend(std::unique_ptr<Sdl> sdl, Stage& stage, InputDispatcher& input, Lifecycle& lifecycle,
                             PacedClock& clock)
    : sdl_(std::move(sdl)), stage_(stage), input_(input), lifecycle_(lifecycle), clock_(clock) {}

WindowBackend::~WindowBackend() {
    if (textInputOn_) SDL_StopTextInput();
}

Vec2 WindowBackend::toStage(double windowX, double windowY) const {
    const SDL_Surface* surface = SDL_GetWindowSurface(sdl_->window.get());
    const int pw = surface ? surface->w : 0, ph = surface ? surface->h : 0;
    const Vec2 ratio = sdl_->pixelRatio();
    return Letterbox::fit(pw, ph, Stage::kWidth, Stage::kHeight).toStage({windowX * ratio.x, windowY * ratio.y});
}

void WindowBackend::updateTextInput() {
    const bool want = stage_.focus() != nullptr;
    if (want == textInputOn_) return;
    textInputOn_ = want;
    if (want) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool WindowBackend::pumpEvents() {
    updateTextInput();
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        any = true;
        handle(event);
        updateTextInput(); // a press may have moved the keyboard focus
    }
    return any;
}

void WindowBackend::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        if (!exitSent_) {
            exitSent_ = true;
            lifecycle_.send(Lifecycle::Event::Exit);
        }
        break;
    case SDL_WINDOWEVENT: handleWindowEvent(event); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; SDL's mouse copies of them would double the pointer.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            input_.pointerDown(toStage(event.button.x, event.button.y));
        } else {
            input_.pointerUp(toStage(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        input_.pointerMove(toStage(event.motion.x, event.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const long long id = static_cast<long long>(event.tfinger.fingerId);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(sdl_->window.get(), &ww, &wh);
        const Vec2 at = toStage(event.tfinger.x * ww, event.tfinger.y * wh);
        if (event.type == SDL_FINGERDOWN) {
            if (finger_) break; // one pointer: later fingers are ignored
            finger_ = id;
            input_.pointerMove(at);
            input_.pointerDown(at);
        } else if (finger_ && *finger_ == id) {
            if (event.type == SDL_FINGERMOTION) {
                input_.pointerMove(at);
            } else {
                finger_.reset();
                input_.pointerUp(at);
            }
        }
        break;
    }
    case SDL_TEXTINPUT:
        input_.textInput(event.text.text);
        break;
    case SDL_TEXTEDITING:
        // Composition in progress: it reaches the field once committed, as SDL_TEXTINPUT.
        break;
    case SDL_KEYDOWN: handleKey(event); break;
    default: break;
    }
}

void WindowBackend::handleKey(const SDL_Event& event) {
    if (const auto key = editingKey(event.key.keysym)) input_.keyDown(*key);
}

void WindowBackend::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        if (!exitSent_) {
            exitSent_ = true;
            lifecycle_.send(Lifecycle::Event::Exit);
        }
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (lifecycle_.active()) lifecycle_.send(Lifecycle::Event::Deactivate);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!lifecycle_.active()) lifecycle_.send(Lifecycle::Event::Activate);
        dirty_ = true;
        break;
    case SDL_WINDOWEVENT_LEAVE: input_.pointerLeave(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        surfaceKept_ = false;
        dirty_ = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN: dirty_ = true; break;
    default: break;
    }
}

void WindowBackend::present(const Stage& stage, bool changed) {
    if (!changed && !dirty_) return;
    // After an expose or a resize the window system shows the whole frame again.
    const bool showAll = dirty_;
    dirty_ = false;
    // The window's surface is made anew after a resize.
    SDL_Surface* surface = SDL_GetWindowSurface(sdl_->window.get());
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        logError(std::string("window: no surface to draw on: ") + SDL_GetError());
        return;
    }
    const int w = surface->w, h = surface->h;
    const Matrix fit = Letterbox::fit(w, h, Stage::kWidth, Stage::kHeight).stageToPixels();
    if (drawsInPlace(*surface)) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
            logError(std::string("window: cannot lock the window surface: ") + SDL_GetError());
            return;
        }
        // The surface keeps its pixels from one frame to the next until the window is resized.
        renderer_.renderStageTo(stage, static_cast<std::uint32_t*>(surface->pixels), w, h, surface->pitch, fit,
                                surfaceKept_);
        surfaceKept_ = true;
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
        if (!sdl_->frameSurface || sdl_->frameSurface->w != w || sdl_->frameSurface->h != h) {
            sdl_->frame.assign(std::size_t(w) * std::size_t(h), 0);
            sdl_->frameSurface.reset(SDL_CreateRGBSurfaceWithFormatFrom(sdl_->frame.data(), w, h, 32, w * 4,
                                                                         SDL_PIXELFORMAT_ARGB8888));
            if (!sdl_->frameSurface) {
                logError(std::string("window: cannot make a frame surface: ") + SDL_GetError());
                return;
            }
            SDL_SetSurfaceBlendMode(sdl_->frameSurface.get(), SDL_BLENDMODE_NONE);
        }
        renderer_.renderStageTo(stage, sdl_->frame.data(), w, h, w * 4, fit);
        if (SDL_BlitSurface(sdl_->frameSurface.get(), nullptr, surface, nullptr) != 0) {
            logError(std::string("window: cannot convert the frame: ") + SDL_GetError());
            return;
        }
    }
    std::vector<SDL_Rect> rects;
    for (const Rect& r : renderer_.frameStats().drawn) rects.push_back({int(r.x), int(r.y), int(r.width), int(r.height)});
    if (!showAll && rects.empty()) return; // nothing changed
    const int failed = showAll ? SDL_UpdateWindowSurface(sdl_->window.get())
                               : SDL_UpdateWindowSurfaceRects(sdl_->window.get(), rects.data(), int(rects.size()));
    if (failed != 0) logError(std::string("window: cannot show the frame: ") + SDL_GetError());
}

bool WindowBackend::waitForNextTick(const TickWait& wait) {
    const TickPacer::Step step = pacer_.plan(wait, realNowMs());
    const double untilDue = step.realDueMs - realNowMs();
    if (!step.suspended) {
        if (untilDue > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(untilDue));
    } else {
        double timeout = std::min(untilDue, kSuspendedWaitCapMs);
        if (wait.realTimeHeld) timeout = std::min(timeout, kHeldWaitCapMs);
        if (wait.workPending || dirty_) timeout = 0;
        if (timeout > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(timeout)));
    }
    clock_.setNow(pacer_.arrive(step, wait.nowMs, realNowMs()));
    return true;
}

} // namespace rt
