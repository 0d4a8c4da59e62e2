/*
 * Keeps a list of waiting processes and at each step counts down only those without a predecessor,
 * running a callback once its count reaches 0. A process that ran or was removed is first marked
 * done and cut from its successor, and is erased only when no walk is under way. That lets a
 * callback add or remove processes, dispose the instance or even destroy it in the middle of a
 * step.
 */
#include "game/util/Delay.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/util/FreeId.h"

namespace game {

namespace {
std::string tag(std::uint32_t id) { return "[" + std::to_string(id) + "] "; }
} // namespace

Delay::Delay(bool standalone, bool debugLog) : BaseClass("Delay", debugLog) {
    if (standalone) ticker_ = std::make_unique<TickHook>([this] { playLoop(); });
}

Delay::~Delay() { *alive_ = false; }

void Delay::throwIfDisposed(std::string_view operation) const {
    if (disposed_) throw std::logic_error(std::string(operation) + " @ おそらく DelayProvider はすでに dispose されている。");
}

std::uint32_t Delay::newProcess(std::uint32_t waitFrame, Callback callback) {
    throwIfDisposed("newProcess()");
    if (waitFrame == 0) {
        logDebug("[0] newProcess() @ 待ち 0 のためすぐに実行");
        if (callback) callback();
        return 0;
    }
    auto process = DelayProcess::create(waitFrame, std::move(callback));
    takeFreeId(*process);
    if (isEnabledDebugLog) logDebug(tag(process->id()) + "newProcess() @ 待ち " + std::to_string(process->wait()) + " フレーム");
    _processList.push_back(process);
    return process->id();
}

std::vector<std::uint32_t> Delay::pushProcess(const std::shared_ptr<DelayProcess>& process) {
    throwIfDisposed("pushProcess()");
    if (!process) throw std::invalid_argument("pushProcess() @ process がない");
    std::vector<std::uint32_t> ids;
    // Successors land before their predecessors in the list, so the walk has already passed a
    // successor when its predecessor ends, and it starts counting on the next step. A head with
    // wait 2 followed by a link with wait 3 run on steps 2 and 5.
    for (auto link = process; link; link = link->prev()) {
        link->done_ = false;
        takeFreeId(*link);
        _processList.push_back(link);
        ids.push_back(link->id());
        if (isEnabledDebugLog) logDebug(tag(link->id()) + "pushProcess() @ 待ち " + std::to_string(link->wait()) + " フレーム");
    }
    return ids;
}

// Done processes and the process itself are left out of the check, so only a clash with another
// live one leads to a new draw.
void Delay::takeFreeId(DelayProcess& process) const {
    const auto inUse = [this, &process](std::uint32_t id) {
        return std::any_of(_processList.begin(), _processList.end(), [&](const std::shared_ptr<DelayProcess>& p) {
            return p.get() != &process && !p->done_ && p->id_ == id;
        });
    };
    if (inUse(process.id_)) process.id_ = drawFreeId(DelayProcess::drawId, inUse);
}

void Delay::removeProcesses(const std::vector<std::uint32_t>& ids) {
    throwIfDisposed("removeProcesses()");
    for (const std::uint32_t id : ids) {
        if (id == 0) continue;
        for (std::size_t i = 0; i < _processList.size(); ++i) {
            const auto process = _processList[i];
            if (process->id() != id || process->done_) continue;
            process->done_ = true;
            process->func_ = nullptr;
            process->releaseNext();
            if (isEnabledDebugLog) logDebug(tag(id) + "removeProcesses() @ 削除");
        }
    }
    // During a step the walk drops them itself, so the indexes it is walking stay valid.
    if (!stepping_) dropDone();
}

// A call made from inside a callback returns at once, because stepping_ is still set.
void Delay::playLoop() {
    if (disposed_ || _processList.empty() || stepping_) return;
    const std::shared_ptr<bool> alive = alive_;
    stepping_ = true;
    // The size is read again on each turn, so a process added by a callback is reached in this
    // same walk.
    for (std::size_t i = 0; i < _processList.size(); ++i) {
        // An own reference, not one into the list: a callback may grow or clear the list while
        // this process is still in use.
        const auto process = _processList[i];
        if (process->done_ || !process->isHead()) continue;
        if (process->wait_ > 0) --process->wait_;
        if (process->wait_ > 0) {
            if (isEnabledDebugLog) logDebug(tag(process->id()) + "待ち 残り " + std::to_string(process->wait_) + " フレーム");
            continue;
        }
        // Marked before the callback runs, so a callback that removes its own id finds nothing to
        // remove.
        process->done_ = true;
        if (const auto successor = process->next()) {
            if (isEnabledDebugLog) logDebug(tag(process->id()) + "次の " + tag(successor->id()) + "へ引き継ぎ");
        }
        process->releaseNext();
        // Moved into a local, so the running function outlives the instance if it destroys it.
        Callback func = std::move(process->func_);
        process->func_ = nullptr;
        if (isEnabledDebugLog) logDebug(tag(process->id()) + "実行");
        if (func) func();
        if (!*alive) return; // the callback destroyed this instance
        if (disposed_) {
            stepping_ = false;
            return;
        }
    }
    stepping_ = false;
    dropDone();
}

void Delay::dropDone() {
    std::erase_if(_processList, [](const std::shared_ptr<DelayProcess>& p) { return p->done_; });
}

std::size_t Delay::processCount() const {
    return static_cast<std::size_t>(std::count_if(_processList.begin(), _processList.end(),
                                                  [](const std::shared_ptr<DelayProcess>& p) { return !p->done_; }));
}

// Waiting callbacks are dropped without being run. When called from a callback it empties the list
// under the walk, which then stops on seeing disposed_.
void Delay::dispose() {
    if (disposed_) return;
    logDebug("dispose()");
    disposed_ = true;
    ticker_.reset();
    _processList.clear();
    _processList.shrink_to_fit();
}

} // namespace game
