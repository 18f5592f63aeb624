// Cards in server mode against the private Firebird server: the card dialog's lookup
// (statement 5 with the anti-cafe discount of statement 6, the photo from the
// database, rows with nulls), the list photo and the counter reset of the registry.
#include "FirebirdFixture.h"
#include "cards/CardEntry.h"
#include "cards/CardRegistry.h"
#include "core/Money.h"
#include "core/ProgramClock.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CardServerTest : public ::testing::Test
{
protected:
    FirebirdServer server;
    QString path;
    QTemporaryDir dir;
    ManualClock clock{46091.5};
    ScriptedPrompter prompter;
    RecordingEventLog log;
    SettingsData settings;
    std::unique_ptr<Database> db;

    void SetUp() override
    {
        if (!FirebirdServer::fromEnvironment(&server))
            FAIL() << "KIOSK_FB_HOST is not set: no Firebird server (run scripts/test.sh)";
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        QString error;
        path = server.createDatabase(QStringLiteral("cards_%1_%2.fdb")
                                         .arg(QLatin1String(info->name()))
                                         .arg(QCoreApplication::applicationPid()),
                                     &error);
        ASSERT_FALSE(path.isEmpty()) << error.toStdString();
        settings.CheckBox_IspDK = true;
        settings.CheckBox_AutEntrDK = true;
        settings.CheckBox_ZakrDanDK = false;
    }
    void TearDown() override
    {
        db.reset();
        if (!path.isEmpty()) {
            EXPECT_TRUE(server.dropDatabase(path));
        }
    }

    void sql(const QString &statements)
    {
        QString out;
        ASSERT_TRUE(server.runSql(path, statements, &out)) << out.toStdString();
    }
    Database &connect()
    {
        DbSettings s;
        s.mode = DatabaseMode::Server;
        s.serverAddress = server.host;
        s.port = server.port;
        s.databaseFile = path;
        s.establishmentId = 1;
        db = std::make_unique<Database>(prompter, clock);
        db->setCredentials(server.user, server.password);
        db->setSettings(s);
        EXPECT_EQ(db->connectAtStart(), Database::Outcome::Continue) << db->lastError().toStdString();
        return *db;
    }
    static QString jpegHex(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return QString::fromLatin1(bytes.toHex());
    }
};

TEST_F(CardServerTest, LookupTakesTheSharedCardWithTheAntiCafeDiscountAndItsPhoto)
{
    sql(QStringLiteral(
            "INSERT INTO KLSKID (ID, KOD, FIO, FOTO, FOTOB, SKIDKA, AVANS, ID_ZAVED, TEL, EMAIL) "
            "VALUES (7, '123456', 'Иванов', 'iv.jpg', x'%1', 5, 12.5, 1, '+7 900', 'iv@example.org');"
            "INSERT INTO KLSKID (ID, KOD, ID_ZAVED) VALUES (8, '5555', 1);"
            "INSERT INTO KLIENTI (ID, IDKL, SKIDKA, DATPRIH) VALUES (1, 7, 25, 45000.5);")
            .arg(jpegHex(40, 30)));
    Database &database = connect();
    settings.CheckBox_FotoBD = true;
    settings.Check_RabAntiKafe = true;
    const QList<CardHolder> noLocalHolders;
    CardEntry entry(CardEntry::Mode::Payment, settings, noLocalHolders, dir.path(), prompter, &database);
    entry.codeChanged(QStringLiteral("123456"));
    EXPECT_EQ(entry.prepared().IDKL, 7);
    EXPECT_EQ(entry.prepared().FIO, QStringLiteral("Иванов"));
    EXPECT_EQ(entry.prepared().Tel, QStringLiteral("+7 900"));
    EXPECT_EQ(entry.prepared().Avans, 12.5);
    EXPECT_EQ(entry.prepared().Skidka, 25); // the anti-cafe visit's discount
    EXPECT_EQ(entry.shown().photo.size(), QSize(40, 30));
    EXPECT_TRUE(entry.shown().holderReadOnly);

    // A row with nulls everywhere but its code: found, empty texts, no photo, no crash.
    CardEntry bare(CardEntry::Mode::Payment, settings, noLocalHolders, dir.path(), prompter, &database);
    bare.codeChanged(QStringLiteral("5555"));
    EXPECT_EQ(bare.prepared().IDKL, 8);
    EXPECT_TRUE(bare.prepared().FIO.isEmpty());
    EXPECT_EQ(bare.prepared().Skidka, 0);
    EXPECT_TRUE(bare.shown().photo.isNull());

    // An unknown code: nothing found, the fields stay empty.
    CardEntry unknown(CardEntry::Mode::Payment, settings, noLocalHolders, dir.path(), prompter, &database);
    unknown.codeChanged(QStringLiteral("000000"));
    EXPECT_EQ(unknown.prepared().IDKL, 0);
    EXPECT_FALSE(unknown.shown().holderReadOnly);
}

