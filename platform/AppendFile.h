#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

/// A file written only at its end, each append on the disk before it returns
/// (fdatasync), readable and writable by its owner only (0600).
class AppendFile
{
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile &) = delete;
    AppendFile &operator=(const AppendFile &) = delete;

    // Opens (creating when missing) for appending; false with the reason in error(). The
    // file is locked for this object (an advisory lock, gone with the process): while
    // another holder has it, isLocked() is false and the caller should only read.
    bool open(const QString &path);
    bool isLocked() const { return m_locked; }
    void close();
    bool isOpen() const { return m_fd >= 0; }

    // Appends data and waits until it is on the disk. A failed append leaves the file
    // cut back to its old size when it can.
    bool append(const QByteArray &data);
    // Cuts the file to size bytes and waits until that is on the disk.
    bool truncate(qint64 size);
    qint64 size() const;
    const QString &error() const { return m_error; }

private:
    bool fail(const char *what);

    int m_fd = -1;
    bool m_locked = false;
    QString m_path;
    QString m_error;
};

// Flushes a folder's entries (a created or renamed file in it) to the disk.
bool syncFolder(const QString &folder);

} // namespace platform
