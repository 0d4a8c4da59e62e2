#pragma once
// Runs callbacks after a number of frame steps, singly or as chains. Either standalone (it
// steps itself at every frame tick until dispose) or stepped by its owner through playLoop.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/shell/BaseClass.h"
#include "game/shell/IFDisposable.h"
#include "game/util/DelayProcess.h"
#include "game/util/TickHook.h"

namespace game {

class Delay : public BaseClass, public IFDisposable {
public:
    static constexpr std::string_view VERSION = "1.0.0";
    using Callback = DelayProcess::Callback;

    explicit Delay(bool standalone = true, bool debugLog = false);
    ~Delay() override;
    Delay(const Delay&) = delete;
    Delay& operator=(const Delay&) = delete;

    // waitFrame 0 runs the callback before returning 0 and adds nothing; otherwise the callback
    // runs on the waitFrame-th step from now and the new process's id is returned.
    std::uint32_t newProcess(std::uint32_t waitFrame, Callback callback);
    // Adds the given link and every link before it; the ids come given link first, head last.
    std::vector<std::uint32_t> pushProcess(const std::shared_ptr<DelayProcess>& process);
    // Unknown ids and 0 are ignored. The successor of a removed link starts counting on the
    // next step, so the rest of its chain still runs.
    void removeProcesses(const std::vector<std::uint32_t>& ids);
    // One step; does nothing after dispose.
    void playLoop();
    void dispose() override;

    bool isDisposed() const { return disposed_; }
    std::size_t processCount() const;

private:
    void throwIfDisposed(std::string_view operation) const;
    void dropDone();
    // A new process whose id a running one already has draws again.
    void takeFreeId(DelayProcess& process) const;

    std::unique_ptr<TickHook> ticker_;
    std::vector<std::shared_ptr<DelayProcess>> _processList;
    bool disposed_ = false;
    bool stepping_ = false;
    // Copied by a step so it can tell when a callback destroyed this instance.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
