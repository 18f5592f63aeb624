// A hall of four kiosks around one Firebird server (the private server of the test
// command, reached through a relay this test can cut): every order reaches the shared
// ledger once, through an outage and through a kiosk killed while it sends; the close of
// the day from one kiosk sums all four, and the reports list all four kiosks' orders.
#include "app/HallLedger.h"

#include "app/Hall.h"
#include "cashdesk/CashDesk.h"
#include "cashdesk/CashDeskQuestions.h"
#include "cashdesk/Orders.h"
#include "core/ActionCode.h"
#include "core/LocalClock.h"
#include "core/Messages.h"
#include "db/Database.h"
#include "db/EventLogWriter.h"
#include "db/FirebirdFixture.h"
#include "db/InstallSettings.h"
#include "db/LedgerEntry.h"
#include "db/LedgerOutbox.h"
#include "db/LocalLog.h"
#include "reports/OrderReports.h"
#include "storage/Journal.h"
#include "support/LedgerKiosk.h"
#include "support/OrderScript.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"
#include "support/TcpProxy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kKiosks = 4;
constexpr int kOrdersEach = 250;

/// Closes the day on the date proposed, unless the dialog's check names a conflict.
struct CloseOnProposedDate : CashDeskQuestions
{
    QList<int> problems;
    bool checkCloseOfDayPassword() override { return true; }
    std::optional<double> askAmount(bool) override { return std::nullopt; }
    QString askComment(bool) override { return {}; }
    std::optional<CloseDay> askCloseDay(int32_t date, const std::function<int(int32_t)> &problem) override
    {
        problems.append(problem(date));
        if (problems.last() != 0)
            return std::nullopt;
        return CloseDay{QStringLiteral("Anna"), date};
    }
    void showInformation(const QString &, const QString &) override {}
};

class HallLedgerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FirebirdServer::fromEnvironment(&m_server)) << "no Firebird server (run scripts/test.sh)";
        QString error;
        m_path = m_server.createDatabase(
            QStringLiteral("hall-ledger-%1.fdb").arg(QCoreApplication::applicationPid()), &error);
        ASSERT_FALSE(m_path.isEmpty()) << error.toStdString();
        m_proxy = std::make_unique<TcpProxy>(m_server.host, m_server.port);
        ASSERT_TRUE(m_proxy->start());
        const QSqlDatabase db = m_server.connect(m_path, kCheck); // straight, not through the relay
        ASSERT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
    }
    void TearDown() override
    {
        QSqlDatabase::database(kCheck, false).close();
        QSqlDatabase::removeDatabase(kCheck);
        m_proxy.reset();
        if (!m_path.isEmpty())
            m_server.dropDatabase(m_path);
    }

    // One number from the server, straight (not through the relay); -1 when the
    // statement fails (and, unless `mayFail`, the test with it).
    static double value(const QString &sql, bool mayFail = false)
    {
        QSqlQuery q(QSqlDatabase::database(kCheck, false));
        if (!q.exec(sql) || !q.next()) {
            if (!mayFail)
                ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return -1;
        }
        return q.value(0).toDouble();
    }
    static int count(const QString &sql, bool mayFail = false)
    {
        // A new transaction sees what the senders committed since the last look.
        QSqlDatabase::database(kCheck, false).commit();
        return int(value(sql, mayFail));
    }

    static inline const QString kCheck = QStringLiteral("hall_ledger_check");
    FirebirdServer m_server;
    QString m_path;
    std::unique_ptr<TcpProxy> m_proxy;
};

