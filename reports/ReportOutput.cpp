#include "reports/ReportOutput.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QPageLayout pageLayout(const PreparedReport &report)
{
    const QPageSize size(report.pageSizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const QPageLayout::Orientation o = report.pageSizeMm.width() > report.pageSizeMm.height()
                                           ? QPageLayout::Landscape
                                           : QPageLayout::Portrait;
    return QPageLayout(size, o, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Paints every page; the device's origin is the paper's corner.
bool paintAll(const PreparedReport &report, QPagedPaintDevice &device, double resolution)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    const double scale = resolution / 96.0;
    for (int i = 0; i < report.pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        p.save();
        p.scale(scale, scale);
        report.paintPage(p, i);
        p.restore();
    }
    return p.end();
}

} // namespace

Result<bool> ReportOutput::toPdf(const PreparedReport &report, const QString &path)
{
    if (report.pages.isEmpty())
        return Result<bool>::failure(QStringLiteral("the report has no pages"));
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setTitle(report.name);
    writer.setCreator(QStringLiteral("kiosk"));
    writer.setPageLayout(pageLayout(report));
    if (!paintAll(report, writer, writer.resolution()))
        return Result<bool>::failure(QStringLiteral("cannot write %1").arg(path));
    return true;
}

Result<bool> ReportOutput::toPrinter(const PreparedReport &report, const QString &printerName, int copies)
{
    if (report.pages.isEmpty())
        return Result<bool>::failure(QStringLiteral("the report has no pages"));
    const QPrinterInfo info = printerName.trimmed().isEmpty()
                                  ? QPrinterInfo::defaultPrinter()
                                  : QPrinterInfo::printerInfo(printerName.trimmed());
    if (info.isNull())
        return Result<bool>::failure(QStringLiteral("no printer %1").arg(printerName));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(report.name);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report));
    printer.setCopyCount(qMax(1, copies));
    if (!printer.isValid())
        return Result<bool>::failure(QStringLiteral("printer %1 is not valid").arg(printerName));
    if (!paintAll(report, printer, printer.resolution()))
        return Result<bool>::failure(QStringLiteral("printing on %1 failed").arg(printerName));
    return true;
}
