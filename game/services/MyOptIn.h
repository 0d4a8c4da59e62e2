#pragma once
// Tracking consent. Desktop stand-in until the device services land: there is no tracking
// prompt, the advertising identifier is a placeholder that arrives one second after call(),
// and the push opt-in answers at once without success.
#include <functional>
#include <memory>
#include <string>

#include "game/shell/SystemBaseClass.h"

namespace game {

class MyOptIn : public SystemBaseClass {
public:
    static constexpr std::string_view PLACEHOLDER_IDFA = "00000000-0000-0000-0000-000000000000";

    using IdentifierCallback = std::function<void(const std::string& idfa)>;

    explicit MyOptIn(IdentifierCallback identifierCallback, bool enableDebugLog = false,
                     std::shared_ptr<IFLogger> logger = nullptr);

    // Nothing once completed (or while a request runs).
    virtual void call(std::function<void()> completionCallback = nullptr);
    bool optInCompleted() const { return idfaDone_ && pushDone_; }

private:
    void identifierArrived(const std::string& idfa);

    IdentifierCallback identifierCallback_;
    std::function<void()> completion_;
    bool requesting_ = false;
    bool idfaDone_ = false;
    bool pushDone_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace game
