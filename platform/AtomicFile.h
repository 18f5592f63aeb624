#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

enum class FileAccess
{
    Shared,
    OwnerOnly
}; // OwnerOnly: 0600, for files holding passwords

// Replaces the file at path with data so that a crash or power cut at any moment
// leaves either the old content or the new one: a temporary file beside it is
// written, flushed to disk and renamed over the old file, then the folder is flushed.
bool replaceFileAtomically(const QString &path, const QByteArray &data,
                           FileAccess access = FileAccess::Shared);

} // namespace platform
