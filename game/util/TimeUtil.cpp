/*
 * Measures wall-clock milliseconds since an earlier moment, with 0 in place of a negative span.
 */
#include "game/util/TimeUtil.h"

#include "runtime/Runtime.h"

namespace game {

double TimeUtil::getElapsedTime(double earlierMs) {
    if (!(earlierMs >= 0)) return 0; // NaN too
    const double elapsed = static_cast<double>(rt::Runtime::current().clock().wallMs()) - earlierMs;
    return elapsed > 0 ? elapsed : 0;
}

} // namespace game
