// The uninstaller: asks once, removes the menu folder with its entries, the desktop entry
// and the product's key, and always ends with exit code 0. The program folder and the
// hall's data files stay.
#include "ConfirmationBox.h"
#include "DesktopUninstallSystem.h"
#include "Uninstaller.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    uninstall::DesktopUninstallSystem system(&uninstall::askForConfirmation);
    uninstall::Uninstaller(system, {'/', ".desktop"}).run();
    return 0;
}
