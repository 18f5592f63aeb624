#pragma once

#include "core/EventLog.h"

#include <QString>
#include <functional>

class Database;

/// The event log writer: rows of LOG in server mode, records of the local
/// "log.v17" otherwise. Never fails towards its caller; errors are swallowed.
class EventLogWriter : public EventLog
{
public:
    // Object description of a code with an object (holder, cash day, staff member);
    // code 20 is answered from the settings' establishment name.
    using Describer = std::function<QString(int code)>;
    // Takes the action photo for the event time (photo log on action).
    using PhotoHook = std::function<void(double time)>;

    EventLogWriter(Database &db, const QString &dataFolder);

    void logEvent(int code, int ntab = 0, int idizm = 0, const QString &prim = QString()) override;

    void setDescriber(Describer describer) { m_describer = std::move(describer); }
    void setPhotoHook(PhotoHook hook) { m_photoHook = std::move(hook); }
    QString localLogPath() const;

    // The text kept locally for a record.
    static QString localText(int ntab, const QString &description, const QString &prim);

    // Start-up pruning: the LOG table in server mode, "log.v17" in local mode.
    void pruneAtStart(double now);

private:
    QString objectDescription(int code) const;

    Database &m_db;
    QString m_dataFolder;
    Describer m_describer;
    PhotoHook m_photoHook;
};
