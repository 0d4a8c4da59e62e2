#include "runtime/sql/SqlTransaction.h"

#include "runtime/sql/SqlConnection.h"

namespace rt {

SqlTransaction::SqlTransaction(SqlConnection& connection) : connection_(connection) {
    open_ = connection_.exec("BEGIN IMMEDIATE");
    if (!open_) error_ = connection_.lastError();
}

SqlTransaction::~SqlTransaction() { rollback(); }

bool SqlTransaction::commit() {
    if (!open_) return false;
    if (connection_.exec("COMMIT")) {
        open_ = false;
        return true;
    }
    error_ = connection_.lastError();
    rollback();
    return false;
}

void SqlTransaction::rollback() {
    if (!open_) return;
    open_ = false;
    // A failed statement may have ended the transaction already (SQLite rolls back on a full
    // disk, for one); a second ROLLBACK would only fail.
    if (connection_.inTransaction()) connection_.exec("ROLLBACK");
}

} // namespace rt
