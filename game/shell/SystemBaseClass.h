#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/data/Value.h"
#include "game/shell/BaseClass.h"
#include "game/shell/IFDisposable.h"

namespace game {

class Main;

// The base of the app's own services: the root object, disposal state, a platform-support
// flag and helpers over the key-value store.
class SystemBaseClass : public BaseClass, public IFDisposable {
public:
    explicit SystemBaseClass(std::string name, bool enableDebugLog = false, std::shared_ptr<IFLogger> logger = nullptr);

    // Drops the root; overriding versions return at once when already disposed.
    void dispose() override;
    void exit() override;
    void onActivate() override;
    void onDeactivate() override;

    bool disposed() const { return isDisposed; }

protected:
    // The value under key in the store's data, or defaultValue when absent or null (also when
    // there is no root or store).
    Value getFromDB(std::string_view key, const Value& defaultValue) const;
    void setForDB(std::string_view key, Value value, bool flush = false);
    void flushDB();

    // Not owned: the root outlives its services. None before the root registered itself
    // and after dispose.
    Main* main = nullptr;
    bool isDisposed = false;
    bool isSupportedPlatform = true;
};

} // namespace game
