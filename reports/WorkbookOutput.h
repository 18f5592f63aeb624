#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class Prompter;

/// Shows a saved workbook with the desktop's spreadsheet program, or prints it through
/// LibreOffice in headless mode (one run per copy, one after the other, never holding
/// up the window). Without LibreOffice the workbook is kept and the operator is told
/// where it is.
class WorkbookOutput : public QObject
{
    Q_OBJECT
public:
    using Opener = std::function<bool(const QString &path)>;

    explicit WorkbookOutput(Prompter &prompter, QObject *parent = nullptr);

    // How a file is opened on the desktop; by default "xdg-open", detached.
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    // The LibreOffice program; by default "soffice" or "libreoffice" found on PATH.
    void setOfficeProgram(const QString &program) { m_office = program; }
    QString officeProgram() const { return m_office; }

    // Opens the workbook; message 1066 and the path when no program takes it.
    void show(const QString &path);
    // Prints `copies` copies (at least one) on `printer` (empty: the default printer).
    // Message 836 with the path without LibreOffice; message 49, once per run, when
    // printing fails.
    void print(const QString &path, const QString &printer, int copies);
    // Waits (running the event loop) until the print runs are over, at most `ms`.
    bool waitForPrinting(int ms);

    // The arguments of one LibreOffice print run (a private profile folder, no
    // window, the printer or the default one).
    static QStringList printArguments(const QString &path, const QString &printer, const QString &profile);

Q_SIGNALS:
    void printed(bool ok); // after the last copy

private:
    void runNextCopy();

    Prompter &m_prompter;
    Opener m_opener;
    QString m_office;
    QStringList m_queue; // the path once per copy still to print
    QString m_printer;
    bool m_printing = false;
    bool m_failed = false;
    bool m_printerWarned = false;
};
