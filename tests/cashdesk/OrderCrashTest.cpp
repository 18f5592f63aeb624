// Kills an order-making program at random moments and checks after each kill that
// every order it reported as paid is in the history and the history reads cleanly.
#include "cashdesk/Orders.h"
#include "core/ProgramClock.h"
#include "support/OrderScript.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <random>

namespace {

TEST(OrderCrash, ReportedOrdersSurviveSigkill)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::mt19937 rng(20170);
    QSet<int> reported;
    int maxReported = 0;

    for (int round = 0; round < 30; ++round) {
        QProcess loop;
        loop.start(QStringLiteral(KIOSK_ORDER_LOOP), {dir.path()});
        ASSERT_TRUE(loop.waitForStarted());
        QThread::msleep(20 + rng() % 250);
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

        ManualClock clock(46000.5);
        ScriptedQuestions questions;
        RecordingHooks hooks;
        QList<CardHolder> clients;
        QList<DiscountStep> ladder;
        OrderSettings settings;
        settings.dataFolder = dir.path();
        Orders orders(clock, questions, hooks, clients, ladder);
        orders.setSettings(settings);
        const history::ReadStatus status = orders.loadHistory();
        if (reported.isEmpty())
            continue; // killed before its first order was written
        ASSERT_EQ(status, history::ReadStatus::Ok) << "round " << round;
        QSet<int> stored;
        for (const Order &o : orders.history().orders)
            stored.insert(o.NChet);
        for (int n : reported)
            ASSERT_TRUE(stored.contains(n)) << "invoice " << n << " lost in round " << round;
        EXPECT_GE(orders.invoiceCounter(), maxReported);
        // numbers run on from the stored counter: no invoice is issued twice
        EXPECT_EQ(stored.size(), orders.history().orders.size());
    }
    EXPECT_GT(maxReported, 30);
}

} // namespace
