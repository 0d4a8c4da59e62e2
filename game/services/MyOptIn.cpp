#include "game/services/MyOptIn.h"

#include <utility>

#include "runtime/Runtime.h"

namespace game {

MyOptIn::MyOptIn(IdentifierCallback identifierCallback, bool enableDebugLog, std::shared_ptr<IFLogger> logger)
    : SystemBaseClass("MyOptIn", enableDebugLog, std::move(logger)), identifierCallback_(std::move(identifierCallback)) {}

void MyOptIn::call(std::function<void()> completionCallback) {
    if (optInCompleted() || requesting_) return;
    requesting_ = true;
    completion_ = std::move(completionCallback);
    logDebug("call() @ desktop: placeholder identifier in one second");
    rt::Runtime::current().ticker().callLater(1000, alive_, [this] { identifierArrived(std::string(PLACEHOLDER_IDFA)); });
}

void MyOptIn::identifierArrived(const std::string& idfa) {
    idfaDone_ = true;
    if (identifierCallback_) identifierCallback_(idfa);
    // The push opt-in: no push service here, answered at once without success.
    pushDone_ = true;
    requesting_ = false;
    if (auto done = std::exchange(completion_, nullptr)) done();
}

} // namespace game
