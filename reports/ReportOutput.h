#pragma once

#include "core/Result.h"
#include "reports/PreparedReport.h"

#include <QString>

/// Sends a laid-out report to a PDF file or to a printer by name, without a dialog.
class ReportOutput
{
public:
    static Result<bool> toPdf(const PreparedReport &report, const QString &path);
    // An empty printer name takes the system's default printer; an unknown one fails.
    static Result<bool> toPrinter(const PreparedReport &report, const QString &printerName, int copies);
};
