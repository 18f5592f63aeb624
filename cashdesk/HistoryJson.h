#pragma once

#include "cashdesk/HistoryFile.h"

#include <QJsonObject>

// The order history file as JSON for the support tool: the three header values,
// "orders" (each with its "PLKIgri" lines) and "cashDays", fields under their
// record names. Only what the file stores is shown (no Email, no cash-day ID).
QJsonObject historyToJson(const History &history);
