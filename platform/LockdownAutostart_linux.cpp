#include "LockdownAutostart.h"
#include "ShellLink.h"
#include "core/Helpers.h"

#include <QDir>
#include <QFile>

namespace platform {

QString autostartFilePath(const QString &folder)
{
    return QDir(folder).filePath(shellLinkFileName(QLatin1String(kProductTitle)));
}

bool updateAutostart(const AutostartEntry &entry, bool on)
{
    if (entry.folder.isEmpty())
        return false;
    const QString path = autostartFilePath(entry.folder);
    if (!on)
        return !QFile::exists(path) || QFile::remove(path);
    ShellLink link;
    link.caption = QLatin1String(kProductTitle);
    link.description = QLatin1String(kProductTitle);
    link.program = entry.program;
    link.workingFolder = entry.dataFolder;
    return createShellLink(path, link);
}

} // namespace platform
