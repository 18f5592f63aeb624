#pragma once

#include "core/CardHolder.h"
#include "core/Order.h"
#include "reports/Report.h"
#include "reports/ReportSettings.h"

#include <QList>
#include <optional>

/// The two reports of the discount cards on the report engine.
namespace cardreports {

// The holder's report: every order paid within [start, end] with the holder's card code
// (or client ID, when above 0), one row each in the "Diagr" data set; nothing when the
// holder has no code or no such order exists.
std::optional<Report> holderReport(const CardHolder &holder, const QList<Order> &orders, double start,
                                   double end, const ReportSettings &settings, const ReportFormat &format,
                                   double now);

// The list of all holders (frxReport_SpisDK) with the averages and sums; nothing for
// an empty registry.
std::optional<Report> listReport(const QList<CardHolder> &holders, const ReportSettings &settings,
                                 const ReportFormat &format, double now);

} // namespace cardreports
