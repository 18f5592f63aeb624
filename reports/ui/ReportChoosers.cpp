#include "reports/ui/ReportChoosers.h"

#include "core/Messages.h"
#include "reports/Receipt.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace reportchoosers {

QString chooseTemplateFile(QWidget *parent, const QString &current, const QString &dataFolder, int titleLine)
{
    const QString path = Receipt::templatePath(current, dataFolder);
    const QString start = path.isEmpty() ? dataFolder : path;
    const QString chosen = QFileDialog::getOpenFileName(
        parent, Msg(titleLine), start, QStringLiteral("Report templates (*.xml *.fr3);;All files (*)"));
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return current;
    return Receipt::storedTemplateName(chosen, dataFolder);
}

QString choosePrinter(QWidget *parent, const QString &current)
{
    QPrinterInfo info = QPrinterInfo::printerInfo(current);
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    QPrinter printer(info);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        return printer.printerName();
    return current.isEmpty() ? QPrinterInfo::defaultPrinterName() : current;
}

} // namespace reportchoosers
