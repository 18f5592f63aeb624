/* The Windows stand-in game for the Wine tests. It writes "<own file name>.started"
   (its process id) into its working folder and runs until "<own file name>.quit"
   appears there. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

int main(void)
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(NULL, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return 1;
    const char *name = strrchr(path, '\\');
    name = name ? name + 1 : path;
    char started[MAX_PATH + 16];
    char quit[MAX_PATH + 16];
    snprintf(started, sizeof started, "%s.started", name);
    snprintf(quit, sizeof quit, "%s.quit", name);
    FILE *f = fopen(started, "w");
    if (f) {
        fprintf(f, "%lu\n", (unsigned long)GetCurrentProcessId());
        fclose(f);
    }
    while (GetFileAttributesA(quit) == INVALID_FILE_ATTRIBUTES)
        Sleep(50);
    return 0;
}
