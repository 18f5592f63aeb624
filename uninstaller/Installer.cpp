#include "Installer.h"

#include "Product.h"

#include <QDir>
#include <platform/ShellLink.h>

namespace uninstall {
namespace {

constexpr const char *kMenuIcon = "applications-games";
constexpr const char *kHelpIcon = "help-browser";
constexpr const char *kOpenProgram = "xdg-open"; // opens the help file with the desktop's viewer

QString product()
{
    return QString::fromUtf8(kProductName);
}

QString linkBaseName(const char *prefix)
{
    return QString::fromUtf8(prefix) + product();
}

} // namespace

Installer::Installer(InstallPlaces places, platform::KeyStore keys)
    : m_places(std::move(places)), m_keys(std::move(keys))
{
}

bool Installer::install(const QString &folderName)
{
    // Every part is attempted, whatever happened to the one before.
    const bool keyWritten = writeKey(folderName);
    const bool menuWritten = !m_places.programsFolder.isEmpty() &&
                             writeLinks(m_places.programsFolder + QLatin1Char('/') + folderName);
    const bool desktopWritten = !m_places.desktopFolder.isEmpty() && writeDesktopLink();
    return keyWritten && menuWritten && desktopWritten;
}

platform::ShellLink Installer::kioskLink() const
{
    platform::ShellLink link;
    link.caption = link.description = product();
    link.program = m_places.programFolder + QLatin1String("/kiosk");
    link.workingFolder = m_places.dataFolder;
    link.icon = QString::fromUtf8(kMenuIcon);
    return link;
}

bool Installer::writeDesktopLink()
{
    return platform::createShellLink(
        m_places.desktopFolder + QLatin1Char('/') + platform::shellLinkFileName(product()), kioskLink());
}

bool Installer::writeKey(const QString &folderName)
{
    const QString key = QString::fromUtf8(kUninstallParentKey) + QLatin1Char('\\') + product();
    const QString uninstallCommand =
        platform::desktopEntryExec(m_places.programFolder + QLatin1String("/uninstaller"), {});
    const std::pair<const char *, QString> values[] = {{kFolderNameValue, folderName},
                                                       {kDisplayNameValue, product()},
                                                       {kUninstallStringValue, uninstallCommand},
                                                       {kInstallLocationValue, m_places.programFolder}};
    bool ok = true;
    for (const auto &[name, value] : values)
        ok = m_keys.writeString(key, QString::fromUtf8(name), value) && ok;
    return ok;
}

bool Installer::writeLinks(const QString &groupFolder)
{
    const QString uninstallName = linkBaseName(kUninstallLinkPrefix);
    const QString helpName = linkBaseName(kHelpLinkPrefix);
    platform::ShellLink uninstaller = kioskLink();
    uninstaller.caption = uninstaller.description = uninstallName;
    uninstaller.program = m_places.programFolder + QLatin1String("/uninstaller");
    uninstaller.workingFolder = m_places.programFolder;
    platform::ShellLink help = uninstaller;
    help.caption = help.description = helpName;
    help.program = QString::fromUtf8(kOpenProgram);
    help.arguments = {m_places.helpFile};
    help.icon = QString::fromUtf8(kHelpIcon);

    bool ok = true;
    for (const auto &[baseName, link] : {std::pair{product(), kioskLink()},
                                         std::pair{uninstallName, uninstaller}, std::pair{helpName, help}})
        ok = platform::createShellLink(groupFolder + QLatin1Char('/') + platform::shellLinkFileName(baseName),
                                       link) &&
             ok;
    return ok;
}

} // namespace uninstall
