#include "DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace platform {
namespace {

bool isSystemFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical == QLatin1String("/usr") || canonical.startsWith(QLatin1String("/usr/"));
}

bool isWritableFolder(const QString &folder)
{
    return QFileInfo(folder).isDir() && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

} // namespace

QString chooseDataFolder(const QString &executableFolder)
{
    if (!isSystemFolder(executableFolder) && isWritableFolder(executableFolder))
        return QDir::cleanPath(executableFolder);
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    const QString folder = base + QLatin1String("/kiosk");
    if (!QDir().mkpath(folder))
        return {};
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return isWritableFolder(folder) ? folder : QString();
}

} // namespace platform
