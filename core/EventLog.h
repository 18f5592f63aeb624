#pragma once

#include "core/ActionCode.h"

#include <QString>

/// The event log writer (ZapisLog): database rows in server mode, the local log.v17 otherwise.
class EventLog
{
public:
    virtual ~EventLog() = default;
    // code: action code; ntab: object kind; idizm: object ID; prim: text (may be empty).
    virtual void logEvent(int code, int ntab = 0, int idizm = 0, const QString &prim = QString()) = 0;

    void logEvent(ActionCode code, LogObject object = LogObject::None, int objectId = 0,
                  const QString &text = {})
    {
        logEvent(int(code), int(object), objectId, text);
    }
};
