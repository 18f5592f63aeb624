// The uninstaller for Windows: asks once, removes the shortcuts, the Start-menu folder and
// the uninstall key, and always ends with exit code 0.
#include "../Uninstaller.h"
#include "WindowsUninstallSystem.h"

int main()
{
    uninstall::WindowsUninstallSystem system;
    uninstall::Uninstaller(system, {'\\', ".lnk"}).run();
    return 0;
}
