#pragma once

#include <QString>

namespace platform {

// The folder of the hall's data files. A hall that runs the program from a folder of its
// own (writable, not under /usr) keeps its data beside the executable; a program installed
// by the package keeps them in <XDG data folder>/kiosk, created (owner-only) on first use.
// Returns "" when neither can be used.
QString chooseDataFolder(const QString &executableFolder);

} // namespace platform