TEST_F(CardServerTest, ResetZeroesTheCountersOfThisEstablishmentInTheDatabase)
{
    sql(QStringLiteral(
        "INSERT INTO KLSKID (ID, KOD, SKIDKA, SUMMA, ID_ZAVED) VALUES (1, '1111', 5, 100, 1);"
        "INSERT INTO KLSKID (ID, KOD, SKIDKA, SUMMA, ID_ZAVED) VALUES (2, '2222', 7, 200, 2);"));
    Database &database = connect();
    Money money(1, QLatin1Char('.'));
    CardRegistry registry(settings, dir.path(), clock, prompter, log, money, &database);
    settings.clients = {CardHolder{}};
    settings.clients[0].Summa = 50;
    prompter.answers = {true};
    ASSERT_TRUE(registry.resetCountersAsked());
    EXPECT_EQ(settings.clients[0].Summa, 0);
    QString out;
    ASSERT_TRUE(
        server.runSql(path, QStringLiteral("SELECT ID, SKIDKA, SUMMA FROM KLSKID ORDER BY ID;"), &out));
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                  .filter(QRegularExpression(QStringLiteral("^\\s*\\d")));
    ASSERT_EQ(lines.size(), 2) << out.toStdString();
    EXPECT_EQ(lines[0].simplified(), QStringLiteral("1 0 0.00"));
    EXPECT_EQ(lines[1].simplified(), QStringLiteral("2 7 200.00"));

    // Holder changes in server mode stay local and are not logged.
    HolderInput in;
    in.name = QStringLiteral("Сервер");
    in.code = QStringLiteral("9999");
    ASSERT_TRUE(registry.addHolder(in).done);
    EXPECT_TRUE(log.entries.isEmpty());
}

TEST_F(CardServerTest, ListPhotoComesFromTheDatabaseOrFallsBackToTheFile)
{
    sql(QStringLiteral("INSERT INTO KLSKID (ID, KOD, FOTOB, ID_ZAVED) VALUES (3, '3333', x'%1', 1);"
                       "INSERT INTO KLSKID (ID, KOD, FOTOB, ID_ZAVED) VALUES (4, '4444', x'%2', 1);")
            .arg(jpegHex(64, 48), jpegHex(8, 8)));
    Database &database = connect();
    Money money(1, QLatin1Char('.'));
    settings.CheckBox_FotoBD = true;
    CardRegistry registry(settings, dir.path(), clock, prompter, log, money, &database);
    settings.clients = {CardHolder{}, CardHolder{}};
    settings.clients[0].ID = 3;
    settings.clients[0].Foto = QStringLiteral("three.jpg");
    settings.clients[1].ID = 4;
    settings.clients[1].Foto = QStringLiteral("four.jpg");
    EXPECT_EQ(registry.holderPhoto(0).size(), QSize(64, 48));
    // Ten pixels wide or less: the file, which is missing here, so no photo and no name.
    EXPECT_TRUE(registry.holderPhoto(1).isNull());
    EXPECT_TRUE(settings.clients[1].Foto.isEmpty());
}

} // namespace
