#pragma once
// Attribution. Desktop stand-in until the device services land: the platform has no
// attribution service, so every call only logs (debug) and remembers what it was given.
#include <string>

#include "game/shell/SystemBaseClass.h"

namespace game {

class MyTenjin : public SystemBaseClass {
public:
    explicit MyTenjin(bool enableDebugLog = false);

    // iOS only; nothing here.
    virtual void registerAppForAdNetworkAttribution();
    virtual void setIDFA(const std::string& idfa);

    bool idfaSet() const { return idfaSet_; }
    const std::string& idfa() const { return idfa_; }

private:
    bool idfaSet_ = false;
    std::string idfa_;
};

} // namespace game
