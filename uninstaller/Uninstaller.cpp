#include "Uninstaller.h"

#include "Product.h"

#include <algorithm>

namespace uninstall {

bool isPlainFolderName(std::string_view name)
{
    const auto forbidden = [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    };
    if (std::any_of(name.begin(), name.end(), forbidden))
        return false;
    return name.find_first_not_of(". ") != std::string_view::npos;
}

Uninstaller::Uninstaller(UninstallSystem &system, PathStyle style) : m_system(system), m_style(style) {}

void Uninstaller::run()
{
    if (!m_system.confirmRemoval())
        return;
    removeProgramGroup();
    removeDesktopLink();
    m_system.deleteProductKey();
}

std::string Uninstaller::linkName(std::string_view prefix) const
{
    return std::string(prefix) + kProductName + m_style.linkExtension;
}

std::string Uninstaller::withSeparator(std::string folder) const
{
    if (!folder.empty() && folder.back() != m_style.separator)
        folder += m_style.separator;
    return folder;
}

void Uninstaller::removeProgramGroup()
{
    // Reading opens the key with creation, so a second run finds an empty key here; the
    // last step deletes it again.
    std::string folderName = m_system.readFolderName();
    if (!isPlainFolderName(folderName))
        folderName.clear(); // a value that leads outside the Programs folder is refused
    const std::string programs = withSeparator(m_system.programsFolder());
    if (programs.empty())
        return; // no Programs folder: relative paths would hit the working folder

    const std::string group = withSeparator(programs + folderName);
    m_system.deleteFile(group + linkName(""));
    m_system.deleteFile(group + linkName(kUninstallLinkPrefix));
    m_system.deleteFile(group + linkName(kHelpLinkPrefix));
    // Without a folder name the group is the Programs folder itself, which stays.
    if (!folderName.empty())
        m_system.removeEmptyFolder(programs + folderName);
}

void Uninstaller::removeDesktopLink()
{
    const std::string desktop = withSeparator(m_system.desktopFolder());
    if (!desktop.empty())
        m_system.deleteFile(desktop + linkName(""));
}

} // namespace uninstall
