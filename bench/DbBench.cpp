// Event-log row in server mode (connection probe + insert, as every logged action
// costs) and the motion check on two full-HD frames.
#include "core/Prompter.h"
#include "db/Database.h"
#include "db/EventLogWriter.h"
#include "db/MotionDetector.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

class SilentPrompter : public Prompter
{
public:
    void ShowWarning(const QString &) override {}
    bool AskYesNo(const QString &, Sound) override { return true; }
    void ClickSound() override {}
};

QString quoted(const QString &s)
{
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

bool isql(const QString &script)
{
    QProcess p;
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b")});
    if (!p.waitForStarted())
        return false;
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return p.exitCode() == 0;
}

// Average ms per logEvent row over `rows` rows, or a negative value without a server.
double logRowServerMs(int rows)
{
    const auto env = QProcessEnvironment::systemEnvironment();
    if (env.value(QStringLiteral("KIOSK_FB_HOST")).isEmpty()) {
        std::printf("log_row_server: skipped (KIOSK_FB_HOST not set; run under scripts/test.sh services)\n");
        return -1;
    }
    const QString host = env.value(QStringLiteral("KIOSK_FB_HOST"));
    const QString port = env.value(QStringLiteral("KIOSK_FB_PORT"), QStringLiteral("3050"));
    const QString user = env.value(QStringLiteral("KIOSK_FB_USER"));
    const QString password = env.value(QStringLiteral("KIOSK_FB_PASSWORD"));
    const QString path =
        QDir(env.value(QStringLiteral("KIOSK_FB_DIR")))
            .filePath(QStringLiteral("bench_%1.fdb").arg(QCoreApplication::applicationPid()));
    const QString target = host + QLatin1Char('/') + port + QLatin1Char(':') + path;
    if (!isql(QStringLiteral(
                  "CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n"
                  "CREATE TABLE STOL (ID INTEGER, SKIDKA INTEGER, COMP INTEGER, ID_ZAV INTEGER);\n"
                  "CREATE TABLE LOG (ID_ZAV INTEGER, VREM DOUBLE PRECISION, COMP INTEGER, VERS INTEGER, "
                  "DEYSTV INTEGER, NTAB INTEGER, IDIZM INTEGER, PRIM VARCHAR(1000));\nCOMMIT;\n")
                  .arg(quoted(target), quoted(user), quoted(password)))) {
        std::printf("log_row_server: skipped (could not create a database)\n");
        return -1;
    }
    double ms = -1;
    {
        SilentPrompter prompter;
        ManualClock clock(45000.5);
        Database db(prompter, clock);
        db.setCredentials(user, password);
        DbSettings s;
        s.mode = DatabaseMode::Server;
        s.serverAddress = host;
        s.port = port.toInt();
        s.databaseFile = path;
        db.setSettings(s);
        QTemporaryDir data;
        EventLogWriter log(db, data.path());
        if (db.connectAtStart() == Database::Outcome::Continue) {
            log.logEvent(1); // warm-up: prepares the probe and the insert
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < rows; ++i)
                log.logEvent(104, 0, 0, QStringLiteral("Игра %1").arg(i));
            ms = timer.nsecsElapsed() / 1e6 / rows;
            // Where the time goes: the probe alone, the committed insert alone.
            timer.restart();
            for (int i = 0; i < rows; ++i)
                db.checkConnection();
            std::printf("log_probe_server: %.3f ms\n", timer.nsecsElapsed() / 1e6 / rows);
            timer.restart();
            for (int i = 0; i < rows; ++i)
                db.insertLogRow(45000.5, 104, 0, 0, QString());
            std::printf("log_insert_server: %.3f ms\n", timer.nsecsElapsed() / 1e6 / rows);
            if (!db.isServerMode())
                ms = -1;
        }
    }
    isql(QStringLiteral("CONNECT %1 USER %2 PASSWORD %3;\nDROP DATABASE;\n")
             .arg(quoted(target), quoted(user), quoted(password)));
    return ms;
}

QImage noiseFrame(quint32 seed)
{
    QImage img(1920, 1080, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = 0xFF000000u | (rng.generate() & 0xFFFFFF);
    }
    return img;
}

void BM_MotionCheck1080p(benchmark::State &state)
{
    const QImage a = noiseFrame(1), b = noiseFrame(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(motion::detected(a, b, 1500));
}
BENCHMARK(BM_MotionCheck1080p)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // Headline figures.
    const QImage a = noiseFrame(1), b = noiseFrame(2);
    QElapsedTimer timer;
    timer.start();
    constexpr int kChecks = 50;
    qint64 sink = 0;
    for (int i = 0; i < kChecks; ++i)
        sink += motion::changedPixels(a, b);
    std::printf("motion_check_1080p: %.2f ms\n", timer.nsecsElapsed() / 1e6 / kChecks);
    benchmark::DoNotOptimize(sink);
    const double row = logRowServerMs(1000);
    if (row >= 0)
        std::printf("log_row_server: %.3f ms\n", row);
    benchmark::Shutdown();
    return 0;
}
