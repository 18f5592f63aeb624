#pragma once

#include "reports/ReportSettings.h"

#include <QString>

class Report;

/// Texts every report uses: dates, money with the currency unit, the common variables.
namespace reportcommon {

QString formatSerial(double serial, const QString &format); // QDateTime format of a day serial
QString longDate(double serial);                            // 5 марта 2024 года
QString priceSuffix(const ReportSettings &settings);        // PriceSuffix: " руб" or empty
QString money(const ReportFormat &format, double amount);   // amountText
QString moneyWithUnit(const ReportSettings &settings, const ReportFormat &format, double amount);

// The variables set on every report before it is shown.
void setCommonVariables(Report &report, const ReportSettings &settings, double now, double start, double end);

} // namespace reportcommon
