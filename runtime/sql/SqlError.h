#pragma once
// What a failed SQLite call left behind, in terms its callers can act on.
#include <string>

namespace rt {

struct SqlError {
    int code = 0; // SQLite's extended result code; 0 when there was no failure
    std::string message;

    bool failed() const { return code != 0; }
    // Busy or locked by another connection: worth trying again later, never a reason to stop.
    bool transient() const;
    // The disk refused the write (full, I/O error, read-only file or folder, permissions).
    bool writeRefused() const;
    // SQLite's name of the code ("database or disk is full").
    std::string codeText() const;
};

} // namespace rt
