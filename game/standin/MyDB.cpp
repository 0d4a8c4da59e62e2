/*
 * Counts install calls, including those with a null store, which also log a warning.
 */
#include "game/standin/MyDB.h"

#include "game/shell/Log.h"

namespace game {

void MyDB::_install(const std::shared_ptr<BaseSharedObject>& so) {
    ++installCalls_;
    if (!so) Log::logWarning("MyDB", "_install() @ no store; no report");
}

} // namespace game