TEST_F(HallLedgerTest, FourKiosksSellThroughAnOutageAndOneClosesTheHallsDay)
{
    Kiosk kiosks[kKiosks];
    for (int k = 0; k < kKiosks; ++k)
        ASSERT_TRUE(kiosks[k].open(m_server, m_path, m_proxy->port(), QStringLiteral("K%1").arg(k + 1)));

    // All four sell at once; the server goes away for a third of the run.
    QList<int32_t> invoices[kKiosks];
    double total = 0;
    qsizetype waitingInOutage = 0;
    for (int i = 0; i < kOrdersEach; ++i) {
        if (i == 80)
            m_proxy->cut();
        if (i == 120) {
            // A connection check during the outage (a logged event, a card lookup) finds
            // the server away: the hall stays a server hall and asks nothing; a report
            // says the server is away rather than list only this kiosk's orders.
            Kiosk &k = kiosks[0];
            k.prompter.warnings.clear(); // the start's (no catalogue file)
            EXPECT_EQ(k.db->checkConnection(), Database::Outcome::Continue);
            EXPECT_TRUE(k.db->serverAway());
            EXPECT_TRUE(k.hall->serverMode());
            EXPECT_TRUE(k.prompter.questions.isEmpty());
            // A logged event meanwhile goes to the local log file rather than being lost.
            EventLogWriter writer(*k.db, k.folder);
            writer.logEvent(104, 0, 0, QStringLiteral(" - Гонки"));
            const QList<LocalLogRecord> local = LocalLog(writer.localLogPath()).read();
            ASSERT_EQ(local.size(), 1);
            EXPECT_EQ(local.first().code, 104);
            k.hall->reports().period().start = k.db->currentTime() - 1;
            k.hall->reports().period().end = k.db->currentTime() + 1;
            EXPECT_FALSE(k.hall->reports().listingReport(OrderReports::Listing::Short));
            EXPECT_EQ(k.prompter.warnings, QStringList{Msg(335)});
            k.prompter.warnings.clear();
        }
        if (i == 160) {
            for (Kiosk &k : kiosks)
                waitingInOutage += k.hall->ledger()->waitingOrders();
            m_proxy->restore();
        }
        for (int k = 0; k < kKiosks; ++k) {
            const double price = 100 + k * 10 + i % 7;
            const int32_t n = kiosks[k].sell(price);
            ASSERT_GT(n, 0);
            invoices[k].append(n);
            total += price;
            // Every tenth play ends with its played time.
            if (i % 10 == 0) {
                const double start = kiosks[k].hall->orders().history().orders.constLast().DT_Opl;
                kiosks[k].hall->orders().recordPlayedTime(start + 300.5 / 86400.0, start);
            }
        }
    }
    // During the outage the kiosks kept selling and their outboxes grew.
    EXPECT_GE(waitingInOutage, qsizetype(kKiosks * 70));
    for (Kiosk &k : kiosks)
        ASSERT_TRUE(k.hall->ledger()->outbox().waitUntilEmpty(std::chrono::seconds(30)))
            << k.hall->ledger()->waitingOrders() << " still waiting";

    // None lost, none twice, each kiosk's invoice numbers unbroken.
    EXPECT_EQ(count(QStringLiteral("select count(*) from KIOSK_ORDERS")), kKiosks * kOrdersEach);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KIOSK_ORDER_LINES")), kKiosks * kOrdersEach);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KIOSK_ORDER_LINES where VREMIGR=300")),
              kKiosks * kOrdersEach / 10);
    for (int k = 0; k < kKiosks; ++k) {
        const QString ws = QStringLiteral("'K%1'").arg(k + 1);
        for (int j = 1; j < invoices[k].size(); ++j)
            ASSERT_EQ(invoices[k][j], invoices[k][j - 1] + 1) << "kiosk " << k;
        EXPECT_EQ(
            count(QStringLiteral("select count(distinct NCHET) from KIOSK_ORDERS where WORKSTATION=") + ws),
            kOrdersEach);
        EXPECT_EQ(count(QStringLiteral("select min(NCHET) from KIOSK_ORDERS where WORKSTATION=") + ws),
                  invoices[k].first());
        EXPECT_EQ(count(QStringLiteral("select max(NCHET) from KIOSK_ORDERS where WORKSTATION=") + ws),
                  invoices[k].last());
    }
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select sum(STOIM) from KIOSK_ORDERS")), total);

    // The reports of any kiosk list the orders of all four.
    Kiosk &third = kiosks[2];
    const double now = third.db->currentTime();
    third.hall->reports().period().start = now - 1;
    third.hall->reports().period().end = now + 1;
    const std::optional<Report> listing = third.hall->reports().listingReport(OrderReports::Listing::Short);
    ASSERT_TRUE(listing);
    ASSERT_TRUE(listing->dataSet(QStringLiteral("frxUserDataSet_Kl")));
    EXPECT_EQ(listing->dataSet(QStringLiteral("frxUserDataSet_Kl"))->recordCount(), kKiosks * kOrdersEach);

    // The close of the day from the first kiosk sums all four.
    CloseOnProposedDate closing;
    Kiosk &first = kiosks[0];
    first.hall->cashDesk().setQuestions(&closing);
    first.prompter.answers = {true};
    first.hall->runCashOperation(QStringLiteral("Zakrit_Kassa"));
    first.hall->cashDesk().setQuestions(nullptr);
    ASSERT_EQ(closing.problems, QList<int>{0});
    ASSERT_EQ(first.hall->orders().history().cashDays.size(), 1);
    const CashDay &day = first.hall->orders().history().cashDays.constLast();
    EXPECT_EQ(day.Chekov, kKiosks * kOrdersEach);
    EXPECT_DOUBLE_EQ(day.Summa, total);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KIOSK_CASH_DAYS")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KIOSK_ORDERS where CASH_DAY_ID is null")), 0);

    // The second kiosk's cash still counts its sales until its next cash operation; after
    // the first kiosk's close it holds only what that kiosk sold since.
    Kiosk &second = kiosks[1];
    EXPECT_GT(second.hall->orders().history().cashTotal, 0);
    ASSERT_GT(second.sell(70), 0);
    // A second close of the same date from another kiosk is refused through the database.
    CloseOnProposedDate again;
    second.hall->cashDesk().setQuestions(&again);
    second.prompter.answers = {true};
    second.hall->runCashOperation(QStringLiteral("Zakrit_Kassa"));
    second.hall->cashDesk().setQuestions(nullptr);
    EXPECT_EQ(again.problems, QList<int>{509});
    EXPECT_EQ(second.hall->orders().history().cashTotal, 70);
    EXPECT_TRUE(second.hall->orders().history().cashDays.isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from KIOSK_CASH_DAYS")), 1);
    for (Kiosk &k : kiosks)
        k.hall->stop();
}

