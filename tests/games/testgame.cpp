// A stand-in game for the launch tests. Started without arguments, it writes
// "<own name>.started" (its process id) into its working folder and runs until
// SIGTERM or until "<own name>.quit" appears there. With "<own name>.stubborn" in
// the folder it ignores SIGTERM, so only SIGKILL ends it.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onTerm(int)
{
    g_stop = 1;
}

bool exists(const std::string &path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

} // namespace

int main(int, char **argv)
{
    const char *slash = std::strrchr(argv[0], '/');
    const std::string name = slash ? slash + 1 : argv[0];
    if (exists(name + ".stubborn"))
        std::signal(SIGTERM, SIG_IGN);
    else
        std::signal(SIGTERM, onTerm);
    const std::string started = name + ".started";
    if (FILE *f = std::fopen((started + ".tmp").c_str(), "w")) {
        std::fprintf(f, "%d\n", int(::getpid()));
        std::fclose(f);
        std::rename((started + ".tmp").c_str(), started.c_str());
    }
    while (!g_stop && !exists(name + ".quit"))
        ::usleep(20000);
    return 0;
}
