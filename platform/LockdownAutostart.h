#pragma once

#include <QString>

namespace platform {

/// The autostart entry of the kiosk (UpdateAutostart): "<product>.desktop" in the
/// folder the desktop session starts programs from, starting the program's executable
/// in the data folder.
struct AutostartEntry
{
    QString folder;     // the startup folder (shellFolderPath(ShellFolder::Startup))
    QString program;    // absolute path of the executable
    QString dataFolder; // its working folder
};

// The entry's full path in the folder.
QString autostartFilePath(const QString &folder);
// Creates the entry when on (its folder too), deletes it when off; false when the
// file could not be written or removed.
bool updateAutostart(const AutostartEntry &entry, bool on);

} // namespace platform
