#pragma once
// The static interstitial: a clip of the game's own, above everything, that frames the medium
// rectangle on its placeholder and has a close button. While it is up the sound is muted and
// the other ads are hidden; it also watches for an idle player and shows itself then.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BaseMovieClipClass.h"

namespace rt {
class Container;
class Node;
} // namespace rt

namespace game {

class MaxAdManager;

class BaseInterAdMC : public BaseMovieClipClass {
public:
    explicit BaseInterAdMC(rt::Clip::ForClass bound);
    ~BaseInterAdMC() override;

    // The facade this interstitial works for and the root it lives on (its bottom child while hidden).
    void setup(MaxAdManager& adManager, rt::Container& root, std::shared_ptr<rt::Node> adDummy,
               std::shared_ptr<rt::Node> closeButton, int houchiSec = 60);

    bool isShown() const { return isShown_; }
    void show(std::string_view kind);
    void close();
    virtual void changeDispType(std::string_view /*kind*/) {}
    bool isEnabledHouchi() const { return isEnabledHouchi_; }
    void setHouchi(bool on, int sec = -1);
    bool isEnabledChudanFukki() const { return isEnabledChudanFukki_; }
    void setChudanFukki(bool on) { isEnabledChudanFukki_ = on; }
    bool isReadyAd() const;
    void resetHouchiTime() { houchiFrameCount_ = 0; }
    void keepTop();
    // Cuts the tie to a facade that is going away: hidden, off the root, deaf.
    void release();

    int houchiFrameCount() const { return houchiFrameCount_; }
    int houchiFrameLimit() const { return houchiFrameLimit_; }
    bool houchiListening() const { return tickListener_ != 0; }
    const std::shared_ptr<rt::Node>& adDummy() const { return adDummy_; }
    const std::shared_ptr<rt::Node>& closeButton() const { return closeButton_; }

private:
    void listen(bool on);
    void onHouchiTick();

    MaxAdManager* adManager_ = nullptr;
    rt::Container* root_ = nullptr;
    std::shared_ptr<rt::Node> adDummy_;
    std::shared_ptr<rt::Node> closeButton_;
    bool isShown_ = false;
    bool isEnabledHouchi_ = false;
    bool isEnabledChudanFukki_ = false;
    int houchiFrameCount_ = 0;
    int houchiFrameLimit_ = 0;
    std::uint64_t closeListener_ = 0;
    std::uint64_t clickListener_ = 0;
    std::uint64_t moveListener_ = 0;
    std::uint64_t tickListener_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace game
