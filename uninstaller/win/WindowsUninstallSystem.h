#pragma once

#include "../UninstallSystem.h"

namespace uninstall {

/// The uninstaller's operations on Windows: the message box, the shell's special folders,
/// the current user's registry hive and plain file deletion (ANSI calls, Windows-1251).
class WindowsUninstallSystem : public UninstallSystem
{
public:
    bool confirmRemoval() override;
    std::string programsFolder() override;
    std::string desktopFolder() override;
    std::string readFolderName() override;
    void deleteFile(const std::string &path) override;
    void removeEmptyFolder(const std::string &path) override;
    void deleteProductKey() override;
};

} // namespace uninstall
