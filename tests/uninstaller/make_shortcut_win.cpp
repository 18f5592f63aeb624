// Test helper for Windows (run under Wine): make_shortcut LINK TARGET DESCRIPTION creates
// a shell link as the installation does, through IShellLinkW and IPersistFile.
#include <windows.h>
// The shell headers need the types of windows.h first.
#include <cstdio>
#include <shellapi.h>
#include <shlobj.h>

int main()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 4) {
        std::fprintf(stderr, "usage: make_shortcut LINK TARGET DESCRIPTION\n");
        return 2;
    }
    if (FAILED(CoInitialize(nullptr)))
        return 1;
    IShellLinkW *link = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void **>(&link));
    if (SUCCEEDED(result)) {
        link->SetPath(argv[2]);
        link->SetDescription(argv[3]);
        IPersistFile *file = nullptr;
        result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file));
        if (SUCCEEDED(result)) {
            result = file->Save(argv[1], TRUE);
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    if (FAILED(result))
        std::fprintf(stderr, "make_shortcut: error 0x%08lx\n", static_cast<unsigned long>(result));
    return SUCCEEDED(result) ? 0 : 1;
}
