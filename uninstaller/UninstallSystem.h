#pragma once

#include <string>

namespace uninstall {

/// What the removal needs from the operating system: one implementation per platform.
/// Every operation ignores its own failure; lookups that fail return an empty string.
class UninstallSystem
{
public:
    virtual ~UninstallSystem() = default;

    virtual bool confirmRemoval() = 0; // true only when the user answered Yes
    virtual std::string programsFolder() = 0;
    virtual std::string desktopFolder() = 0;
    // Opens (creating when missing) the product's uninstall key and reads the Start-menu
    // folder name; a missing value reads as "".
    virtual std::string readFolderName() = 0;
    virtual void deleteFile(const std::string &path) = 0;
    virtual void removeEmptyFolder(const std::string &path) = 0;
    // Deletes the product's uninstall key with everything under it, without creating its
    // parent.
    virtual void deleteProductKey() = 0;
};

/// How a platform spells paths and shortcut files.
struct PathStyle
{
    char separator;            // '\\' or '/'
    const char *linkExtension; // ".lnk" or ".desktop"
};

} // namespace uninstall
