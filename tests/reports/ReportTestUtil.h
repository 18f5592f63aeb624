#pragma once

#include "core/DateTime.h"
#include "core/EventLog.h"
#include "reports/PreparedReport.h"

#include <QDateTime>
#include <QList>

// Helpers shared by the report tests.
namespace reporttest {

inline double serial(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return datetime::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

// The first placed item of that name on any page, or null.
inline const PlacedItem *findItem(const PreparedReport &r, const QString &name, int *page = nullptr)
{
    for (int p = 0; p < r.pages.size(); ++p)
        for (const PlacedItem &it : r.pages[p].items)
            if (it.name == name) {
                if (page)
                    *page = p;
                return &it;
            }
    return nullptr;
}

inline QList<const PlacedItem *> findAll(const PreparedReport &r, const QString &name)
{
    QList<const PlacedItem *> out;
    for (const PreparedPage &p : r.pages)
        for (const PlacedItem &it : p.items)
            if (it.name == name)
                out.append(&it);
    return out;
}

struct LogEntry
{
    int code, ntab, idizm;
    QString prim;
};

class RecordingLog : public EventLog
{
public:
    void logEvent(int code, int ntab, int idizm, const QString &prim) override
    {
        entries.append({code, ntab, idizm, prim});
    }
    QList<LogEntry> entries;
};

} // namespace reporttest
