#include "reports/WorkbookOutput.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Prompter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int kPrintTimeLimitMs = 120000; // one copy; LibreOffice takes seconds to start
} // namespace

WorkbookOutput::WorkbookOutput(Prompter &prompter, QObject *parent) : QObject(parent), m_prompter(prompter)
{
    m_opener = [](const QString &path) {
        return QProcess::startDetached(QStringLiteral("xdg-open"), {path});
    };
    for (const char *name : {"soffice", "libreoffice"}) {
        m_office = QStandardPaths::findExecutable(QLatin1String(name));
        if (!m_office.isEmpty())
            break;
    }
}

void WorkbookOutput::show(const QString &path)
{
    if (!m_opener || !m_opener(path))
        m_prompter.ShowWarning(Msg(msg::NoSpreadsheetProgram) + QLatin1Char('\n') + path);
}

QStringList WorkbookOutput::printArguments(const QString &path, const QString &printer,
                                           const QString &profile)
{
    QStringList args = {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                        QStringLiteral("--headless"), QStringLiteral("--norestore")};
    if (printer.isEmpty())
        args << QStringLiteral("-p") << path;
    else
        args << QStringLiteral("--pt") << printer << path;
    return args;
}

void WorkbookOutput::print(const QString &path, const QString &printer, int copies)
{
    if (m_office.isEmpty()) {
        m_prompter.ShowWarning(Msg(msg::WorkbookPrintNeedsOffice) + QLatin1Char(' ') + path);
        return;
    }
    for (int i = 0; i < std::max(1, copies); ++i)
        m_queue.append(path);
    m_printer = printer;
    if (!m_printing) {
        m_failed = false;
        runNextCopy();
    }
}

void WorkbookOutput::runNextCopy()
{
    if (m_queue.isEmpty()) {
        m_printing = false;
        if (m_failed && !m_printerWarned) {
            m_printerWarned = true;
            m_prompter.ShowWarning(Msg(msg::NoPrinterInstalled));
        }
        Q_EMIT printed(!m_failed);
        return;
    }
    m_printing = true;
    const QString path = m_queue.takeFirst();
    auto *process = new QProcess(this);
    const QString profile = QDir::tempPath() + QStringLiteral("/kiosk-office-profile");
    connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            m_failed = true;
        process->deleteLater();
        runNextCopy();
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        m_failed = true;
        process->deleteLater();
        runNextCopy();
    });
    // A run that hangs is ended; the next copy follows.
    QTimer::singleShot(kPrintTimeLimitMs, process, [process] { process->kill(); });
    process->start(m_office, printArguments(path, m_printer, profile));
}

bool WorkbookOutput::waitForPrinting(int ms)
{
    QDeadlineTimer deadline(ms);
    while (m_printing && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return !m_printing;
}
