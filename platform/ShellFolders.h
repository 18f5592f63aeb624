#pragma once

#include <QString>

namespace platform {

/// The user's special folders that the shell names by identifier (CSIDL_PROGRAMS,
/// CSIDL_DESKTOPDIRECTORY, the Startup and Documents folders), placed as XDG places them.
enum class ShellFolder
{
    Programs, // the applications menu: <XDG data folder>/applications
    Desktop,  // XDG_DESKTOP_DIR
    Startup,  // <XDG configuration folder>/autostart
    Documents // XDG_DOCUMENTS_DIR
};

// The folder's path without a trailing separator, or "" when it cannot be found.
QString shellFolderPath(ShellFolder folder);

} // namespace platform
