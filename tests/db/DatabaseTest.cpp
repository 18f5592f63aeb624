// Database connection and statements against the real Firebird server that the test
// command starts (scripts/services/firebird.sh).
#include "db/Database.h"

#include "FirebirdFixture.h"
#include "core/Messages.h"
#include "db/EventLogWriter.h"
#include "db/LocalLog.h"
#include "support/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const double kLocalNow = 37000.5; // 2001-04-19 12:00, far from the server's clock

class DbServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!FirebirdServer::fromEnvironment(&m_server))
            FAIL() << "KIOSK_FB_HOST is not set: no Firebird server (run scripts/test.sh)";
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        QString error;
        m_path = m_server.createDatabase(QStringLiteral("%1_%2.fdb")
                                             .arg(QLatin1String(info->name()))
                                             .arg(QCoreApplication::applicationPid()),
                                         &error);
        ASSERT_FALSE(m_path.isEmpty()) << error.toStdString();
    }
    void TearDown() override
    {
        m_db.reset();
        if (!m_path.isEmpty()) {
            EXPECT_TRUE(m_server.dropDatabase(m_path));
        }
    }

    DbSettings serverSettings() const
    {
        DbSettings s;
        s.mode = DatabaseMode::Server;
        s.serverAddress = m_server.host;
        s.port = m_server.port;
        s.databaseFile = m_path;
        s.establishmentId = 1;
        return s;
    }

    Database &connect(const DbSettings &s)
    {
        m_db = std::make_unique<Database>(m_prompter, m_clock);
        m_db->setCredentials(m_server.user, m_server.password);
        m_db->setSettings(s);
        EXPECT_EQ(m_db->connectAtStart(), Database::Outcome::Continue) << m_db->lastError().toStdString();
        EXPECT_TRUE(m_db->isOpen());
        return *m_db;
    }

    void sql(const QString &statements)
    {
        QString out;
        ASSERT_TRUE(m_server.runSql(m_path, statements, &out)) << out.toStdString();
    }

    // A second connection that reads what the kiosk wrote.
    QList<QVariantList> rows(const QString &select, int columns)
    {
        QList<QVariantList> out;
        {
            QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("check"));
            check.setHostName(m_server.host);
            check.setPort(m_server.port);
            check.setDatabaseName(m_path);
            check.setUserName(m_server.user);
            check.setPassword(m_server.password);
            check.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            EXPECT_TRUE(check.open()) << check.lastError().text().toStdString();
            QSqlQuery q(check);
            EXPECT_TRUE(q.exec(select)) << q.lastError().text().toStdString();
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < columns; ++i)
                    row.append(q.value(i));
                out.append(row);
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return out;
    }

    FirebirdServer m_server;
    QString m_path;
    ScriptedPrompter m_prompter;
    ManualClock m_clock{kLocalNow};
    std::unique_ptr<Database> m_db;
};

