// Cold start of the kiosk window: a fresh process per start, timed from launching it
// to its main window shown, with an empty data folder and with a settings file that
// holds 1,000 client cards. Prints "startup_empty: N ms" and "startup_1000_cards: N ms".
#include "app/ui/MainWindow.h"
#include "core/LocalClock.h"
#include "core/Prompter.h"
#include "db/Database.h"
#include "db/EventLogWriter.h"
#include "storage/SettingsFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct SilentPrompter : Prompter
{
    void ShowWarning(const QString &) override {}
    bool AskYesNo(const QString &, Sound) override { return true; }
    void ClickSound() override {}
};

// The child: builds the window as the program does and says when it is shown.
int child(int argc, char **argv, const QString &folder)
{
    QApplication app(argc, argv);
    LocalClock clock;
    SilentPrompter prompter;
    Database database(prompter, clock);
    EventLogWriter log(database, folder);
    KioskEnvironment env{folder, folder + QStringLiteral("/kiosk.ini"), QSize(1280, 1024)};
    MainWindow window(env, database, log, &prompter, KioskServices{&database, &log});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000))
        return 1;
    std::puts("shown");
    std::fflush(stdout);
    return 0;
}

double medianMs(const QString &self, const QString &folder, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(self, {QStringLiteral("--child"), folder});
        if (!p.waitForReadyRead(30000))
            return -1;
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        p.waitForFinished(30000);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QString::fromLocal8Bit(argv[2]));

    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        const QByteArray display = qgetenv("KIOSK_TEST_DISPLAY");
        if (display.isEmpty())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        else
            qputenv("DISPLAY", display);
    }
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const int runs = 7;

    QTemporaryDir empty;
    const double emptyMs = medianMs(self, empty.path(), runs);

    QTemporaryDir cards;
    SettingsData s;
    for (int i = 0; i < 1000; ++i) {
        CardHolder k;
        k.DatS = 46000 + i;
        k.FIO = QStringLiteral("Посетитель %1 Иванов").arg(i);
        k.Adres = QStringLiteral("г. Москва, ул. Ленина, д. %1").arg(i);
        k.Tel = QStringLiteral("+7 900 %1").arg(1000000 + i);
        k.Email = QStringLiteral("guest%1@example.org").arg(i);
        k.Kod = QString::number(100000 + i);
        k.Avans = i % 50;
        k.Skidka = uint8_t(i % 20);
        s.clients.append(k);
    }
    saveSettingsFile(cards.filePath(QStringLiteral("Posl.v17")), s);
    const double cardsMs = medianMs(self, cards.path(), runs);

    std::printf("startup_platform: %s\n", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "xcb" : "offscreen");
    std::printf("startup_empty: %.0f ms\n", emptyMs);
    std::printf("startup_1000_cards: %.0f ms\n", cardsMs);
    return emptyMs < 0 || cardsMs < 0 ? 1 : 0;
}
