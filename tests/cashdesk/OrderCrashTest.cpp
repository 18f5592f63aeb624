// Kills an order-making program with SIGKILL at random moments and checks after each kill
// that every order it reported as paid is in the history once, and that Istr.v17 reads.
// 200 kills with a fixed seed; KIOSK_ORDER_CRASH_ROUNDS sets another number
// (scripts/order-crash.sh runs 1,000).
#include "cashdesk/Orders.h"
#include "core/ProgramClock.h"
#include "support/OrderScript.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <random>

namespace {

int rounds()
{
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("KIOSK_ORDER_CRASH_ROUNDS", &ok);
    return ok && wanted > 0 ? wanted : 200;
}

TEST(OrderCrash, ReportedOrdersSurviveSigkill)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::mt19937 rng(20170);
    QSet<int> reported;
    int maxReported = 0;
    const int total = rounds();
    int killedDuringRewrite = 0;

    for (int round = 0; round < total; ++round) {
        QProcess loop;
        loop.start(QStringLiteral(KIOSK_ORDER_LOOP), {dir.path()});
        ASSERT_TRUE(loop.waitForStarted());
        // The first order reported, then a random moment within the next 60 ms: appends,
        // background rewrites and journal shortening all get hit.
        ASSERT_TRUE(loop.waitForReadyRead(20000)) << "round " << round << ": exit " << loop.exitCode() << " "
                                                  << loop.readAllStandardError().toStdString();
        QThread::usleep(rng() % 60000);
        loop.kill(); // SIGKILL
        ASSERT_TRUE(loop.waitForFinished());
        for (const QByteArray &line : loop.readAllStandardOutput().split('\n')) {
            bool ok = false;
            const int n = line.toInt(&ok);
            if (ok) {
                reported.insert(n);
                maxReported = std::max(maxReported, n);
            }
        }
        const QString tempPrefix = QStringLiteral("Istr.v17.tmp-");
        if (!QDir(dir.path()).entryList({tempPrefix + QLatin1Char('*')}, QDir::Files).isEmpty())
            ++killedDuringRewrite;

        // Istr.v17 itself always reads: the old file or the new one, never a torn one (a
        // history of an order or two is shorter than the 100 bytes of the usual check).
        const QString file = dir.filePath(QStringLiteral("Istr.v17"));
        History onDisk;
        history::ReadStatus fileStatus = readHistoryFile(file, onDisk);
        if (fileStatus == history::ReadStatus::TooSmall &&
            recordfile::read(file).status == recordfile::ReadStatus::Ok)
            fileStatus = history::ReadStatus::Ok;
        ASSERT_TRUE(fileStatus == history::ReadStatus::Ok || fileStatus == history::ReadStatus::Missing)
            << "round " << round << ": status " << int(fileStatus);

        ManualClock clock(46000.5);
        ScriptedQuestions questions;
        RecordingHooks hooks;
        QList<CardHolder> clients;
        QList<DiscountStep> ladder;
        OrderSettings settings;
        settings.dataFolder = dir.path();
        Orders orders(clock, questions, hooks, clients, ladder);
        orders.setSettings(settings);
        orders.loadHistory();
        QHash<int, int> stored;
        for (const Order &o : orders.history().orders)
            ++stored[o.NChet];
        for (int n : std::as_const(reported))
            ASSERT_EQ(stored.value(n), 1) << "invoice " << n << " in round " << round;
        ASSERT_EQ(stored.size(), orders.history().orders.size()) << "an order twice in round " << round;
        // numbers run on from the stored counter: no invoice is issued twice
        EXPECT_GE(orders.invoiceCounter(), maxReported);
        ASSERT_NE(orders.historyLoadReport().ending, journal::Ending::Damaged) << "round " << round;
    }
    EXPECT_GT(maxReported, total);
    std::printf(
        "order_crash_kills: %d\norder_crash_orders_reported: %d\norder_crash_kills_during_rewrite: %d\n",
        total, int(reported.size()), killedDuringRewrite);
}

} // namespace
