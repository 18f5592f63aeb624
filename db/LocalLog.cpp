#include "db/LocalLog.h"

#include "core/DateTime.h"
#include "db/Cp1251.h"

#include <QFile>
#include <QJsonObject>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>

namespace {

constexpr int kHeader = 16; // time, code, N

void putDouble(QByteArray &out, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    char buf[8];
    qToLittleEndian(bits, buf);
    out.append(buf, 8);
}

void putInt(QByteArray &out, qint32 v)
{
    char buf[4];
    qToLittleEndian(v, buf);
    out.append(buf, 4);
}

constexpr qint64 kMaxFileSize = qint64(1) << 30; // a log beyond 1 GiB is not read whole
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

struct Parsed
{
    QList<LocalLogRecord> records;
    qsizetype consumed = 0; // bytes of whole, well-formed records from the start
};

// Reads records from `data`; stops at the first that does not fit or is malformed.
Parsed parse(const QByteArray &data)
{
    QList<LocalLogRecord> records;
    qsizetype pos = 0;
    while (data.size() - pos >= kHeader) {
        const char *p = data.constData() + pos;
        LocalLogRecord r;
        const quint64 bits = qFromLittleEndian<quint64>(p);
        std::memcpy(&r.time, &bits, sizeof r.time);
        r.code = qFromLittleEndian<qint32>(p + 8);
        const qint32 n = qFromLittleEndian<qint32>(p + 12);
        if (n < 1 || n > LocalLog::kMaxText + 1 || data.size() - pos - kHeader < n)
            break;
        const int len = qMin(int(static_cast<unsigned char>(p[kHeader])), n - 1);
        r.text = QByteArray(p + kHeader + 1, len);
        records.append(r);
        pos += kHeader + n;
    }
    return Parsed{records, pos};
}

QByteArray readAll(const QString &path, bool *ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly) && f.size() <= kMaxFileSize;
    return *ok ? f.readAll() : QByteArray();
}

} // namespace

LocalLog::LocalLog(QString path) : m_path(std::move(path)) {}

QByteArray LocalLog::encodeRecord(double time, qint32 code, const QString &text)
{
    return encodeRecordBytes(time, code, cp1251::fromUnicode(text));
}

QByteArray LocalLog::encodeRecordBytes(double time, qint32 code, const QByteArray &text)
{
    const QByteArray bytes = text.left(kMaxText);
    QByteArray out;
    out.reserve(kHeader + 1 + bytes.size());
    putDouble(out, time);
    putInt(out, code);
    putInt(out, qint32(bytes.size() + 1));
    out.append(char(bytes.size()));
    out.append(bytes);
    return out;
}

bool LocalLog::append(double time, qint32 code, const QString &text) const
{
    QFile f(m_path);
    const bool created = !f.exists();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    if (created)
        f.setPermissions(kOwnerOnly); // the log names people and amounts
    const QByteArray record = encodeRecord(time, code, text);
    // One write call, so another reader never sees half a record of ours.
    return f.write(record) == record.size();
}

QList<LocalLogRecord> LocalLog::read() const
{
    bool ok = false;
    return parse(readAll(m_path, &ok)).records;
}

bool LocalLog::isRepeat(const LocalLogRecord &record, const LocalLogRecord *previous)
{
    return previous && previous->time == record.time && previous->code == record.code;
}

bool LocalLog::prune(double cutOff) const
{
    if (!QFile::exists(m_path))
        return true;
    bool ok = false;
    const QByteArray data = readAll(m_path, &ok);
    if (!ok)
        return false;
    const Parsed parsed = parse(data);
    QByteArray kept;
    kept.reserve(data.size());
    const LocalLogRecord *previous = nullptr;
    for (const LocalLogRecord &r : parsed.records) {
        if (r.time >= cutOff && !isRepeat(r, previous))
            kept.append(encodeRecordBytes(r.time, r.code, r.text));
        previous = &r;
    }
    // A torn or damaged record stops the reading; what follows it is kept as it is
    // rather than lost with the pruning.
    if (parsed.consumed < data.size()) {
        qWarning("log.v17: %lld bytes after offset %lld are unreadable and kept unpruned",
                 static_cast<long long>(data.size() - parsed.consumed),
                 static_cast<long long>(parsed.consumed));
        kept.append(data.mid(parsed.consumed));
    }
    // QSaveFile writes beside the log, flushes and renames over it: a crash leaves the
    // old log or the pruned one, never a torn file.
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.setPermissions(kOwnerOnly);
    out.write(kept);
    return out.commit();
}

QJsonArray logToJson(const QString &path)
{
    QJsonArray out;
    for (const LocalLogRecord &r : LocalLog(path).read()) {
        QJsonObject o;
        o.insert(QStringLiteral("time"), r.time);
        o.insert(QStringLiteral("timeText"),
                 datetime::toQDateTime(r.time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        o.insert(QStringLiteral("code"), r.code);
        o.insert(QStringLiteral("text"), cp1251::toUnicode(r.text));
        o.insert(QStringLiteral("textHex"), QString::fromLatin1(r.text.toHex()));
        out.append(o);
    }
    return out;
}
