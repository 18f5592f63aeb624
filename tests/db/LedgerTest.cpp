// The hall's order ledger on the private Firebird server of the test command: the
// tables made once however many kiosks start, writes that never duplicate, the orders
// read back with their lines, a cash day closed once per date, and the outbox journal
// that keeps what was not sent across a restart.
#include "FirebirdFixture.h"
#include "db/LedgerOutbox.h"
#include "db/LedgerSchema.h"
#include "db/LedgerSender.h"
#include "db/LedgerStore.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <thread>

namespace {

class LedgerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FirebirdServer::fromEnvironment(&m_server)) << "no Firebird server (run scripts/test.sh)";
        QString error;
        m_path = m_server.createDatabase(
            QStringLiteral("ledger-%1.fdb").arg(QCoreApplication::applicationPid()), &error);
        ASSERT_FALSE(m_path.isEmpty()) << error.toStdString();
    }
    void TearDown() override
    {
        for (const QString &name : m_connections)
            QSqlDatabase::removeDatabase(name);
        if (!m_path.isEmpty())
            m_server.dropDatabase(m_path);
    }

    QSqlDatabase connect()
    {
        const QString name = QStringLiteral("ledger_test_%1").arg(m_connections.size());
        m_connections.append(name);
        QSqlDatabase db = m_server.connect(m_path, name);
        EXPECT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
        return db;
    }

    LedgerConnection connection() const
    {
        return LedgerConnection{m_server.host, m_server.port, m_path, m_server.user, m_server.password};
    }

    static int count(QSqlDatabase db, const QString &sql)
    {
        QSqlQuery q(db);
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }

    static LedgerEntry sale(qint32 invoice, double paidAt, double price,
                            const QString &ws = QStringLiteral("A"))
    {
        LedgerEntry e;
        e.establishment = 1;
        e.workstation = ws;
        e.order.NChet = invoice;
        e.order.DT_Opl = paidAt;
        e.order.Stoim = e.order.StoimItg = e.order.Nalich = price;
        e.order.FIO = QStringLiteral("Ирина");
        e.order.PLKIgri.append(OrderLine{paidAt, QStringLiteral("Гонки"), 0, 1, price});
        return e;
    }

    FirebirdServer m_server;
    QString m_path;
    QStringList m_connections;
};

TEST_F(LedgerTest, TablesAreMadeOnceByKiosksStartingTogether)
{
    QSqlDatabase first = connect();
    Result<int> a = Result<int>::failure(QString());
    Result<int> b = Result<int>::failure(QString());
    // Two connections of one process stand in for two kiosks: each on its own thread,
    // opened by the thread that uses it (a Qt SQL connection belongs to its thread).
    std::thread other([&] {
        QSqlDatabase second = connect();
        b = ledgerschema::ensure(second);
        second.close();
    });
    a = ledgerschema::ensure(first);
    other.join();
    ASSERT_TRUE(a) << a.error().toStdString();
    ASSERT_TRUE(b) << b.error().toStdString();
    EXPECT_EQ(*a, ledgerschema::kSteps);
    // Again on a database that has them, and with a later step of a newer kiosk.
    QSqlQuery(first).exec(QStringLiteral("insert into KIOSK_LEDGER_STEPS (STEP) values (99)"));
    const Result<int> again = ledgerschema::ensure(first);
    ASSERT_TRUE(again) << again.error().toStdString();
    EXPECT_EQ(count(first, QStringLiteral("select count(*) from KIOSK_LEDGER_STEPS where STEP=1")), 1);
    // The family's tables keep their layout.
    EXPECT_EQ(count(first, QStringLiteral(
                               "select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='ZAKDEN'")),
              3);
}

TEST_F(LedgerTest, EntriesWrittenTwiceLeaveOneOrderAndItsPlayedTime)
{
    QSqlDatabase db = connect();
    ASSERT_TRUE(ledgerschema::ensure(db));
    LedgerStore store(db);
    LedgerEntry played = sale(7, 46000.5, 150);
    played.kind = LedgerEntry::Kind::PlayedTime;
    played.lineIndex = 0;
    played.seconds = 600;
    const QList<LedgerEntry> entries{sale(7, 46000.5, 150), played, sale(8, 46000.6, 90),
                                     sale(7, 46000.5, 150, QStringLiteral("B"))};
    // The second write stands for a resend after a crash between commit and drop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Result<bool> written = store.write(entries);
        ASSERT_TRUE(written) << written.error().toStdString();
    }
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from KIOSK_ORDERS")), 3);
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from KIOSK_ORDER_LINES")), 3);

    const Result<QList<Order>> orders = store.orders(1, 46000, 46001);
    ASSERT_TRUE(orders) << orders.error().toStdString();
    ASSERT_EQ(orders->size(), 3);
    const Order &first = orders->at(0);
    EXPECT_EQ(first.NChet, 7);
    EXPECT_EQ(first.FIO, QStringLiteral("Ирина"));
    ASSERT_EQ(first.PLKIgri.size(), 1);
    EXPECT_EQ(first.PLKIgri.first().NameIgri, QStringLiteral("Гонки"));
    // Workstation A's order 7 has its played time, B's does not.
    int played7 = 0;
    for (const Order &o : *orders)
        if (o.NChet == 7)
            played7 += o.PLKIgri.first().VremIgr;
    EXPECT_EQ(played7, 600);
    EXPECT_EQ(store.orders(2, 46000, 46001)->size(), 0); // another establishment
    EXPECT_EQ(*store.lastInvoice(1, QStringLiteral("A")), 8);
    EXPECT_EQ(*store.lastInvoice(1, QStringLiteral("C")), 0);
}

