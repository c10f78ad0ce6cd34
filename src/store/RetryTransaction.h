#pragma once

#include "store/DbError.h"

#include <QThread>

// Whether the database server gave up a transaction only because it met
// another one (a serialization failure, 40001, or a deadlock, 40P01): the same
// work, repeated from its start, can succeed.
inline bool IsTransactionConflict(const DbError& error) {
    return error.sqlState() == QLatin1String("40001") || error.sqlState() == QLatin1String("40P01");
}

// Runs work, which opens, fills and commits its own Transaction, and repeats
// it from the start after a conflict, waiting a little longer each time, at
// most attempts times in all. Any other failure, and the conflict of the last
// attempt, reaches the caller. The work must do nothing outside the database
// that it cannot do again.
template <typename Work>
auto RetryTransaction(Work&& work, int attempts = 5) -> decltype(work()) {
    for (int attempt = 1;; ++attempt) {
        try {
            return work();
        } catch (const DbError& error) {
            if (attempt >= attempts || !IsTransactionConflict(error)) throw;
            QThread::msleep(10UL * static_cast<unsigned long>(attempt));
        }
    }
}
