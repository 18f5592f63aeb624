#include "db/EventLogWriter.h"

#include "db/Database.h"
#include "db/LocalLog.h"

#include <QDir>

namespace {
constexpr int kCodeLoggingOff = 3; // written although logging is now off
}

EventLogWriter::EventLogWriter(Database &db, const QString &dataFolder) : m_db(db), m_dataFolder(dataFolder)
{
}

QString EventLogWriter::localLogPath() const
{
    return QDir(m_dataFolder).filePath(QStringLiteral("log.v17"));
}

QString EventLogWriter::objectDescription(int code) const
{
    if (code == 20)
        return m_db.settings().establishmentName;
    const bool described =
        (code >= 28 && code <= 30) || (code >= 44 && code <= 47) || code == 93 || code == 94;
    return described && m_describer ? m_describer(code) : QString();
}

QString EventLogWriter::localText(int ntab, const QString &description, const QString &prim)
{
    const QString dash = QStringLiteral(" - ");
    // A text that already starts with the dash (the game events) keeps one dash.
    if (ntab == 0)
        return prim.isEmpty() ? QString() : prim.startsWith(dash) ? prim : dash + prim;
    if (prim.isEmpty())
        return description;
    return description.isEmpty() ? prim : description + dash + prim;
}

void EventLogWriter::logEvent(int code, int ntab, int idizm, const QString &prim)
{
    const DbSettings &s = m_db.settings();
    if (!s.logOn && code != kCodeLoggingOff)
        return;
    // The check may drop to local mode; the row then goes to the local file.
    if (m_db.checkConnection() == Database::Outcome::EndProgram)
        return;
    const double time = m_db.currentTime();
    // A row the server does not take (it is away) goes to the local file rather than
    // being lost.
    if (!m_db.isServerMode() || !m_db.insertLogRow(time, code, ntab, idizm, prim))
        LocalLog(localLogPath()).append(time, code, localText(ntab, objectDescription(code), prim));
    if (s.logOn && s.photoLogOn && s.photoLogMode == PhotoLogMode::OnAction && m_photoHook)
        m_photoHook(time);
}

void EventLogWriter::pruneAtStart(double now)
{
    const int days = m_db.settings().logDays;
    if (m_db.isServerMode())
        m_db.pruneServerLog(days, now);
    else
        LocalLog(localLogPath()).prune(now - days);
}