TEST_F(LedgerTest, ADayIsClosedOnceAndHoldsEachOrderOnce)
{
    QSqlDatabase db = connect();
    ASSERT_TRUE(ledgerschema::ensure(db));
    LedgerStore store(db);
    ASSERT_TRUE(store.write({sale(1, 46000.40, 100), sale(1, 46000.45, 50, QStringLiteral("B"))}));
    const auto sum = [](CashDay &day, const QList<Order> &orders) {
        for (const Order &o : orders) {
            ++day.Chekov;
            day.Summa += o.Stoim;
        }
    };
    CashDay day;
    day.KasDen = 46000;
    day.VremNach = 0;
    day.VremZkr = 46000.9;
    day.Zakril = QStringLiteral("Anna");
    ASSERT_EQ(store.closeDay(1, QStringLiteral("A"), day, sum), LedgerStore::CloseOutcome::Closed);
    EXPECT_GT(day.ID, 0);
    EXPECT_EQ(day.Chekov, 2);
    EXPECT_EQ(day.Summa, 150);
    EXPECT_DOUBLE_EQ(day.VremNach, 46000.40); // the first order no day held

    // Another workstation closing the same date: refused through the table.
    CashDay again = day;
    again.ID = 0;
    EXPECT_EQ(store.closeDay(1, QStringLiteral("B"), again, sum), LedgerStore::CloseOutcome::AlreadyClosed);
    EXPECT_GT(*store.closedDay(1, 46000, false), 0);
    EXPECT_EQ(*store.closedDay(1, 45999, true), day.ID);
    EXPECT_EQ(*store.closedDay(1, 46000, true), 0);

    // An order paid before the close but sent after it is summed by the next day.
    ASSERT_TRUE(store.write({sale(2, 46000.5, 30, QStringLiteral("B")), sale(3, 46001.2, 20)}));
    CashDay next;
    next.KasDen = 46001;
    next.VremZkr = 46001.9;
    ASSERT_EQ(store.closeDay(1, QStringLiteral("B"), next, sum), LedgerStore::CloseOutcome::Closed);
    EXPECT_EQ(next.Chekov, 2);
    EXPECT_EQ(next.Summa, 50);
    EXPECT_DOUBLE_EQ(*store.lastClosing(1), 46001.9);
}

TEST_F(LedgerTest, TheOutboxKeepsWhatWasNotSentAcrossARestartAndTheSenderDrainsIt)
{
    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("ledger.journal"));
    {
        LedgerOutbox outbox;
        ASSERT_TRUE(outbox.open(journal));
        for (int i = 1; i <= 5; ++i)
            ASSERT_TRUE(outbox.add(sale(i, 46000 + i / 100.0, 10 * i)));
        // The first two reached the server before the program ended.
        const QList<LedgerOutbox::Pending> first = outbox.oldest(2, std::chrono::milliseconds(0));
        ASSERT_EQ(first.size(), 2);
        outbox.sent(first.last().sequence);
        EXPECT_EQ(outbox.waitingOrders(), 3);
        outbox.dropSent(); // as the sender does when it ends
    }
    LedgerOutbox outbox;
    ASSERT_TRUE(outbox.open(journal));
    EXPECT_TRUE(outbox.problem().isEmpty()) << outbox.problem().toStdString();
    ASSERT_EQ(outbox.waitingOrders(), 3);
    EXPECT_EQ(outbox.waitingOrderList().first().NChet, 3);
    EXPECT_EQ(outbox.lastWaitingOrder()->NChet, 5);

    LedgerSender sender(outbox, connection());
    sender.start();
    ASSERT_TRUE(outbox.waitUntilEmpty(std::chrono::seconds(20))) << sender.lastError().toStdString();
    sender.stop();
    QSqlDatabase db = connect();
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from KIOSK_ORDERS")), 3);
    EXPECT_EQ(count(db, QStringLiteral("select min(NCHET) from KIOSK_ORDERS")), 3);
    // Nothing is left in the journal for the next start.
    LedgerOutbox reopened;
    ASSERT_TRUE(reopened.open(journal));
    EXPECT_EQ(reopened.waiting(), 0);
}

} // namespace
