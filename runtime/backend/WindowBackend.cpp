#include "runtime/backend/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cmath>
#include <thread>

#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/loop/LogSink.h"
#include "runtime/system/Lifecycle.h"

namespace rt {

namespace {

// The longest a suspended window sleeps without a tick: completions that arrive from other
// threads (audio, file reads) are picked up at least this often.
constexpr double kSuspendedWaitCapMs = 100;
constexpr double kHeldWaitCapMs = 10;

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
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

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

// Members in this order so that they are destroyed texture first, subsystems last.
struct WindowBackend::Sdl {
    SdlSubsystems subsystems;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;
    int textureW = 0;
    int textureH = 0;

    // Drawable pixels per window point (HiDPI).
    Vec2 pixelRatio() const {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window.get(), &ww, &wh);
        SDL_GetRendererOutputSize(renderer.get(), &pw, &ph);
        if (ww <= 0 || wh <= 0 || pw <= 0 || ph <= 0) return {1, 1};
        return {double(pw) / ww, double(ph) / wh};
    }
};

std::unique_ptr<WindowBackend> WindowBackend::open(Stage& stage, InputDispatcher& input, Lifecycle& lifecycle,
                                                   std::string& error) {
    auto sdl = std::make_unique<Sdl>();
    // The window's frame is a plain pixel copy: no GPU driver behind the window surface.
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
    // Cairo draws every pixel; SDL only copies the frame to the window, which its software
    // renderer does without loading a GPU driver.
    sdl->renderer.reset(SDL_CreateRenderer(sdl->window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!sdl->renderer) sdl->renderer.reset(SDL_CreateRenderer(sdl->window.get(), -1, 0));
    if (!sdl->renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(sdl->renderer.get(), &pw, &ph);
    stage.setScreenSize(pw > 0 ? pw : size.width, ph > 0 ? ph : size.height);
    // SDL starts with text input on; it follows the stage's focus instead.
    SDL_StopTextInput();
    return std::unique_ptr<WindowBackend>(new WindowBackend(std::move(sdl), stage, input, lifecycle));
}

WindowBackend::WindowBackend(std::unique_ptr<Sdl> sdl, Stage& stage, InputDispatcher& input, Lifecycle& lifecycle)
    : sdl_(std::move(sdl)), stage_(stage), input_(input), lifecycle_(lifecycle) {}

WindowBackend::~WindowBackend() {
    if (textInputOn_) SDL_StopTextInput();
}

Vec2 WindowBackend::toStage(double windowX, double windowY) const {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(sdl_->renderer.get(), &pw, &ph);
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
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SHOWN: dirty_ = true; break;
    default: break;
    }
}

void WindowBackend::present(const Stage& stage, bool changed) {
    if (!changed && !dirty_) return;
    dirty_ = false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_->renderer.get(), &w, &h) != 0 || w <= 0 || h <= 0) return;
    if (!sdl_->texture || sdl_->textureW != w || sdl_->textureH != h) {
        sdl_->texture.reset(
            SDL_CreateTexture(sdl_->renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
        if (!sdl_->texture) {
            logError(std::string("window: cannot make a frame texture: ") + SDL_GetError());
            return;
        }
        sdl_->textureW = w;
        sdl_->textureH = h;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(sdl_->texture.get(), nullptr, &pixels, &pitch) != 0) {
        logError(std::string("window: cannot lock the frame texture: ") + SDL_GetError());
        return;
    }
    renderer_.renderStageTo(stage, static_cast<std::uint32_t*>(pixels), w, h, pitch,
                            Letterbox::fit(w, h, Stage::kWidth, Stage::kHeight).stageToPixels());
    SDL_UnlockTexture(sdl_->texture.get());
    SDL_RenderCopy(sdl_->renderer.get(), sdl_->texture.get(), nullptr, nullptr);
    SDL_RenderPresent(sdl_->renderer.get());
}

bool WindowBackend::waitForNextTick(const TickWait& wait) {
    if (wait.frameRate > 0) {
        const double interval = 1000.0 / wait.frameRate;
        nextFrameMs_ = nextFrameMs_ ? *nextFrameMs_ + interval : wait.nowMs + interval;
        // Far behind (a stall, a debugger): start afresh rather than tick in a burst.
        if (*nextFrameMs_ < wait.nowMs - interval) nextFrameMs_ = wait.nowMs;
        const double sleepMs = *nextFrameMs_ - wait.nowMs;
        if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(sleepMs));
        return true;
    }
    nextFrameMs_.reset();
    double timeout = kSuspendedWaitCapMs;
    if (wait.nextDueMs) timeout = std::min(timeout, std::max(0.0, *wait.nextDueMs - wait.nowMs));
    if (wait.realTimeHeld) timeout = std::min(timeout, kHeldWaitCapMs);
    if (wait.workPending || dirty_) timeout = 0;
    if (timeout > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(timeout)));
    return true;
}

} // namespace rt
