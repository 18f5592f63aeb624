#include "AppendFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

AppendFile::~AppendFile()
{
    close();
}

bool AppendFile::fail(const char *what)
{
    m_error = QStringLiteral("%1 %2: %3")
                  .arg(QLatin1String(what), m_path, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

bool AppendFile::open(const QString &path)
{
    close();
    m_path = path;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail("open");
    ::fchmod(fd, 0600); // an older file of wider mode is narrowed too
    m_fd = fd;
    m_locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    return true;
}

void AppendFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
    m_fd = -1;
    m_locked = false;
}

qint64 AppendFile::size() const
{
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return -1;
    return qint64(st.st_size);
}

bool AppendFile::append(const QByteArray &data)
{
    if (m_fd < 0) {
        m_error = QStringLiteral("%1 is not open").arg(m_path);
        return false;
    }
    const qint64 before = size();
    const char *p = data.constData();
    size_t left = size_t(data.size());
    while (left > 0) {
        const ssize_t w = ::write(m_fd, p, left);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            fail("write");
            if (before >= 0 &&
                ::ftruncate(m_fd, before) == 0) // no half entry left for the next one to follow
                ::fdatasync(m_fd);
            return false;
        }
        p += w;
        left -= size_t(w);
    }
    if (::fdatasync(m_fd) != 0)
        return fail("fdatasync");
    return true;
}

bool AppendFile::truncate(qint64 size)
{
    if (m_fd < 0)
        return false;
    if (::ftruncate(m_fd, off_t(size)) != 0)
        return fail("ftruncate");
    if (::fdatasync(m_fd) != 0)
        return fail("fdatasync");
    return true;
}

bool syncFolder(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace platform