// The kiosk program's order loop in a child process, killed with SIGKILL while its
// sender is writing; the restarted kiosk sends what was left, none twice, and its
// invoice numbers go on from the last one sold.
// An order the server refuses while it answers (here a trigger of the test) does not hold
// up the orders behind it: after a few refusals it is set aside into the outbox's
// refused-entries journal, the event log says so, and the rest reach the server.
TEST_F(HallLedgerTest, AnOrderTheServerKeepsRefusingIsSetAsideAndTheRestGoOn)
{
    Kiosk k;
    InstallSettings(k.folder).set(HallLedger::kRefusalsKey, QStringLiteral("3"));
    InstallSettings(k.folder).set(HallLedger::kRefusalSpanKey, QStringLiteral("0"));
    ASSERT_TRUE(k.open(m_server, m_path, m_proxy->port(), QStringLiteral("K1")));
    HallLedger &ledger = *k.hall->ledger();
    const int32_t first = k.sell(100);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(ledger.outbox().waitUntilEmpty(std::chrono::seconds(30)));
    const int32_t refused = first + 2;
    {
        QSqlDatabase db = QSqlDatabase::database(kCheck, false);
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("create exception KIOSK_TEST_REFUSED 'refused by the test'")))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(
            q.exec(QStringLiteral("create trigger KIOSK_TEST_REFUSE for KIOSK_ORDERS before insert as "
                                  "begin if (new.NCHET = %1) then exception KIOSK_TEST_REFUSED; end")
                       .arg(refused)))
            << q.lastError().text().toStdString();
        db.commit();
    }
    QList<int32_t> sold{first};
    for (int i = 0; i < 4; ++i)
        sold.append(k.sell(100));
    ASSERT_EQ(sold.at(2), refused);

    ASSERT_TRUE(ledger.outbox().waitUntilEmpty(std::chrono::seconds(60)))
        << "the refused order held the rest";
    EXPECT_EQ(ledger.waitingOrders(), 0);
    EXPECT_EQ(ledger.outbox().setAsideCount(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KIOSK_ORDERS")), 4);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KIOSK_ORDERS where NCHET = %1").arg(refused)), 0);
    EXPECT_EQ(count(QStringLiteral("select max(NCHET) from KIOSK_ORDERS")), sold.last());

    const journal::Contents aside =
        journal::readFile(LedgerOutbox::refusedPath(ledger.outbox().journalPath()));
    ASSERT_EQ(aside.entries.size(), 1);
    const std::optional<LedgerEntry> entry = LedgerEntry::decode(aside.entries.first().payload);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->order.NChet, refused);

    for (int i = 0; i < 50 && k.log.entries.isEmpty(); ++i) // the notice comes through the event loop
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    bool logged = false;
    for (const RecordingEventLog::Entry &e : k.log.entries) {
        if (e.code == int(ActionCode::LedgerEntryRefused)) {
            logged = true;
            EXPECT_EQ(e.id, refused);
            EXPECT_TRUE(e.text.contains(QStringLiteral("refused by the test"))) << e.text.toStdString();
        }
    }
    EXPECT_TRUE(logged) << k.log.lines().join(QLatin1Char('\n')).toStdString();
}

