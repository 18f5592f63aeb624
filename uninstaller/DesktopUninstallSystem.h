#pragma once

#include "UninstallSystem.h"

#include <functional>
#include <platform/KeyStore.h>

namespace uninstall {

/// The uninstaller's operations on a Linux desktop: desktop entries in the XDG folders
/// and the per-user key store in place of the shell links and the registry.
class DesktopUninstallSystem : public UninstallSystem
{
public:
    explicit DesktopUninstallSystem(std::function<bool()> confirm,
                                    platform::KeyStore keys = platform::KeyStore());

    bool confirmRemoval() override;
    std::string programsFolder() override;
    std::string desktopFolder() override;
    std::string readFolderName() override;
    void deleteFile(const std::string &path) override;
    void removeEmptyFolder(const std::string &path) override;
    void deleteProductKey() override;

private:
    std::function<bool()> m_confirm;
    platform::KeyStore m_keys;
};

} // namespace uninstall
