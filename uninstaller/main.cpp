// The uninstaller: asks once, removes the menu folder with its entries, the desktop entry
// and the product's key, and always ends with exit code 0. The program folder and the
// hall's data files stay.
#include "ConfirmationBox.h"
#include "DesktopUninstallSystem.h"
#include "Uninstaller.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Yes and No in the user's language, as the system's own message box has them.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&qtTexts);
    uninstall::DesktopUninstallSystem system(&uninstall::askForConfirmation);
    uninstall::Uninstaller(system, {'/', ".desktop"}).run();
    return 0;
}
