#include "RewriteContent.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// A process rewriting a record file is killed at random moments; every time, the file
// on disk reads back as one of the two contents, never torn, never empty.
TEST(AtomicRewrite, KilledWriterLeavesTheOldOrTheNewFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Istr.v17"));
    const QByteArray a = rewriteContent(0);
    const QByteArray b = rewriteContent(1);
    ASSERT_NE(a, b);
    QRandomGenerator random(20261215);
    int sawA = 0;
    int sawB = 0;
    for (int round = 0; round < 60; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(KIOSK_BINARY_DIR "/tests/record_rewriter"), {path});
        ASSERT_TRUE(writer.waitForReadyRead(20000)) << "the writer did not start";
        QThread::usleep(random.bounded(1, 40000));
        ::kill(pid_t(writer.processId()), SIGKILL);
        writer.waitForFinished(5000);

        const recordfile::ReadResult r = recordfile::read(path);
        ASSERT_EQ(r.status, recordfile::ReadStatus::Ok) << "round " << round;
        ASSERT_TRUE(r.plain == a || r.plain == b) << "round " << round << ": torn content";
        (r.plain == a ? sawA : sawB)++;
    }
    // The kills landed at different moments of the cycle.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);
    // Temporary files of killed writers are removed by the next writer: at most the
    // last killed writer's one is left beside the file.
    EXPECT_LE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

} // namespace
