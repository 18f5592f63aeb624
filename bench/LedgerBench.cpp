// The order ledger of a server-mode hall on the Firebird server of the test command
// (KIOSK_FB_* variables): the commit of a payment while the sender works, how soon an
// order of one of four kiosks selling at once is on the server, and how long a
// 1,000-order outbox takes to drain.
#include "FirebirdFixture.h"
#include "db/LedgerOutbox.h"
#include "db/LedgerSender.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

LedgerEntry sale(const QString &workstation, qint32 invoice)
{
    LedgerEntry e;
    e.establishment = 1;
    e.workstation = workstation;
    e.order.NChet = invoice;
    e.order.DT_Opl = 46000 + invoice / 100000.0;
    e.order.Stoim = e.order.StoimItg = e.order.Nalich = 100;
    e.order.FIO = QStringLiteral("Гость");
    e.order.PLKIgri.append(OrderLine{e.order.DT_Opl, QStringLiteral("Гонки"), 0, 1, 100});
    return e;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

double nowMs(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FirebirdServer server;
    if (!FirebirdServer::fromEnvironment(&server)) {
        std::fprintf(stderr,
                     "no Firebird server: set the KIOSK_FB_* variables (scripts/test.sh starts it)\n");
        return 1;
    }
    QString error;
    const QString path = server.createDatabase(QStringLiteral("ledger-bench.fdb"), &error);
    if (path.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const LedgerConnection connection{server.host, server.port, path, server.user, server.password};
    QTemporaryDir dir;

    // 0. The commit alone, no sender running: what the disk gives.
    {
        LedgerOutbox outbox;
        outbox.open(dir.filePath(QStringLiteral("alone.journal")));
        std::vector<double> alone;
        QElapsedTimer t;
        for (int i = 1; i <= 500; ++i) {
            t.start();
            outbox.add(sale(QStringLiteral("ALONE"), i));
            alone.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::printf("ledger_commit_alone_median: %.2f ms\n", percentile(alone, 0.5));
        std::printf("ledger_commit_alone_p99: %.2f ms\n", percentile(alone, 0.99));
        std::printf("ledger_commit_alone_max: %.2f ms\n", percentile(alone, 1.0));
    }

    // 1. Four kiosks sell at once, one order each 5 ms each, senders running: the commit
    //    (journal append and flush) and the time until the order is on the server.
    constexpr int kKiosks = 4;
    constexpr int kOrders = 250;
    QElapsedTimer clock;
    clock.start();
    std::vector<double> commits;
    std::vector<double> arrivals;
    std::mutex figures;
    {
        std::vector<std::unique_ptr<LedgerOutbox>> outboxes;
        std::vector<std::unique_ptr<LedgerSender>> senders;
        for (int k = 0; k < kKiosks; ++k) {
            outboxes.push_back(std::make_unique<LedgerOutbox>());
            outboxes.back()->open(dir.filePath(QStringLiteral("k%1.journal").arg(k)));
            senders.push_back(std::make_unique<LedgerSender>(*outboxes.back(), connection));
            senders.back()->start();
        }
        std::vector<std::thread> kiosks;
        for (int k = 0; k < kKiosks; ++k) {
            kiosks.emplace_back([&, k] {
                LedgerOutbox &outbox = *outboxes[size_t(k)];
                std::map<quint64, double> added; // sequence -> when committed
                std::vector<double> myCommits;
                std::vector<double> myArrivals;
                for (int i = 1; i <= kOrders; ++i) {
                    const double before = nowMs(clock);
                    const Result<quint64> seq = outbox.add(sale(QStringLiteral("K%1").arg(k), i));
                    const double after = nowMs(clock);
                    myCommits.push_back(after - before);
                    if (seq)
                        added.emplace(*seq, after);
                    // What left the queue since the last look is on the server now.
                    const QList<LedgerOutbox::Pending> head = outbox.oldest(1, std::chrono::milliseconds(0));
                    const quint64 firstWaiting = head.isEmpty() ? ~quint64(0) : head.first().sequence;
                    while (!added.empty() && added.begin()->first < firstWaiting) {
                        myArrivals.push_back(nowMs(clock) - added.begin()->second);
                        added.erase(added.begin());
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                while (!added.empty()) {
                    const QList<LedgerOutbox::Pending> head = outbox.oldest(1, std::chrono::milliseconds(0));
                    const quint64 firstWaiting = head.isEmpty() ? ~quint64(0) : head.first().sequence;
                    while (!added.empty() && added.begin()->first < firstWaiting) {
                        myArrivals.push_back(nowMs(clock) - added.begin()->second);
                        added.erase(added.begin());
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                std::lock_guard lock(figures);
                commits.insert(commits.end(), myCommits.begin(), myCommits.end());
                arrivals.insert(arrivals.end(), myArrivals.begin(), myArrivals.end());
            });
        }
        for (std::thread &t : kiosks)
            t.join();
        for (auto &s : senders)
            s->stop();
    }
    std::printf("ledger_commit_median: %.2f ms\n", percentile(commits, 0.5));
    std::printf("ledger_commit_p99: %.2f ms\n", percentile(commits, 0.99));
    std::printf("ledger_commit_max: %.2f ms\n", percentile(commits, 1.0));
    std::printf("ledger_order_on_server_median: %.1f ms\n", percentile(arrivals, 0.5));
    std::printf("ledger_order_on_server_p95: %.1f ms\n", percentile(arrivals, 0.95));

    // 2. A 1,000-order outbox (the server was away) drains after the sender starts.
    {
        LedgerOutbox outbox;
        outbox.open(dir.filePath(QStringLiteral("backlog.journal")));
        for (int i = 1; i <= 1000; ++i)
            outbox.add(sale(QStringLiteral("BACKLOG"), i));
        LedgerSender sender(outbox, connection);
        QElapsedTimer drain;
        drain.start();
        sender.start();
        const bool empty = outbox.waitUntilEmpty(std::chrono::seconds(60));
        const double seconds = double(drain.elapsed()) / 1000.0;
        sender.stop();
        std::printf("ledger_drain_1000_orders: %.2f s%s\n", seconds, empty ? "" : " (not drained)");
    }
    server.dropDatabase(path);
    return 0;
}
