#pragma once

#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace recordfile {

enum class ReadStatus
{
    Ok,        // decoded, tag "2.17a"
    Missing,   // cannot be opened
    Damaged,   // stream truncated or corrupt: treated like a foreign tag
    ForeignTag // another version text: nothing applied
};

struct ReadResult
{
    ReadStatus status = ReadStatus::Missing;
    QByteArray plain; // the plain image when status is Ok
};

enum class WriteStatus
{
    Ok,
    TooLittleData, // the compressor declined (result 1): message 67, old file kept
    IoError        // the file could not be created: message 66
};

// Builds data folder + file name, adding the separator when the folder lacks it.
QString pathIn(const QString &dataFolder, const QString &fileName);

// Reads, decodes and checks the tag of a record file.
ReadResult read(const QString &path);

// Compresses the plain image at level 4 and replaces the file atomically.
WriteStatus write(const QString &path, const QByteArray &plain,
                  platform::FileAccess access = platform::FileAccess::Shared);

// Like write(), but a plain image the compressor declines leaves an empty file:
// the order history stores "no history" as a zero-length file.
WriteStatus writeOrEmpty(const QString &path, const QByteArray &plain);

// Like write(), but data are never dropped: when the compressor declines (a small or
// incompressible image), the file gets a stream of literal tokens, which every reader
// decodes like any other stream.
WriteStatus writeKeepingContent(const QString &path, const QByteArray &plain,
                                platform::FileAccess access = platform::FileAccess::Shared);

// The stream of the same format that holds every byte as a literal token (W 14, M 4).
QByteArray literalStream(const QByteArray &plain);

// Checks the version tag of a decoded plain image.
bool hasCurrentTag(const QByteArray &plain);

} // namespace recordfile
