#pragma once

#include <QString>

class QWidget;

/// The settings page's choosers for templates and printers.
namespace reportchoosers {

// Button_Fail_Chek / Button_Fail_ZK: an open-file dialog titled with message titleLine,
// starting at the current file; returns the new setting (a bare name for a file in the
// data folder), or current when nothing was chosen.
QString chooseTemplateFile(QWidget *parent, const QString &current, const QString &dataFolder, int titleLine);
// Button_PrinterChek / Button_PrinterOtchet: the system print dialog on the stored
// printer (the default when empty or unknown); returns the chosen name, or the stored
// one (the default printer's name when it was empty) on cancel.
QString choosePrinter(QWidget *parent, const QString &current);

} // namespace reportchoosers
