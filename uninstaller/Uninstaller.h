#pragma once

#include "UninstallSystem.h"

#include <string>
#include <string_view>

namespace uninstall {

// True when name can only name a folder directly inside the Programs folder: not empty,
// no separator, drive or stream colon, control character, and not only dots and spaces
// (Windows drops trailing dots and spaces, so ".. " is "..").
bool isPlainFolderName(std::string_view name);

/// The removal of the installation's shortcuts, Start-menu folder and uninstall key,
/// the same on every platform; the platform supplies the operations.
class Uninstaller
{
public:
    Uninstaller(UninstallSystem &system, PathStyle style);

    // Asks once, then removes what the installation created; every step is attempted
    // whatever happened to the previous one.
    void run();

private:
    std::string linkName(std::string_view prefix) const;
    std::string withSeparator(std::string folder) const;
    void removeProgramGroup();
    void removeDesktopLink();

    UninstallSystem &m_system;
    PathStyle m_style;
};

} // namespace uninstall
