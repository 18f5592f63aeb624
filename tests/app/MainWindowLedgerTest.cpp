// The main window of a server-mode kiosk (the private Firebird server of the test
// command, through a relay the test cuts): the cash page tells how many orders wait for
// the server while it is away, and the count falls back to 0 once they are sent.
#include "FirebirdFixture.h"
#include "app/HallLedger.h"
#include "app/ui/MainWindow.h"
#include "cashdesk/Orders.h"
#include "core/DateTime.h"
#include "core/EventLog.h"
#include "core/LocalClock.h"
#include "core/Messages.h"
#include "db/Database.h"
#include "db/InstallSettings.h"
#include "storage/SettingsFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TcpProxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct NoLog : EventLog
{
    void logEvent(int, int, int, const QString &) override {}
};

TEST(MainWindowLedger, TheCashPageCountsTheOrdersWaitingForTheServer)
{
    FirebirdServer server;
    ASSERT_TRUE(FirebirdServer::fromEnvironment(&server)) << "no Firebird server (run scripts/test.sh)";
    QString error;
    const QString path = server.createDatabase(
        QStringLiteral("window-ledger-%1.fdb").arg(QCoreApplication::applicationPid()), &error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    TcpProxy proxy(server.host, server.port);
    ASSERT_TRUE(proxy.start());

    QTemporaryDir dir;
    {
        // A kiosk installed in server mode: its settings file and its workstation name.
        SettingsData s;
        s.databaseMode = 2;
        s.Edit_IPServer = server.host;
        s.SpinEdit_Portt = proxy.port();
        s.Edit_FileBD = path;
        s.CheckBox_IspSposOpl = false;
        s.CheckBox_IspDK = false;
        s.SpinEdit_KolCopChek = 0;
        ASSERT_EQ(
            saveSettingsFile(QDir(dir.path()).filePath(QString::fromLatin1(settingsfile::kFileName)), s),
            recordfile::WriteStatus::Ok);
        InstallSettings(dir.path()).set(HallLedger::kWorkstationKey, QStringLiteral("CASH-1"));
    }
    LocalClock clock;
    NoLog log;
    ScriptedPrompter prompter;
    Database db(prompter, clock);
    db.setCredentials(server.user, server.password);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        KioskEnvironment env{dir.path(), dir.filePath(QStringLiteral("kiosk.ini")), QSize(1280, 1024)};
        MainWindow w(env, clock, log, &prompter, KioskServices{&db, nullptr});
        ASSERT_TRUE(w.hall().serverMode());
        ASSERT_NE(w.hall().ledger(), nullptr);
        w.show();
        w.EnterCashMode();
        auto *waiting = w.findChild<QLabel *>(QStringLiteral("Label_OrdersWaiting"));
        ASSERT_NE(waiting, nullptr);
        const auto shows = [&](int n) {
            return QTest::qWaitFor(
                [&] {
                    return waiting->isVisible() && waiting->text() == Msg(839) + QStringLiteral(" %1").arg(n);
                },
                10000);
        };
        EXPECT_TRUE(shows(0)) << waiting->text().toStdString();

        // Three payments while the server is away wait on the cash page.
        proxy.cut();
        Game game;
        game.Name = QStringLiteral("Гонки");
        for (int i = 0; i < 3; ++i) {
            double due = 100;
            ASSERT_EQ(w.orders().payForPlay(due, game, 0), PayOutcome::Paid);
            w.orders().saveHistory();
        }
        EXPECT_TRUE(shows(3)) << waiting->text().toStdString();
        // The server is back: they are sent and the count is 0 again.
        proxy.restore();
        EXPECT_TRUE(shows(0)) << waiting->text().toStdString();
        w.hall().stop();
    }
    QDir::setCurrent(previous);
    db.closeConnection();
    server.dropDatabase(path);
}

} // namespace
