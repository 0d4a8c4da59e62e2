#pragma once
// A write transaction that cannot be left open: rolled back on destruction unless committed.
#include "runtime/sql/SqlError.h"

namespace rt {

class SqlConnection;

class SqlTransaction {
public:
    // Begins at once (BEGIN IMMEDIATE: the write lock is taken now, so a busy database fails
    // here and not halfway through). Check begun() and error().
    explicit SqlTransaction(SqlConnection& connection);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    bool begun() const { return open_; }
    // False, with error() set, when the commit failed; the transaction is then rolled back.
    bool commit();
    // Undoes everything since the begin; nothing when it is no longer open.
    void rollback();

    const SqlError& error() const { return error_; }

private:
    SqlConnection& connection_;
    bool open_ = false;
    SqlError error_;
};

} // namespace rt
