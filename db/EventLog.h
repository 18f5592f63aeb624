#pragma once

#include <QString>

/// The event log writer: database rows in server mode, the local log.v17 otherwise.
class EventLog
{
public:
    virtual ~EventLog() = default;
    // code: action code; ntab: object kind; idizm: object ID; prim: text (may be empty).
    virtual void ZapisLog(int code, int ntab = 0, int idizm = 0, const QString &prim = QString()) = 0;
};
