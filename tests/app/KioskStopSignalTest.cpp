// The kiosk program in server mode on the private Firebird server, ended by SIGTERM as a
// system shutdown would: the stop order runs to its end and event 2 reaches the LOG table.
#include "core/Settings.h"
#include "db/FirebirdFixture.h"
#include "db/InstallSettings.h"
#include "games/CatalogueFile.h"
#include "storage/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The codes of the LOG table's rows, in time order.
QStringList loggedCodes(const FirebirdServer &server, const QString &database)
{
    QString out;
    if (!server.runSql(database, QStringLiteral("select DEYSTV from LOG order by VREM;"), &out))
        return {};
    QStringList codes;
    for (const QString &word : out.simplified().split(QLatin1Char(' ')))
        if (!word.isEmpty() && word.toInt() > 0)
            codes.append(word);
    return codes;
}

TEST(KioskStopSignal, TermInServerModeRunsTheStopOrder)
{
    FirebirdServer server;
    ASSERT_TRUE(FirebirdServer::fromEnvironment(&server)) << "no Firebird server (run scripts/test.sh)";
    QString error;
    const QString database =
        server.createDatabase(QStringLiteral("stop_%1.fdb").arg(QCoreApplication::applicationPid()), &error);
    ASSERT_FALSE(database.isEmpty()) << error.toStdString();

    // A hall folder of its own: the program, its settings in server mode, its account.
    QTemporaryDir hall;
    const QString program = hall.filePath(QStringLiteral("kiosk"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIOSK_PROGRAM), program));
    SettingsData s;
    s.databaseMode = 2;
    s.Edit_IPServer = server.host;
    s.SpinEdit_Portt = server.port;
    s.Edit_FileBD = database;
    s.CheckBox_PokPriv = false;
    s.CheckBox_VestiLog = true;
    ASSERT_EQ(saveSettingsFile(hall.filePath(QStringLiteral("Posl.v17")), s), recordfile::WriteStatus::Ok);
    // A catalogue of one game, so the start asks nothing.
    CatalogueImage catalogue;
    Game game;
    game.Name = QStringLiteral("Гонки");
    game.PutEXE = QStringLiteral("/bin/true");
    game.PutVideo = hall.filePath(QStringLiteral("race.avi"));
    catalogue.games.append(game);
    QFile video(game.PutVideo);
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    video.close();
    ASSERT_EQ(writeCatalogueFile(hall.filePath(QStringLiteral("Igri.v17")), catalogue),
              recordfile::WriteStatus::Ok);
    InstallSettings install(hall.path());
    install.set(InstallSettings::kDbUser, server.user);
    install.set(InstallSettings::kDbPassword, server.password);
    install.set(QStringLiteral("instance/name"),
                QStringLiteral("KioskStopSignalTest%1").arg(QCoreApplication::applicationPid()));

    QProcess kiosk;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KIOSK_NO_START_NOTICE"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    kiosk.setProcessEnvironment(env);
    kiosk.setProcessChannelMode(QProcess::ForwardedChannels);
    kiosk.start(program, {});
    ASSERT_TRUE(kiosk.waitForStarted());

    // Running: event 1 is in the table.
    QElapsedTimer t;
    t.start();
    while (!loggedCodes(server, database).contains(QStringLiteral("1")) && t.elapsed() < 60000)
        QThread::msleep(250);
    ASSERT_TRUE(loggedCodes(server, database).contains(QStringLiteral("1"))) << "the kiosk did not start";

    ::kill(pid_t(kiosk.processId()), SIGTERM);
    ASSERT_TRUE(kiosk.waitForFinished(30000));
    EXPECT_EQ(kiosk.exitStatus(), QProcess::NormalExit) << "killed by a signal";
    EXPECT_EQ(kiosk.exitCode(), 0);
    const QStringList codes = loggedCodes(server, database);
    EXPECT_TRUE(codes.contains(QStringLiteral("2")))
        << "event 2 missing: " << codes.join(QLatin1Char(' ')).toStdString();
    server.dropDatabase(database);
}

} // namespace
