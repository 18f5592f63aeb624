#include "Journal.h"

#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QtEndian>
#include <array>
#include <cstring>

namespace journal {

namespace {

constexpr char kMagic[8] = {'K', 'J', 'O', 'U', 'R', 'N', 'A', 'L'};
constexpr quint32 kVersion = 1;
constexpr qsizetype kEntryHeadBytes = 20;

constexpr std::array<quint32, 256> makeCrcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<quint32, 256> kCrcTable = makeCrcTable();

template <typename T> void put(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

template <typename T> T take(const char *p)
{
    return qFromLittleEndian<T>(p);
}

bool allZero(const char *p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

void stop(Contents &c, Ending ending, QString problem)
{
    c.ending = ending;
    c.problem = std::move(problem);
}

} // namespace

quint32 crc32(const char *data, qsizetype size)
{
    quint32 c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        c = kCrcTable[(c ^ quint8(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

quint64 Contents::lastSequence() const
{
    return entries.isEmpty() ? baseSequence : entries.constLast().sequence;
}

QByteArray encodeHeader(quint64 baseSequence)
{
    QByteArray out(kMagic, sizeof kMagic);
    put<quint32>(out, kVersion);
    put<quint32>(out, 0);
    put<quint64>(out, baseSequence);
    put<quint32>(out, crc32(out.constData(), out.size()));
    return out;
}

QByteArray encodeEntry(const Entry &entry)
{
    QByteArray out;
    out.reserve(kEntryOverheadBytes + entry.payload.size());
    put<quint32>(out, quint32(entry.payload.size()));
    put<quint64>(out, entry.sequence);
    put<quint16>(out, entry.type);
    put<quint16>(out, 0);
    put<quint32>(out, crc32(out.constData(), out.size()));
    out.append(entry.payload);
    put<quint32>(out, crc32(entry.payload.constData(), entry.payload.size()));
    return out;
}

Contents parse(const QByteArray &bytes)
{
    Contents c;
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    if (size == 0)
        return c;
    if (size < kHeaderBytes) {
        // The header is written whole by an atomic replacement; a shorter file is not ours.
        stop(c, Ending::BadHeader, QStringLiteral("the file is shorter than a journal header"));
        return c;
    }
    if (std::memcmp(data, kMagic, sizeof kMagic) != 0 || take<quint32>(data + 8) != kVersion ||
        take<quint32>(data + 12) != 0 || take<quint32>(data + 24) != crc32(data, 24)) {
        stop(c, Ending::BadHeader, QStringLiteral("the journal header is damaged or of another version"));
        return c;
    }
    c.baseSequence = take<quint64>(data + 16);
    qsizetype at = kHeaderBytes;
    quint64 expected = c.baseSequence + 1;
    while (at < size) {
        const qsizetype left = size - at;
        const char *p = data + at;
        if (allZero(p, left)) {
            stop(c, Ending::TornTail, QStringLiteral("%1 zero bytes after the last entry").arg(left));
            break;
        }
        if (left < kEntryHeadBytes) {
            stop(c, Ending::TornTail, QStringLiteral("an entry head cut off after %1 bytes").arg(left));
            break;
        }
        if (take<quint32>(p + 16) != crc32(p, 16)) {
            stop(c, Ending::Damaged, QStringLiteral("the head of entry %1 fails its check").arg(expected));
            break;
        }
        const quint32 length = take<quint32>(p);
        const quint64 sequence = take<quint64>(p + 4);
        if (length > kMaxPayloadBytes || sequence != expected || take<quint16>(p + 14) != 0) {
            stop(c, Ending::Damaged,
                 QStringLiteral("entry %1 has sequence %2, length %3 or reserved bits set")
                     .arg(expected)
                     .arg(sequence)
                     .arg(length));
            break;
        }
        const qsizetype whole = kEntryOverheadBytes + qsizetype(length);
        if (left < whole) {
            stop(c, Ending::TornTail,
                 QStringLiteral("entry %1 cut off after %2 of %3 bytes").arg(sequence).arg(left).arg(whole));
            break;
        }
        const char *payload = p + kEntryHeadBytes;
        if (take<quint32>(payload + length) != crc32(payload, length)) {
            // An append whose flush never returned may leave its full length with
            // unwritten data; only a last entry can be such a one.
            stop(c, left == whole ? Ending::TornTail : Ending::Damaged,
                 QStringLiteral("the payload of entry %1 fails its check").arg(sequence));
            break;
        }
        c.entries.append(Entry{sequence, take<quint16>(p + 12), QByteArray(payload, length)});
        at += whole;
        ++expected;
    }
    c.goodBytes = c.ending == Ending::BadHeader ? 0 : at;
    if (c.ending == Ending::Clean)
        c.goodBytes = size;
    return c;
}

Contents readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Contents{};
    return parse(file.readAll());
}

bool Journal::open(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    m_path = path;
    // Opened (and locked) before reading, so that what is read is what this one goes on from.
    if (!m_file.open(path)) {
        m_error = m_file.error();
        return false;
    }
    m_readOnly = !m_file.isLocked();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        m_file.close();
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    m_recovered = parse(bytes);
    m_lastSequence = m_recovered.lastSequence();
    if (m_readOnly) {
        m_error = QStringLiteral("%1 is in use by another program").arg(path);
        return true;
    }

    const bool damaged = m_recovered.ending == Ending::Damaged || m_recovered.ending == Ending::BadHeader;
    if (damaged) // the unreadable rest stays at hand for whoever looks into it
        platform::replaceFileAtomically(path + QStringLiteral(".damaged"), bytes,
                                        platform::FileAccess::OwnerOnly);
    if (bytes.isEmpty() || m_recovered.ending == Ending::BadHeader) {
        const QByteArray fresh = encodeHeader(m_lastSequence);
        if (!platform::replaceFileAtomically(path, fresh, platform::FileAccess::OwnerOnly) ||
            !m_file.open(path)) {
            m_error = QStringLiteral("cannot create %1").arg(path);
            m_file.close();
            return false;
        }
        m_recovered.goodBytes = fresh.size();
    }
    if (m_file.size() != m_recovered.goodBytes && !m_file.truncate(m_recovered.goodBytes)) {
        m_error = m_file.error();
        m_file.close();
        return false;
    }
    return true;
}

Result<quint64> Journal::append(quint16 type, const QByteArray &payload)
{
    QMutexLocker lock(&m_mutex);
    if (m_readOnly || !m_file.isOpen())
        return Result<quint64>::failure(QStringLiteral("%1 is not open for appending").arg(m_path));
    if (quint64(payload.size()) > kMaxPayloadBytes)
        return Result<quint64>::failure(
            QStringLiteral("a journal entry of %1 bytes is too long").arg(payload.size()));
    const quint64 sequence = m_lastSequence + 1;
    if (!m_file.append(encodeEntry(Entry{sequence, type, payload}))) {
        m_error = m_file.error();
        return Result<quint64>::failure(m_error);
    }
    m_lastSequence = sequence;
    return sequence;
}

bool Journal::dropThrough(quint64 sequence)
{
    QMutexLocker lock(&m_mutex);
    if (m_readOnly || !m_file.isOpen())
        return false;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read %1: %2").arg(m_path, file.errorString());
        return false;
    }
    const Contents now = parse(file.readAll());
    file.close();
    if (now.ending != Ending::Clean) { // our own appends are whole: something else wrote here
        m_error = QStringLiteral("%1 changed under the program: %2").arg(m_path, now.problem);
        return false;
    }
    if (sequence <= now.baseSequence)
        return true;
    QByteArray rest = encodeHeader(std::min(sequence, m_lastSequence));
    for (const Entry &entry : now.entries)
        if (entry.sequence > sequence)
            rest.append(encodeEntry(entry));
    m_file.close();
    const bool replaced = platform::replaceFileAtomically(m_path, rest, platform::FileAccess::OwnerOnly);
    if (!replaced)
        m_error = QStringLiteral("cannot replace %1").arg(m_path);
    if (!m_file.open(m_path)) {
        m_error = m_file.error();
        return false;
    }
    return replaced;
}

quint64 Journal::lastSequence() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastSequence;
}

qint64 Journal::sizeBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_file.size();
}

QString Journal::error() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

} // namespace journal
