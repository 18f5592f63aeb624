#pragma once

#include "core/EventLog.h"

#include <QList>
#include <QString>
#include <QStringList>

/// Keeps every event logged, in order.
class RecordingEventLog : public EventLog
{
public:
    struct Entry
    {
        int code = 0;
        int object = 0; // NTAB
        int id = 0;     // IDIZM
        QString text;   // PRIM
    };
    QList<Entry> entries;

    using EventLog::logEvent;
    void logEvent(int code, int object, int id, const QString &text) override
    {
        entries.append({code, object, id, text});
    }

    QList<int> codes() const
    {
        QList<int> out;
        for (const Entry &e : entries)
            out.append(e.code);
        return out;
    }
    // "code text" per entry, e.g. "104  - Race".
    QStringList lines() const
    {
        QStringList out;
        for (const Entry &e : entries)
            out.append(QStringLiteral("%1 %2").arg(e.code).arg(e.text));
        return out;
    }
    QStringList texts() const
    {
        QStringList out;
        for (const Entry &e : entries)
            out.append(e.text);
        return out;
    }
};
