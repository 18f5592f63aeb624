#pragma once

#include "core/Result.h"

#include <QSqlDatabase>

/// The kiosk's own tables in the shared database: the orders of every workstation of
/// a hall (KIOSK_ORDERS with their game lines in KIOSK_ORDER_LINES) and the hall's
/// closed cash days (KIOSK_CASH_DAYS). The family's tables keep their layout; these
/// are created when missing, step by step, each applied step recorded in
/// KIOSK_LEDGER_STEPS. A second kiosk creating them at the same moment, or a database
/// that already holds later steps, is no error.
namespace ledgerschema {

inline constexpr int kSteps = 1; // the steps this program knows

// Applies every missing step on an open connection; the number of steps in place.
Result<int> ensure(QSqlDatabase db);

} // namespace ledgerschema
