#pragma once

#include "core/Result.h"
#include "platform/AppendFile.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

/// A write-ahead journal: an append-only file of numbered, checksummed entries, each on
/// the disk before append() returns, so that an appended entry survives a crash or a
/// power cut. The payload is opaque here: every user gives its entries a type tag of its
/// own and keeps its journal in a file of its own.
///
/// Layout (all numbers little-endian):
///   file header, 28 bytes: "KJOURNAL", u32 version (1), u32 zero, u64 base sequence,
///                          u32 CRC-32 of the 24 bytes before it
///   entry: u32 payload length, u64 sequence, u16 type, u16 zero,
///          u32 CRC-32 of those 16 bytes, the payload, u32 CRC-32 of the payload
/// Sequences grow by one from the base sequence + 1; entries up to the base sequence
/// were dropped by a checkpoint (dropThrough()).
///
/// Reading stops at the first entry that is not whole and sound:
///   - an entry cut off by the end of the file, or whose payload check fails while it
///     ends exactly at the end of the file, or a tail of zero bytes, is a torn tail:
///     its append never returned (power cut), so it is dropped;
///   - any other failed check, a wrong sequence or an impossible length is damage:
///     the entries before it are used, nothing after it.
namespace journal {

inline constexpr qsizetype kHeaderBytes = 28;
inline constexpr qsizetype kEntryOverheadBytes = 24; // entry head (20) + payload check (4)
inline constexpr quint32 kMaxPayloadBytes = 16u << 20;

struct Entry
{
    quint64 sequence = 0;
    quint16 type = 0;
    QByteArray payload;
};

enum class Ending
{
    Clean,     // every byte belongs to the header or to a whole entry
    TornTail,  // the last entry was cut off and is dropped
    Damaged,   // an entry failed its checks: nothing from it on is used
    BadHeader, // the file is not a journal (or its header is damaged): nothing is used
};

struct Contents
{
    quint64 baseSequence = 0; // the last sequence dropped by a checkpoint
    QList<Entry> entries;     // the whole, sound entries in file order
    Ending ending = Ending::Clean;
    qint64 goodBytes = 0; // length of the part read (header and whole entries)
    QString problem;      // what stopped the reading, for the event log; empty when Clean

    // The sequence the last entry took (the base sequence when there is none).
    quint64 lastSequence() const;
};

// Reads a journal image by the rules above. An empty image is a clean, empty journal.
Contents parse(const QByteArray &bytes);
// Reads the journal file at path; a missing file is a clean, empty journal.
Contents readFile(const QString &path);

QByteArray encodeHeader(quint64 baseSequence);
QByteArray encodeEntry(const Entry &entry);
quint32 crc32(const char *data, qsizetype size);

/// The open journal of one file. append() and dropThrough() may be called from
/// different threads.
class Journal
{
public:
    // Reads the journal at path (recovered()) and opens it for appending: a torn tail
    // is cut off; a damaged or foreign file is kept beside as "<path>.damaged" and
    // the journal goes on after its last sound entry. Creates the file when missing.
    // While another Journal (of this or another process) has the file open, this one
    // only reads it: isReadOnly(), and every append fails.
    bool open(const QString &path);
    bool isReadOnly() const { return m_readOnly; }
    const Contents &recovered() const { return m_recovered; }

    // Writes one entry and returns its sequence once it is on the disk.
    Result<quint64> append(quint16 type, const QByteArray &payload);

    // Drops the entries up to sequence (they are kept elsewhere now) by replacing the
    // file atomically with the later entries; the base sequence becomes sequence.
    bool dropThrough(quint64 sequence);

    quint64 lastSequence() const;
    qint64 sizeBytes() const;
    QString path() const { return m_path; }
    QString error() const;

private:
    bool reopenForAppend();

    mutable QMutex m_mutex;
    QString m_path;
    platform::AppendFile m_file;
    Contents m_recovered;
    quint64 m_lastSequence = 0;
    bool m_readOnly = false;
    QString m_error;
};

} // namespace journal
