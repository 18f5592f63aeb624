#include "ShellFolders.h"

#include <QStandardPaths>

namespace platform {

QString shellFolderPath(ShellFolder folder)
{
    switch (folder) {
    case ShellFolder::Programs:
        return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    case ShellFolder::Desktop:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case ShellFolder::Startup: {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        return config.isEmpty() ? QString() : config + QLatin1String("/autostart");
    }
    case ShellFolder::Documents:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    return {};
}

} // namespace platform
