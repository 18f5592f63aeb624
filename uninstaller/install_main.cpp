// kiosk-install: creates the current user's entries of an installed kiosk (the menu
// folder with the kiosk, uninstall and help entries, the desktop entry and the uninstall
// key). With --first-run it does so only once per user, so the kiosk session can call it
// at every log-in without bringing back what the user uninstalled.
#include "Installer.h"
#include "Product.h"
#include "Uninstaller.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <platform/DataFolder.h>
#include <platform/ShellFolders.h>

namespace {

QString firstRunMarker()
{
    return QFileInfo(platform::KeyStore::defaultFilePath()).absolutePath() + QLatin1String("/installed");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates the current user's menu and desktop entries "
                                                    "of the installed kiosk and its uninstall key."));
    parser.addHelpOption();
    const QCommandLineOption programFolder(QStringLiteral("program-folder"),
                                           QStringLiteral("Folder of kiosk and uninstaller (default: this "
                                                          "program's folder)."),
                                           QStringLiteral("folder"), QCoreApplication::applicationDirPath());
    const QCommandLineOption helpFile(QStringLiteral("help-file"),
                                      QStringLiteral("File the help entry opens."), QStringLiteral("file"),
                                      QStringLiteral("/usr/share/doc/kiosk/README.md"));
    const QCommandLineOption folderName(
        QStringLiteral("folder-name"), QStringLiteral("Name of the applications-menu folder."),
        QStringLiteral("name"), QString::fromUtf8(uninstall::kDefaultFolderName));
    const QCommandLineOption firstRun(
        QStringLiteral("first-run"),
        QStringLiteral("Do nothing when this user already ran the installation."));
    parser.addOptions({programFolder, helpFile, folderName, firstRun});
    parser.process(application);

    const QString name = parser.value(folderName);
    if (!uninstall::isPlainFolderName(name.toStdString())) {
        std::fprintf(stderr, "kiosk-install: the folder name must be a plain name\n");
        return 2;
    }
    if (parser.isSet(firstRun) && QFileInfo::exists(firstRunMarker()))
        return 0;

    const QString programs = QDir(parser.value(programFolder)).absolutePath();
    uninstall::InstallPlaces places{programs, parser.value(helpFile), platform::chooseDataFolder(programs),
                                    platform::shellFolderPath(platform::ShellFolder::Programs),
                                    platform::shellFolderPath(platform::ShellFolder::Desktop)};
    const bool ok = uninstall::Installer(places).install(name);
    QFile marker(firstRunMarker());
    if (ok && marker.open(QIODevice::WriteOnly))
        marker.write(
            "The per-user entries were created once; kiosk-install --first-run leaves them alone.\n");
    if (!ok)
        std::fprintf(stderr, "kiosk-install: some entries could not be written\n");
    return ok ? 0 : 1;
}
