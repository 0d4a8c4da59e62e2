/*
 * Runs alpha fades as a list of processes that playLoop() moves on by one step per call. fadeIn()
 * and fadeOut() both go through start(), which ends a running fade of the same object before
 * adding the new one. Callbacks may start fades, dispose this instance or destroy it, so entries
 * are marked done before their callback runs and removed only outside a step. After a callback,
 * alive_ has to be checked before any member is touched.
 */
#include "game/util/Fade.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/util/Easing.h"
#include "game/util/FreeId.h"
#include "runtime/system/Numbers.h"

namespace game {

namespace {
std::string tag(std::uint32_t id) { return "[" + std::to_string(id) + "] "; }
const char* direction(bool isFadeOut) { return isFadeOut ? "フェードアウト" : "フェードイン"; }
} // namespace

Fade::Fade(bool standalone, bool debugLog) : BaseClass("Fade", debugLog) {
    if (standalone) ticker_ = std::make_unique<TickHook>([this] { playLoop(); });
}

// Steps and starts still on the stack hold their own copy of the pointer and see the change.
Fade::~Fade() { *alive_ = false; }

std::uint32_t Fade::fadeIn(const std::shared_ptr<rt::Node>& object, std::uint32_t duration, double startAlpha,
                           double endAlpha, Callback callback) {
    return start("fadeIn()", false, object, duration, startAlpha, endAlpha, std::move(callback));
}

std::uint32_t Fade::fadeOut(const std::shared_ptr<rt::Node>& object, std::uint32_t duration, double startAlpha,
                            double endAlpha, Callback callback) {
    return start("fadeOut()", true, object, duration, startAlpha, endAlpha, std::move(callback));
}

FadeProcess* Fade::running(const rt::Node* object) {
    for (FadeProcess& p : _processList) {
        // Entries already done may still be in the list during a step and must not count as
        // running.
        if (!p.done && p.obj.lock().get() == object) return &p;
    }
    return nullptr;
}

std::uint32_t Fade::start(std::string_view operation, bool isFadeOut, const std::shared_ptr<rt::Node>& object,
                          std::uint32_t duration, double startAlpha, double endAlpha, Callback callback) {
    if (disposed_) throw std::logic_error(std::string(operation) + " @ おそらく FadeProvider はすでに dispose されている。");
    if (!object) throw std::invalid_argument(std::string(operation) + " @ 表示オブジェクトがない");

    // The running fade of this object ends now, its alpha left where it is. Its callback may
    // start yet another fade of the object, so look again until none is left.
    const std::shared_ptr<bool> alive = alive_;
    while (FadeProcess* old = running(object.get())) {
        // Taken out of the entry first, because dropDone() can erase the entry and leave old
        // dangling.
        Callback replaced = std::move(old->callback);
        old->callback = nullptr;
        old->done = true;
        old->obj.reset();
        if (isEnabledDebugLog) logDebug(tag(old->id) + std::string(operation) + " @ 置き換えのため callback を実行");
        // During a step the erase would shift the indices playLoop() is walking, so the step
        // cleans up at its end.
        if (!stepping_) dropDone();
        if (replaced) replaced();
        // The order matters: disposed_ may be read only if the instance still exists. The new fade
        // is then given up and its callback does not run.
        if (!*alive || disposed_) return 0;
    }

    if (duration == 0) {
        if (isEnabledDebugLog) logDebug("[0] " + std::string(operation) + " @ duration 0 のためすぐに終了");
        object->setAlpha(endAlpha);
        if (callback) callback();
        return 0;
    }

    FadeProcess process;
    process.id = drawFreeId(FadeProcess::newId, [this](std::uint32_t id) {
        // An id counts as taken only while its fade is live; done entries free theirs.
        return std::any_of(_processList.begin(), _processList.end(),
                           [id](const FadeProcess& p) { return !p.done && p.id == id; });
    });
    process.isFadeOut = isFadeOut;
    process.obj = object;
    process.duration = duration;
    process.startAlpha = startAlpha;
    process.endAlpha = endAlpha;
    process.diffAlpha = isFadeOut ? startAlpha - endAlpha : endAlpha - startAlpha;
    process.callback = std::move(callback);
    const std::uint32_t id = process.id;
    _processList.push_back(std::move(process));
    object->setAlpha(startAlpha);
    if (isEnabledDebugLog) logDebug(tag(id) + std::string(operation) + " @ " + std::to_string(duration) + " フレーム " +
             rt::formatNumber(startAlpha) + " → " + rt::formatNumber(endAlpha));
    return id;
}

void Fade::playLoop() {
    // stepping_ also stops a callback from starting a nested step.
    if (disposed_ || _processList.empty() || stepping_) return;
    const std::shared_ptr<bool> alive = alive_;
    stepping_ = true;
    // Walks by index and rereads the size, since a callback may append and reallocate the list. A
    // fade added that way gets its first step in this same pass.
    for (std::size_t i = 0; i < _processList.size(); ++i) {
        FadeProcess& p = _processList[i];
        if (p.done) continue;
        const auto object = p.obj.lock();
        if (!object) {
            // The object is gone: the fade ends without a word to anyone.
            p.done = true;
            p.callback = nullptr;
            if (isEnabledDebugLog) logDebug(tag(p.id) + "対象が破棄されたため削除");
            continue;
        }
        // Tested before advancing, so the step that sets the end alpha and the one that runs the
        // callback are separate.
        if (p.current >= p.duration) {
            p.done = true;
            p.obj.reset();
            Callback callback = std::move(p.callback);
            p.callback = nullptr;
            if (isEnabledDebugLog) logDebug(tag(p.id) + direction(p.isFadeOut) + " 完了");
            if (callback) {
                callback(); // may add fades: p is not used past this point
                // The instance is gone, so not even stepping_ may be reset.
                if (!*alive) return;
                // dispose() has emptied the list, so there is nothing left to walk or drop.
                if (disposed_) {
                    stepping_ = false;
                    return;
                }
            }
            continue;
        }
        ++p.current;
        const double e = Easing::easeOut(p.current, p.duration, 0, 1, Easing::QUADRATIC);
        // Fading from 1 to 0 over 10 steps, step 5 has e = 0.75 and alpha 1 + 0.75 * (0 - 1) =
        // 0.25.
        const double alpha = p.startAlpha + e * (p.endAlpha - p.startAlpha);
        object->setAlpha(alpha);
        if (isEnabledDebugLog) logDebug(tag(p.id) + direction(p.isFadeOut) + " " + std::to_string(p.current) + "/" +
                 std::to_string(p.duration) + " alpha " + rt::formatNumber(alpha) + " (" +
                 rt::formatNumber(p.startAlpha) + " → " + rt::formatNumber(p.endAlpha) + ")");
    }
    stepping_ = false;
    dropDone();
}

void Fade::dropDone() {
    std::erase_if(_processList, [](const FadeProcess& p) { return p.done; });
}

// Leaves out done entries, so the number is right even when asked from a callback.
std::size_t Fade::processCount() const {
    return static_cast<std::size_t>(
        std::count_if(_processList.begin(), _processList.end(), [](const FadeProcess& p) { return !p.done; }));
}

// Running fades stop at their current alpha and their callbacks are dropped without being run.
void Fade::dispose() {
    if (disposed_) return;
    logDebug("dispose()");
    disposed_ = true;
    ticker_.reset();
    _processList.clear();
    _processList.shrink_to_fit();
}

} // namespace game