// A server host that stops answering holds the sender in its connection attempt; the
// hall's stop does not wait for it longer than its limit, and the order that waited stays
// in the outbox journal for the next start.
TEST_F(HallLedgerTest, StopIsNotHeldUpByAServerThatStoppedAnswering)
{
    Kiosk k;
    ASSERT_TRUE(k.open(m_server, m_path, m_proxy->port(), QStringLiteral("K1")));
    ASSERT_GT(k.sell(100), 0);
    ASSERT_TRUE(k.hall->ledger()->outbox().waitUntilEmpty(std::chrono::seconds(30)));
    const QString journalPath = k.hall->ledger()->outbox().journalPath();

    m_proxy->stall();
    const int32_t waiting = k.sell(100);
    ASSERT_GT(waiting, 0);
    QThread::msleep(1500); // the sender's write failed, and it is connecting again
    EXPECT_EQ(k.hall->ledger()->waitingOrders(), 1);

    QElapsedTimer stopping;
    stopping.start();
    k.hall->stop();
    EXPECT_LT(stopping.elapsed(), 6000) << "the stop waited for the unanswered connection";

    const journal::Contents left = journal::readFile(journalPath);
    ASSERT_FALSE(left.entries.isEmpty());
    const std::optional<LedgerEntry> entry = LedgerEntry::decode(left.entries.last().payload);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->order.NChet, waiting);
    m_proxy->restore(); // the sender left running gets its answer and ends
}

TEST_F(HallLedgerTest, AKioskKilledWhileSendingSendsTheRestOnceAfterItsRestart)
{
    QTemporaryDir dir;
    const auto startSeller = [&](int orders) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(
            QStringLiteral(KIOSK_LEDGER_SELLER),
            {dir.path(), m_server.host, QString::number(m_proxy->port()), m_path, QString::number(orders)});
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    };
    const auto sold = [](QProcess &p, QList<int32_t> &numbers) {
        while (p.canReadLine()) {
            const QByteArray line = p.readLine().trimmed();
            if (line.startsWith("sold "))
                numbers.append(line.mid(5).toInt());
        }
    };

    QList<int32_t> acknowledged;
    {
        std::unique_ptr<QProcess> seller = startSeller(400);
        // Killed once the server has some of its orders but not all.
        int onServer = 0;
        for (int tries = 0; tries < 3000 && onServer < 40; ++tries) {
            seller->waitForReadyRead(10);
            sold(*seller, acknowledged);
            // The seller makes the tables at its start: until then there is nothing to count.
            onServer = std::max(0, count(QStringLiteral("select count(*) from KIOSK_ORDERS"), true));
        }
        ASSERT_EQ(seller->state(), QProcess::Running) << "the seller ended before it was killed";
        ASSERT_GT(seller->processId(), 0);
        ::kill(pid_t(seller->processId()), SIGKILL);
        seller->waitForFinished(10000);
        sold(*seller, acknowledged);
        ASSERT_GE(onServer, 40) << "the seller never reached the server";
        ASSERT_GT(acknowledged.size(), 0);
        EXPECT_LT(onServer, 400) << "killed too late to be killed while sending";
    }

    // The restart: what waited is sent, then 20 more orders.
    QList<int32_t> after;
    std::unique_ptr<QProcess> seller = startSeller(20);
    ASSERT_TRUE(seller->waitForFinished(60000));
    sold(*seller, after);
    EXPECT_EQ(seller->exitCode(), 0);
    ASSERT_EQ(after.size(), 20);

    const int rows = count(QStringLiteral("select count(*) from KIOSK_ORDERS"));
    EXPECT_EQ(count(QStringLiteral("select count(distinct NCHET) from KIOSK_ORDERS")), rows);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KIOSK_ORDER_LINES")), rows);
    // Every acknowledged order is there; an order journalled but not yet acknowledged
    // when the kill came may be there too, never more.
    EXPECT_GE(rows, acknowledged.size() + after.size());
    EXPECT_LE(rows, acknowledged.size() + after.size() + 1);
    EXPECT_EQ(count(QStringLiteral("select min(NCHET) from KIOSK_ORDERS")), acknowledged.first());
    EXPECT_EQ(count(QStringLiteral("select max(NCHET) from KIOSK_ORDERS")), after.last());
    EXPECT_EQ(count(QStringLiteral("select max(NCHET) - min(NCHET) + 1 from KIOSK_ORDERS")), rows);
    for (int j = 1; j < after.size(); ++j)
        EXPECT_EQ(after[j], after[j - 1] + 1);
    EXPECT_GE(after.first(), acknowledged.last() + 1);
}

} // namespace
