#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>

/// One record of the local event log.
struct LocalLogRecord
{
    double time = 0; // date-time serial of the event
    qint32 code = 0; // action code
    QByteArray text; // text in Windows-1251, at most 255 bytes
};

/// The local event log "log.v17": records appended back to back, no header, little
/// endian: double time, int32 code, int32 N, then N bytes = one length byte L = N-1
/// and L bytes of text. The file is opened and closed for every record.
class LocalLog
{
public:
    static constexpr int kMaxText = 255;

    explicit LocalLog(QString path);
    const QString &path() const { return m_path; }

    static QByteArray encodeRecord(double time, qint32 code, const QString &text);
    static QByteArray encodeRecordBytes(double time, qint32 code, const QByteArray &text);
    bool append(double time, qint32 code, const QString &text) const;
    // Every whole record from the start; a damaged or cut record ends the list.
    QList<LocalLogRecord> read() const;
    // Keeps the records not earlier than cutOff, dropping a record whose time and code
    // equal those of the record before it. The kept records are written to a
    // temporary file that replaces the log only when complete.
    bool prune(double cutOff) const;

    // True when the record repeats the time and code of the one before it.
    static bool isRepeat(const LocalLogRecord &record, const LocalLogRecord *previous);

private:
    QString m_path;
};

// All records as JSON objects {time, timeText, code, text, textHex} for support tools.
QJsonArray logToJson(const QString &path);
