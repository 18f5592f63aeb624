#pragma once

#include <QList>
#include <QString>

/// One row of the event-log report (record AListKartV).
struct LogReportRow
{
    qint32 ID = 0;   // not filled
    QString PokV[5]; // time, workstation, description, photo path, empty
};

// The message-table line describing an action code, or -1 when it has none.
int logDescriptionLine(int code);
// Msg(line) for the code, empty when the code has no description.
QString logDescription(int code);

// The photo file name of an event: "yyyy_mm_dd__hh_nn_ss.jpg".
QString photoFileName(double time);

/// The rows of the event-log report for [start, end], read from the local log.
struct LogReportRows
{
    QList<LogReportRow> rows;
    int photoCount = 0; // rows with a photo: chooses the photo report
};
LogReportRows logReportRows(const QString &logPath, double start, double end, const QString &photoFolder);
