#include "WindowsUninstallSystem.h"

#include "../Product.h"

#include <windows.h>
// The shell headers need the types of windows.h first.
#include <algorithm>
#include <shlobj.h>

namespace uninstall {
namespace {

// The shell's path of a special folder, or "" when the shell does not know it.
std::string specialFolder(int csidl)
{
    LPITEMIDLIST items = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &items)) || !items)
        return {};
    char path[MAX_PATH] = {};
    const bool found = SHGetPathFromIDListA(items, path);
    IMalloc *allocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&allocator)) && allocator) {
        allocator->Free(items);
        allocator->Release();
    }
    return found ? std::string(path) : std::string();
}

std::string productKeyPath()
{
    return std::string(kUninstallParentKey) + "\\" + kProductName;
}

} // namespace

bool WindowsUninstallSystem::confirmRemoval()
{
    return MessageBoxA(nullptr, kConfirmationText, kConfirmationCaption, MB_ICONERROR | MB_YESNO) == IDYES;
}

std::string WindowsUninstallSystem::programsFolder()
{
    return specialFolder(CSIDL_PROGRAMS);
}

std::string WindowsUninstallSystem::desktopFolder()
{
    return specialFolder(CSIDL_DESKTOPDIRECTORY);
}

std::string WindowsUninstallSystem::readFolderName()
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, productKeyPath().c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return {};
    std::string name;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, kFolderNameValue, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0) {
        name.resize(size);
        if (RegQueryValueExA(key, kFolderNameValue, nullptr, nullptr, reinterpret_cast<BYTE *>(name.data()),
                             &size) == ERROR_SUCCESS)
            name.resize(std::min<std::size_t>(size, name.find('\0'))); // stored with its terminator
        else
            name.clear();
    }
    RegCloseKey(key);
    return name;
}

void WindowsUninstallSystem::deleteFile(const std::string &path)
{
    DeleteFileA(path.c_str());
}

void WindowsUninstallSystem::removeEmptyFolder(const std::string &path)
{
    RemoveDirectoryA(path.c_str());
}

void WindowsUninstallSystem::deleteProductKey()
{
    HKEY parent = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kUninstallParentKey, 0, KEY_ALL_ACCESS, &parent) != ERROR_SUCCESS)
        return;
    RegDeleteTreeA(parent, kProductName);
    RegCloseKey(parent);
}

} // namespace uninstall
