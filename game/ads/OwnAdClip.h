#pragma once
// What the full-screen ad's and the app wall's clips share: the page's state as the facade reads
// it, the facade's three callbacks, and a suspension handed on to the clip's page loader.
#include <functional>
#include <string>
#include <string_view>

#include "game/ads/OwnAdLoader.h"
#include "game/shell/BaseMovieClipClass.h"

namespace rt {
class Container;
}

namespace game {

class OwnAdClip : public BaseMovieClipClass {
public:
    static constexpr int STAT_NOT_COMMUNICATING = 0;
    static constexpr int STAT_CONNECTING = 1;
    static constexpr int STAT_SUCCESS = 2;
    static constexpr int STAT_FAILURE = 9;

    void setCompleteCallback(std::function<void()> f) { completeCallback_ = std::move(f); }
    void setFailedCallback(std::function<void()> f) { failedCallback_ = std::move(f); }
    void setStopCallback(std::function<void(int)> f) { stopCallback_ = std::move(f); }

    void _chudan();
    void _onActive();

    bool isStart() const { return loader_ && loader_->isStart(); }
    int stat() const { return stat_; }
    const std::string& language() const { return language_; }

protected:
    OwnAdClip(std::string_view className, std::string name);

    // The clip's page loader, once its setup has built it.
    void useLoader(OwnAdLoader& loader) { loader_ = &loader; }
    void dropCallbacks();

    rt::Container* root_ = nullptr;
    std::string language_ = "ja";
    int stat_ = STAT_NOT_COMMUNICATING;
    std::function<void()> completeCallback_, failedCallback_;
    std::function<void(int)> stopCallback_;

private:
    OwnAdLoader* loader_ = nullptr;
};

} // namespace game