TEST_F(DbServerTest, CardLookupBindsTheCodeAndFollowsTheEstablishmentCondition)
{
    sql(QStringLiteral(
        "INSERT INTO KLSKID (ID, KOD, FIO, FOTO, SKIDKA, AVANS, ID_ZAVED, TEL, EMAIL) "
        "VALUES (7, '0001', 'Иванов Иван', 'iv.jpg', 5, 12.5, 1, '+7 900', 'iv@example.org');"
        "INSERT INTO KLSKID (ID, KOD, FIO, SKIDKA, ID_ZAVED) VALUES (8, '0002', 'Other hall', 3, 2);"
        "INSERT INTO KLSKID (ID, KOD, FIO, SKIDKA, ID_ZAVED) VALUES (9, 'x'' or ''1''=''1', 'Quote', 1, "
        "1);"));
    struct Case
    {
        bool singleBase;
        const char *code;
        int id;
    } cases[] = {
        {false, "0001", 7},         // own establishment
        {false, "0002", 0},         // another establishment's card
        {true, "0002", 8},          // single card base: every establishment
        {false, "0003", 0},         // unknown code
        {false, "x' or '1'='1", 9}, // a quote is part of the code, not of the statement
        {false, "' or ''='", 0},    // an injection attempt finds nothing
    };
    for (const Case &c : cases) {
        DbSettings s = serverSettings();
        s.singleCardBase = c.singleBase;
        Database &db = connect(s);
        EXPECT_EQ(db.establishmentCondition(),
                  c.singleBase ? QStringLiteral(" ID_ZAVED>=0") : QStringLiteral(" ID_ZAVED=1"));
        auto card = db.findCard(QString::fromUtf8(c.code));
        ASSERT_TRUE(card) << card.error().toStdString();
        EXPECT_EQ(card->ID, c.id) << c.code << " single base " << c.singleBase;
    }
    auto card = m_db->findCard(QStringLiteral("0001"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->FIO, QStringLiteral("Иванов Иван"));
    EXPECT_EQ(card->FOTO, QStringLiteral("iv.jpg"));
    EXPECT_EQ(card->SKIDKA, 5);
    EXPECT_DOUBLE_EQ(card->AVANS, 12.5);
    EXPECT_EQ(card->TEL, QStringLiteral("+7 900"));
    EXPECT_EQ(card->EMAIL, QStringLiteral("iv@example.org"));
}

TEST_F(DbServerTest, AntiCafeVisitorOnlyWhilePresent)
{
    sql(QStringLiteral("INSERT INTO KLIENTI (ID, IDKL, SKIDKA, DATPRIH) VALUES (1, 5, 15, 45000.5);"
                       "INSERT INTO KLIENTI (ID, IDKL, SKIDKA, DATPRIH, DATUHOD) VALUES (2, 6, 10, 45000.5, "
                       "'2023-03-01 10:00');"
                       "INSERT INTO KLIENTI (ID, IDKL, SKIDKA, DATPRIH, UDAL_DT) VALUES (3, 7, 10, 45000.5, "
                       "'2023-03-01 10:00');"
                       "INSERT INTO KLIENTI (ID, IDKL, SKIDKA, DATPRIH) VALUES (4, 8, 10, 9999);"));
    Database &db = connect(serverSettings());
    struct Case
    {
        int card, id, discount;
    } cases[] = {{5, 1, 15}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}, {99, 0, 0}};
    for (const Case &c : cases) {
        auto v = db.findAntiCafeVisit(c.card);
        ASSERT_TRUE(v) << v.error().toStdString();
        EXPECT_EQ(v->ID, c.id) << "card " << c.card;
        EXPECT_EQ(v->SKIDKA, c.discount) << "card " << c.card;
    }
}

TEST_F(DbServerTest, ServerTimeUnlessTheAddressIsExactlyLoopback)
{
    DbSettings s = serverSettings();
    s.serverAddress = QStringLiteral("127.0.0.1");
    EXPECT_DOUBLE_EQ(connect(s).currentTime(), kLocalNow);

    s.serverAddress = QStringLiteral("localhost"); // the same computer, but not the exact text
    const double realNow = datetime::fromQDateTime(QDateTime::currentDateTime());
    const double t = connect(s).currentTime();
    EXPECT_NEAR(t, realNow, 1.0 / 24 / 60) << "server time expected";

    s.mode = DatabaseMode::Local;
    m_db->setSettings(s);
    EXPECT_DOUBLE_EQ(m_db->currentTime(), kLocalNow);
}

TEST_F(DbServerTest, StartUpPruningKeepsOwnRowsForTheRetentionAndAllRowsFor60Days)
{
    const double now = 45000.25;
    struct Row
    {
        int comp;
        double age;
        bool kept;
    } table[] = {
        {0, 6.9, true}, {0, 7.1, false}, {0, 59, false},   {0, 61, false},
        {1, 7.1, true}, {1, 59.9, true}, {1, 60.1, false}, {3, 1, true},
    };
    QString inserts;
    for (const Row &r : table)
        inserts +=
            QStringLiteral("INSERT INTO LOG (ID_ZAV, VREM, COMP, VERS, DEYSTV) VALUES (1, %1, %2, 17, %3);")
                .arg(QString::number(now - r.age, 'f', 6))
                .arg(r.comp)
                .arg(int(r.age * 10));
    sql(inserts);
    Database &db = connect(serverSettings());
    ASSERT_TRUE(db.pruneServerLog(7, now));
    const auto left = rows(QStringLiteral("select COMP, DEYSTV from LOG order by COMP, DEYSTV"), 2);
    QStringList got, want;
    for (const auto &r : left)
        got << QStringLiteral("%1/%2").arg(r[0].toInt()).arg(r[1].toInt());
    for (const Row &r : table)
        if (r.kept)
            want << QStringLiteral("%1/%2").arg(r.comp).arg(int(r.age * 10));
    want.sort();
    got.sort();
    EXPECT_EQ(got, want);
}

