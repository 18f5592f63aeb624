#include "Installer.h"

#include "Product.h"

#include <QDir>
#include <platform/ShellLink.h>

namespace uninstall {
namespace {

constexpr const char *kMenuIcon = "applications-games";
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
    bool ok = writeKey(folderName);
    if (m_places.programsFolder.isEmpty())
        ok = false;
    else
        ok = writeLinks(m_places.programsFolder + QLatin1Char('/') + folderName) && ok;

    platform::ShellLink desktopLink{
        product(), product(),           m_places.programFolder + QLatin1String("/kiosk"),
        {},        m_places.dataFolder, QString::fromUtf8(kMenuIcon)};
    if (m_places.desktopFolder.isEmpty())
        return false;
    return platform::createShellLink(m_places.desktopFolder + QLatin1Char('/') +
                                         platform::shellLinkFileName(product()),
                                     desktopLink) &&
           ok;
}

bool Installer::writeKey(const QString &folderName)
{
    const QString key = QString::fromUtf8(kUninstallParentKey) + QLatin1Char('\\') + product();
    bool ok = m_keys.writeString(key, QString::fromUtf8(kFolderNameValue), folderName);
    ok = m_keys.writeString(key, QString::fromUtf8(kDisplayNameValue), product()) && ok;
    ok = m_keys.writeString(
             key, QString::fromUtf8(kUninstallStringValue),
             platform::desktopEntryExec(m_places.programFolder + QLatin1String("/uninstaller"), {})) &&
         ok;
    return m_keys.writeString(key, QString::fromUtf8(kInstallLocationValue), m_places.programFolder) && ok;
}

bool Installer::writeLinks(const QString &groupFolder)
{
    const QString icon = QString::fromUtf8(kMenuIcon);
    const platform::ShellLink kiosk{
        product(), product(),           m_places.programFolder + QLatin1String("/kiosk"),
        {},        m_places.dataFolder, icon};
    const platform::ShellLink uninstaller{linkBaseName(kUninstallLinkPrefix),
                                          linkBaseName(kUninstallLinkPrefix),
                                          m_places.programFolder + QLatin1String("/uninstaller"),
                                          {},
                                          m_places.programFolder,
                                          icon};
    const platform::ShellLink help{linkBaseName(kHelpLinkPrefix),   linkBaseName(kHelpLinkPrefix),
                                   QString::fromUtf8(kOpenProgram), {m_places.helpFile},
                                   m_places.programFolder,          QStringLiteral("help-browser")};
    bool ok = true;
    for (const auto &[baseName, link] :
         {std::pair{product(), kiosk}, std::pair{linkBaseName(kUninstallLinkPrefix), uninstaller},
          std::pair{linkBaseName(kHelpLinkPrefix), help}})
        ok = platform::createShellLink(groupFolder + QLatin1Char('/') + platform::shellLinkFileName(baseName),
                                       link) &&
             ok;
    return ok;
}

} // namespace uninstall
