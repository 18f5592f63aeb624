// The hall on the shared database of the private Firebird server the test command
// starts: the live mode after a server is lost midway.
#include "app/Hall.h"
#include "cashdesk/Orders.h"
#include "core/LocalClock.h"
#include "core/Messages.h"
#include "db/Database.h"
#include "db/EventLogWriter.h"
#include "db/FirebirdFixture.h"
#include "games/CatalogueFile.h"
#include "games/GameSession.h"
#include "storage/RecordFile.h"
#include "support/OrderScript.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(HallServer, LostServerMakesTheWholeHallLocal)
{
    FirebirdServer server;
    ASSERT_TRUE(FirebirdServer::fromEnvironment(&server)) << "no Firebird server (run scripts/test.sh)";
    ASSERT_FALSE(server.control.isEmpty()) << "KIOSK_FB_CONTROL is not set: cannot start a server to stop";
    OutageServer outage(server);
    ASSERT_TRUE(outage.start());
    FirebirdServer second = server;
    second.port = outage.port();
    second.dir = outage.dataDir();
    QString error;
    const QString path = second.createDatabase(QStringLiteral("hall.fdb"), &error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();

    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("race.avi"));
    for (const QString &file : {video, dir.filePath(QStringLiteral("race.pdf"))}) {
        QFile touch(file);
        ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    }
    CatalogueImage image;
    Game g;
    g.Name = QStringLiteral("Гонки");
    g.PutEXE = dir.filePath(QStringLiteral("race.pdf")); // a document, opened through the desktop
    g.PutVideo = video;
    g.CenaIgri = 100;
    image.games.append(g);
    ASSERT_EQ(writeCatalogueFile(dir.filePath(QStringLiteral("Igri.v17")), image),
              recordfile::WriteStatus::Ok);

    LocalClock clock;
    ScriptedPrompter prompter;
    ScriptedQuestions questions;
    Database db(prompter, clock);
    db.setCredentials(server.user, server.password);
    EventLogWriter log(db, dir.path());
    Hall hall(HallEnvironment{dir.path(), QSize(1280, 1024)}, db, log, prompter, questions,
              Hall::Services{&db, &log});
    hall.loadSettings();
    SettingsData &s = hall.settings();
    s.databaseMode = 2;
    s.Edit_IPServer = server.host;
    s.SpinEdit_Portt = outage.port();
    s.Edit_FileBD = path;
    s.CheckBox_ZaprRabProg = true; // work without the server is forbidden ...
    s.CheckBox_IstorZakz = true;
    s.paymentMoment = uint8_t(OrderSettings::PaymentMoment::BeforePlay);
    s.SpinEdit_KolCopChek = 0;
    ASSERT_TRUE(hall.connectDatabase());
    hall.loadCatalogueAndHistory();
    ASSERT_TRUE(hall.serverMode());
    EXPECT_TRUE(hall.orders().settings().serverMode);
    EXPECT_FALSE(hall.workLocked());

    // The server goes away; the next logged event finds out, and the person goes on locally.
    outage.stop();
    bool told = false;
    QObject::connect(&hall, &Hall::switchedToLocal, [&] { told = true; });
    prompter.answers = {true};
    hall.log().logEvent(ActionCode::SettingsApplied);
    EXPECT_TRUE(told);
    EXPECT_FALSE(hall.serverMode());
    EXPECT_TRUE(hall.workLocked()); // ... so the game window and the cash desk lock
    EXPECT_FALSE(hall.orders().settings().serverMode);
    EXPECT_FALSE(hall.reportSettings().serverMode);

    // Orders made from now on reach the history file instead of vanishing at exit.
    questions.payments.append(OrderQuestions::Payment{100, 0, 0});
    ASSERT_TRUE(hall.session().launchFromTile(0)) << prompter.warnings.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(hall.orders().history().orders.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Istr.v17"))));

    // Applying the settings keeps the live mode while the connection is unchanged.
    hall.settingsApplied({});
    EXPECT_FALSE(hall.serverMode());
    hall.session().stopGames(true);
}

} // namespace