TEST(DbCutOff, WrittenAsTwelveCharactersTruncatedWithAPoint)
{
    struct Case
    {
        double serial;
        const char *text;
    } cases[] = {
        {45123.567891987, "45123.567891"}, // truncated, not rounded
        {45123.25, "45123.25"},
        {45123.0, "45123"},
        {45123.9999999, "45123.999999"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Database::cutOffText(c.serial), QString::fromLatin1(c.text)) << c.serial;
}

TEST_F(DbServerTest, LogRowsLeaveUnsetObjectAndTextNull)
{
    DbSettings s = serverSettings();
    s.establishmentId = 4;
    Database &db = connect(s);
    QTemporaryDir data;
    EventLogWriter log(db, data.path());
    log.logEvent(1);
    log.logEvent(20, 12, 3);
    log.logEvent(104, 0, 0, QStringLiteral("Гонки"));
    s.logOn = false;
    db.setSettings(s);
    log.logEvent(4); // logging off: nothing
    log.logEvent(3); // logging switched off: still written

    const auto got = rows(
        QStringLiteral("select ID_ZAV, VREM, COMP, VERS, DEYSTV, NTAB, IDIZM, PRIM from LOG order by DEYSTV"),
        8);
    ASSERT_EQ(got.size(), 4);
    const int codes[] = {1, 3, 20, 104};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(got[i][0].toInt(), 4);
        EXPECT_DOUBLE_EQ(got[i][1].toDouble(), kLocalNow); // address 127.0.0.1: the local clock
        EXPECT_EQ(got[i][2].toInt(), 0);
        EXPECT_EQ(got[i][3].toInt(), 17);
        EXPECT_EQ(got[i][4].toInt(), codes[i]);
    }
    EXPECT_TRUE(got[0][5].isNull() && got[0][6].isNull() && got[0][7].isNull());
    EXPECT_TRUE(got[1][5].isNull() && got[1][6].isNull() && got[1][7].isNull());
    EXPECT_EQ(got[2][5].toInt(), 12);
    EXPECT_EQ(got[2][6].toInt(), 3);
    EXPECT_TRUE(got[2][7].isNull());
    EXPECT_TRUE(got[3][5].isNull() && got[3][6].isNull());
    EXPECT_EQ(got[3][7].toString(), QStringLiteral("Гонки"));
    EXPECT_FALSE(QFile::exists(log.localLogPath())) << "server mode writes no local file";

    auto back = db.readServerLog(kLocalNow - 1, kLocalNow + 1, true);
    ASSERT_TRUE(back) << back.error().toStdString();
    EXPECT_EQ(back->size(), 4);
}

