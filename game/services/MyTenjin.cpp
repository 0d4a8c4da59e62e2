#include "game/services/MyTenjin.h"

#include "game/util/Device.h"

namespace game {

MyTenjin::MyTenjin(bool enableDebugLog) : SystemBaseClass("MyTenjin", enableDebugLog) {
    isSupportedPlatform = Device::isIos();
    if (!isSupportedPlatform) logDebug("MyTenjin() @ unsupported platform: attribution off");
}

void MyTenjin::registerAppForAdNetworkAttribution() {
    logDebug("registerAppForAdNetworkAttribution() @ unsupported platform");
}

void MyTenjin::setIDFA(const std::string& idfa) {
    idfaSet_ = true;
    idfa_ = idfa;
    logDebug("setIDFA() @ unsupported platform");
}

} // namespace game
