#include "runtime/system/Random.h"

namespace rt {

double SeededRandom::next() {
    // 53 random bits: every value is exact and strictly below 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

} // namespace rt
