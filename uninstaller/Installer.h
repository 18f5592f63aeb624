#pragma once

#include <QString>
#include <platform/KeyStore.h>
#include <platform/ShellLink.h>

namespace uninstall {

/// Where the installed programs lie and where the user's entries go.
struct InstallPlaces
{
    QString programFolder;  // kiosk, uninstaller
    QString helpFile;       // opened by the help entry
    QString dataFolder;     // the kiosk entry's working folder
    QString programsFolder; // the applications menu
    QString desktopFolder;
};

/// The per-user part of the installation (kiosk-install): the menu folder with the kiosk,
/// uninstall and help entries, the desktop entry and the product's uninstall key with the
/// menu folder's name, everything the uninstaller removes again.
class Installer
{
public:
    Installer(InstallPlaces places, platform::KeyStore keys = platform::KeyStore());

    // Creates every entry; false when one of them could not be written (the others are
    // still attempted).
    bool install(const QString &folderName);

private:
    platform::ShellLink kioskLink() const;
    bool writeKey(const QString &folderName);
    bool writeLinks(const QString &groupFolder);
    bool writeDesktopLink();

    InstallPlaces m_places;
    platform::KeyStore m_keys;
};

} // namespace uninstall
