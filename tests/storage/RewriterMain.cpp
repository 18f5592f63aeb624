// Rewrites one record file over and over with two alternating contents, until killed.
// Used by the crash test of atomic record-file replacement.
#include "RewriteContent.h"
#include "storage/RecordFile.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray images[2] = {rewriteContent(0), rewriteContent(1)};
    for (unsigned i = 0;; ++i) {
        if (recordfile::write(path, images[i % 2]) != recordfile::WriteStatus::Ok)
            return 1;
        if (i == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