TEST_F(DbServerTest, EstablishmentsAndTheOtherStatements)
{
    sql(QStringLiteral(
        "INSERT INTO ZAVED (ID, ZAVED, PREDPR, INN, ADR) VALUES (1, 'Зал 1', 'ООО Игры', '7700', 'Москва');"
        "INSERT INTO ZAVED (ID, ZAVED, PREDPR) VALUES (2, 'Hall 2', 'Games Ltd');"
        "INSERT INTO STOL (ID, SKIDKA, COMP, ID_ZAV) VALUES (1, 0, 0, 1);"
        "INSERT INTO STOL (ID, SKIDKA, COMP, ID_ZAV) VALUES (2, 0, 3, 1);"
        "INSERT INTO STOL (ID, SKIDKA, COMP, ID_ZAV) VALUES (3, 0, 3, 1);"
        "INSERT INTO STOL (ID, SKIDKA, COMP, ID_ZAV) VALUES (4, 0, 5, 2);"
        "INSERT INTO ZAKDEN (ID, COMP, KASDEN) VALUES (11, 0, 45000);"
        "INSERT INTO ZAKDEN (ID, COMP, KASDEN) VALUES (12, 1, 45001);"
        "INSERT INTO KLSKID (ID, KOD, SKIDKA, SUMMA, ID_ZAVED, FOTOB) VALUES (1, 'a', 5, 100, 1, "
        "x'FFD8FF00');"
        "INSERT INTO KLSKID (ID, KOD, SKIDKA, SUMMA, ID_ZAVED) VALUES (2, 'b', 7, 200, 2);"));
    DbSettings s = serverSettings();
    s.establishmentName = QStringLiteral("Зал из настроек");
    Database &db = connect(s);

    auto n = db.loadEstablishments();
    ASSERT_TRUE(n) << n.error().toStdString();
    ASSERT_EQ(*n, 2);
    const Establishment &z = db.establishments().at(0);
    EXPECT_EQ(z.ID, 1);
    EXPECT_EQ(z.ZAVED, QStringLiteral("Зал 1"));
    EXPECT_EQ(z.PREDPR, QStringLiteral("ООО Игры"));
    EXPECT_EQ(z.INN, QStringLiteral("7700"));
    EXPECT_EQ(z.ADR, QStringLiteral("Москва"));

    EXPECT_EQ(*db.workstationCount(), 2);
    EXPECT_EQ(*db.closedDayId(45000), 11);
    EXPECT_EQ(*db.closedDayId(44999, true), 11);
    EXPECT_EQ(*db.closedDayId(45000, true), 0); // another workstation's later day does not count
    EXPECT_EQ(*db.cardListPhoto(1), QByteArray::fromHex("FFD8FF00"));
    EXPECT_EQ(*db.photoFromTable(QStringLiteral("KLSKID"), 1), QByteArray::fromHex("FFD8FF00"));
    EXPECT_FALSE(db.photoFromTable(QStringLiteral("KLSKID where 1=1 or ID"), 1));

    ASSERT_TRUE(db.resetCardCounters(true));
    auto counters = rows(QStringLiteral("select ID, SKIDKA, SUMMA from KLSKID order by ID"), 3);
    EXPECT_EQ(counters[0][1].toInt(), 0);
    EXPECT_EQ(counters[1][1].toInt(), 7) << "other establishment untouched";

    // Switch to establishment 2 (row 1): action 20 is logged, the id reported.
    QTemporaryDir data;
    EventLogWriter log(db, data.path());
    qint32 reported = 0;
    QObject::connect(&db, &Database::establishmentChanged, [&](qint32 id) { reported = id; });
    EXPECT_EQ(db.switchEstablishment(1, log), Database::Outcome::Continue);
    EXPECT_EQ(reported, 2);
    EXPECT_EQ(db.settings().establishmentId, 2);
    ASSERT_EQ(m_prompter.warnings.size(), 1);
    EXPECT_EQ(m_prompter.warnings[0], Msg(533) + QStringLiteral(": Зал из настроек"));
    const auto logged = rows(QStringLiteral("select ID_ZAV, DEYSTV, NTAB, IDIZM from LOG"), 4);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0][0].toInt(), 2);
    EXPECT_EQ(logged[0][1].toInt(), 20);
    EXPECT_EQ(logged[0][2].toInt(), 12);
    EXPECT_EQ(logged[0][3].toInt(), 2);

    ASSERT_TRUE(db.resetCardCounters(false)); // now establishment 2
    counters = rows(QStringLiteral("select ID, SKIDKA, SUMMA from KLSKID order by ID"), 3);
    EXPECT_EQ(counters[1][1].toInt(), 0);
    EXPECT_DOUBLE_EQ(counters[1][2].toDouble(), 0);
}

TEST_F(DbServerTest, UnreachableServerAtStartAsksAndEndsOnNo)
{
    for (bool yes : {true, false}) {
        ScriptedPrompter prompter;
        prompter.answers = {yes};
        DbSettings s = serverSettings();
        s.port = 1; // nothing listens there
        Database db(prompter, m_clock);
        db.setCredentials(m_server.user, m_server.password);
        db.setSettings(s);
        bool endRequested = false;
        QObject::connect(&db, &Database::programEndRequested, [&] { endRequested = true; });
        EXPECT_EQ(db.connectAtStart(),
                  yes ? Database::Outcome::SwitchedToLocal : Database::Outcome::EndProgram);
        EXPECT_EQ(endRequested, !yes);
        EXPECT_FALSE(db.isServerMode());
        EXPECT_EQ(prompter.warnings, QStringList{Msg(335)});
        EXPECT_EQ(prompter.questions, QStringList{Msg(333)});
        EXPECT_EQ(db.checkConnection(), Database::Outcome::Continue) << "local mode: no more checks";
    }
}

