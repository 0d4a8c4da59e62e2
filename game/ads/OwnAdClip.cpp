/*
 * Passes a suspension or resumption on to the registered page loader, does nothing while none is
 * registered, and empties the three callbacks on request.
 */
#include "game/ads/OwnAdClip.h"

namespace game {

OwnAdClip::OwnAdClip(std::string_view className, std::string name)
    : BaseMovieClipClass(rt::Clip::ForClass{className}, std::move(name)) {}

void OwnAdClip::_chudan() {
    if (loader_) loader_->_chudan();
}

void OwnAdClip::_onActive() {
    if (loader_) loader_->_onActive();
}

void OwnAdClip::dropCallbacks() {
    completeCallback_ = nullptr;
    failedCallback_ = nullptr;
    stopCallback_ = nullptr;
}

} // namespace game
