/*
 * Sorts SQLite result codes by their low byte, the primary code, so that an extended code is
 * treated like the plain one it refines.
 */
#include "runtime/sql/SqlError.h"

#include <sqlite3.h>

namespace rt {

bool SqlError::transient() const {
    // SQLITE_BUSY_SNAPSHOT, for example, is 517, and 517 & 0xFF is 5, SQLITE_BUSY.
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool SqlError::writeRefused() const {
    const int primary = code & 0xFF;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
           primary == SQLITE_PERM || primary == SQLITE_CANTOPEN;
}

std::string SqlError::codeText() const { return sqlite3_errstr(code); }

} // namespace rt
