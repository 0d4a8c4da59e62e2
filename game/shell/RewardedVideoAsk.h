#pragma once
// A pop-up's rewarded video, one awaited at a time: only the first answer to the newest request
// counts, and none once the pop-up stops waiting (closed, released, given up). "finished" pays;
// any other answer gives the button back, and all but "canceled" tell of a failure. An answer
// the ads do not give is logged and taken as failed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class RewardedVideoAsk {
public:
    RewardedVideoAsk(std::string_view owner, std::string_view eventName, std::function<void()> paid,
                     std::function<void(bool failed)> refused);
    RewardedVideoAsk(const RewardedVideoAsk&) = delete;
    RewardedVideoAsk& operator=(const RewardedVideoAsk&) = delete;

    // Plays the video; with no ads at all, it has failed at once.
    void request();
    // An answer for the video awaited now.
    void answerAwaited(std::string_view result);
    void stopWaiting() { awaiting_ = 0; }
    bool awaiting() const { return awaiting_ != 0; }

private:
    void answer(std::uint64_t request, std::string_view result);

    std::string owner_;
    std::string eventName_;
    std::function<void()> paid_;
    std::function<void(bool failed)> refused_;
    std::uint64_t requests_ = 0;
    std::uint64_t awaiting_ = 0;
    // An answer that comes after the pop-up is gone finds it expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