TEST_F(DbServerTest, ServerLostDuringWork)
{
    if (m_server.control.isEmpty())
        GTEST_FAIL() << "KIOSK_FB_CONTROL is not set: cannot start a server to stop";
    OutageServer outage(m_server);
    ASSERT_TRUE(outage.start());
    FirebirdServer second = m_server;
    second.port = outage.port();
    second.dir = outage.dataDir();
    QString error;
    const QString path = second.createDatabase(QStringLiteral("outage.fdb"), &error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    outage.stop();

    struct Case
    {
        bool forbid;
        bool answer;
        Database::Outcome outcome;
    } cases[] = {
        {false, false, Database::Outcome::SwitchedToLocal},
        {false, true, Database::Outcome::SwitchedToLocal},
        {true, true, Database::Outcome::SwitchedToLocal},
        {true, false, Database::Outcome::EndProgram},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "forbid " << c.forbid << " answer " << c.answer);
        ASSERT_TRUE(outage.start());
        ScriptedPrompter prompter;
        prompter.answers = {c.answer};
        DbSettings s = serverSettings();
        s.port = outage.port();
        s.databaseFile = path;
        s.forbidWorkWithoutServer = c.forbid;
        Database db(prompter, m_clock);
        db.setCredentials(m_server.user, m_server.password);
        db.setSettings(s);
        ASSERT_EQ(db.connectAtStart(), Database::Outcome::Continue);
        QTemporaryDir data;
        EventLogWriter log(db, data.path());
        log.logEvent(1);
        EXPECT_TRUE(prompter.warnings.isEmpty());

        outage.stop();
        bool switched = false;
        QObject::connect(&db, &Database::switchedToLocal, [&] { switched = true; });
        log.logEvent(2); // the probe fails, the reconnection fails
        EXPECT_TRUE(switched);
        EXPECT_FALSE(db.isServerMode());
        EXPECT_EQ(prompter.warnings, QStringList{Msg(335)});
        EXPECT_EQ(prompter.questions, QStringList{Msg(333)});
        const auto local = LocalLog(log.localLogPath()).read();
        if (c.outcome == Database::Outcome::EndProgram) {
            EXPECT_TRUE(local.isEmpty()) << "the program ends: nothing more is written";
        } else {
            ASSERT_EQ(local.size(), 1) << "work goes on in local mode";
            EXPECT_EQ(local[0].code, 2);
        }
        // Later operations stay local without asking again.
        EXPECT_EQ(db.checkConnection(), Database::Outcome::Continue);
        EXPECT_EQ(prompter.questions.size(), 1);
    }

    // A probe that fails while the reconnection succeeds: silent, server mode goes on.
    ASSERT_TRUE(outage.start());
    ScriptedPrompter prompter;
    DbSettings s = serverSettings();
    s.port = outage.port();
    s.databaseFile = path;
    Database db(prompter, m_clock);
    db.setCredentials(m_server.user, m_server.password);
    db.setSettings(s);
    ASSERT_EQ(db.connectAtStart(), Database::Outcome::Continue);
    outage.stop();
    ASSERT_TRUE(outage.start());
    QTemporaryDir data;
    EventLogWriter log(db, data.path());
    log.logEvent(5);
    EXPECT_TRUE(db.isServerMode());
    EXPECT_TRUE(prompter.warnings.isEmpty());
    EXPECT_TRUE(prompter.questions.isEmpty());
    EXPECT_FALSE(QFile::exists(log.localLogPath()));
    auto back = db.readServerLog(kLocalNow - 1, kLocalNow + 1, true);
    ASSERT_TRUE(back) << back.error().toStdString();
    // Earlier rounds each wrote code 1 before the outage; code 5 came through now.
    ASSERT_FALSE(back->isEmpty());
    EXPECT_EQ(back->last().DEYSTV, 5);
    EXPECT_EQ(std::count_if(back->begin(), back->end(), [](const ServerLogRow &r) { return r.DEYSTV == 5; }),
              1);
    db.closeConnection();
    EXPECT_TRUE(second.dropDatabase(path));
}

} // namespace
