// The order commit (payForPlay + saveHistory) and the start-up read (loadHistory) with a
// 100,000-order history on disk. The commit is one journal entry flushed to the disk, with
// Istr.v17 rewritten in the background; it is measured beside the whole rewrite it
// replaces. The read replays 1,000 journal entries after the file. Prints
// "order_commit: X ms", "order_commit_full_rewrite: Y ms", "order_commit_speedup: Z x" and
// "history_read: W ms" (medians of the benchmark iterations) after the Google Benchmark
// table, and the rewrite's parts: building the plain image, compressing it, replacing the file.
#include "cashdesk/HistoryChanges.h"
#include "cashdesk/OrderHooks.h"
#include "cashdesk/OrderQuestions.h"
#include "cashdesk/Orders.h"
#include "core/ProgramClock.h"
#include "platform/AtomicFile.h"
#include "storage/Journal.h"
#include "storage/Lzss.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

namespace {

constexpr int kOrders = 100000;
constexpr int kJournalEntries = 1000;
constexpr double kToday = 46000.5;

class NoQuestions : public OrderQuestions
{
public:
    CardEntry askCard(double) override { return {}; }
    std::optional<Payment> askPayment(double due) override { return Payment{due, 0, 0}; }
    std::optional<PriceChoice> askPrice(const Game &) override { return std::nullopt; }
};

class NoHooks : public OrderHooks
{
public:
    void registerFiscalReceipt(const Order &) override {}
    void printReceipt(const Order &, int) override {}
    void sendGameMail(const Order &) override {}
    void historyNotSaved(const QString &) override {}
};

struct Fixture
{
    QTemporaryDir dir;
    ManualClock clock{kToday};
    NoQuestions questions;
    NoHooks hooks;
    QList<CardHolder> clients;
    QList<DiscountStep> ladder;
    OrderSettings settings;

    Fixture()
    {
        settings.dataFolder = dir.path();
        settings.CheckBox_IspSposOpl = true;
        settings.SpinEdit_IstorZakz = 180;
    }

    // 100,000 orders over the last 170 days, some with a card holder's data.
    void fill(Orders &orders)
    {
        std::mt19937 rng(2017);
        const QStringList games = {"Need for Speed", "Beat Saber", "Half-Life: Alyx", "Racing Pro", "Arena"};
        History &h = orders.history();
        h.orders.reserve(kOrders);
        for (int i = 0; i < kOrders; ++i) {
            Order o;
            o.NChet = i + 1;
            o.DT_Opl = kToday - 170.0 + 170.0 * i / kOrders;
            o.Stoim = 50 + 10 * int(rng() % 20);
            o.StoimItg = o.Stoim;
            o.Nalich = o.Stoim;
            if (rng() % 4 == 0) {
                o.Kod = QString::number(10000000 + rng() % 90000000);
                o.FIO = QStringLiteral("Смирнов Алексей Петрович");
                o.Tel = QStringLiteral("+7 900 123-45-67");
            }
            o.Naim_Adm = QStringLiteral("Администратор");
            OrderLine line;
            line.DT_Zap = o.DT_Opl;
            line.NameIgri = games.at(int(rng() % uint32_t(games.size())));
            line.VremIgr = 600;
            line.Stoim = o.Stoim;
            o.PLKIgri.append(line);
            h.orders.append(o);
        }
        h.invoiceCounter = kOrders;
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

std::vector<double> g_commitMs;
std::vector<double> g_fullRewriteMs;
std::vector<double> g_readMs;
std::vector<double> g_readCpuMs;

// The calling thread's processor time: the wall time of a busy machine counts the others.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}
std::vector<double> g_imageMs;
std::vector<double> g_compressMs;
std::vector<double> g_writeMs;

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The hall's commit: the history read at start (journal open), then each order is one
// journal entry; the background rewrites run meanwhile, as they do in the hall.
void BM_OrderCommit(benchmark::State &state)
{
    Fixture &f = fixture();
    {
        Orders writer(f.clock, f.questions, f.hooks, f.clients, f.ladder);
        writer.setSettings(f.settings);
        f.fill(writer);
        HistoryStore::writeWhole(writer.historyPath(), writer.history());
    }
    Orders orders(f.clock, f.questions, f.hooks, f.clients, f.ladder);
    orders.setSettings(f.settings);
    orders.loadHistory();
    Game game;
    game.Name = QStringLiteral("Racing Pro");
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        double due = 150;
        const bool ok = orders.payForPlay(due, game, 0) == PayOutcome::Paid;
        const bool written = orders.saveHistory() == recordfile::WriteStatus::Ok;
        g_commitMs.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!ok || !written)
            state.SkipWithError("order not committed");
        QThread::msleep(50); // a visitor's payment takes longer than that
    }
    if (!orders.finishHistoryWrites(std::chrono::seconds(60)))
        state.SkipWithError("the background rewrite did not finish");
}
BENCHMARK(BM_OrderCommit)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();

// What each commit cost before the journal: the whole Istr.v17 rewritten before the
// payment was reported done.
void BM_OrderCommitFullRewrite(benchmark::State &state)
{
    Fixture &f = fixture();
    Orders orders(f.clock, f.questions, f.hooks, f.clients, f.ladder);
    orders.setSettings(f.settings);
    f.fill(orders);
    Game game;
    game.Name = QStringLiteral("Racing Pro");
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        double due = 150;
        const bool ok = orders.payForPlay(due, game, 0) == PayOutcome::Paid;
        const bool written =
            HistoryStore::writeWhole(orders.historyPath(), orders.history()) == recordfile::WriteStatus::Ok;
        g_fullRewriteMs.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!ok || !written)
            state.SkipWithError("order not committed");
    }
}
BENCHMARK(BM_OrderCommitFullRewrite)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The three steps of saveHistory one by one (wall time, as the hall waits for them).
void BM_OrderCommitParts(benchmark::State &state)
{
    Fixture &f = fixture();
    Orders orders(f.clock, f.questions, f.hooks, f.clients, f.ladder);
    orders.setSettings(f.settings);
    f.fill(orders);
    const QString path = orders.historyPath();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const QByteArray plain = buildHistoryImage(orders.history());
        const qint64 built = t.nsecsElapsed();
        const auto stream = lzss::compress(plain, lzss::kRecordFileLevel);
        const qint64 compressed = t.nsecsElapsed();
        const bool written = stream && platform::replaceFileAtomically(path, *stream);
        const qint64 done = t.nsecsElapsed();
        g_imageMs.push_back(double(built) / 1e6);
        g_compressMs.push_back(double(compressed - built) / 1e6);
        g_writeMs.push_back(double(done - compressed) / 1e6);
        if (!written)
            state.SkipWithError("history not written");
    }
}
BENCHMARK(BM_OrderCommitParts)->Unit(benchmark::kMillisecond)->Iterations(5);

// Istr.v17 with 100,000 orders and a journal of 1,000 orders it does not hold yet (a
// hall that crashed before its rewrite caught up). Each iteration starts from these files.
void BM_HistoryRead(benchmark::State &state)
{
    Fixture &f = fixture();
    QByteArray fileBytes;
    QByteArray journalBytes;
    QString path;
    {
        Orders writer(f.clock, f.questions, f.hooks, f.clients, f.ladder);
        writer.setSettings(f.settings);
        f.fill(writer);
        path = writer.historyPath();
        QFile::remove(path + QStringLiteral(".journal"));
        HistoryStore::writeWhole(path, writer.history());
        journal::Journal j;
        j.open(path + QStringLiteral(".journal"));
        historyjournal::ChangeTracker tracker;
        History &h = writer.history();
        tracker.reset(h);
        Order next = h.orders.constLast();
        for (int i = 0; i < kJournalEntries; ++i) {
            next.NChet = ++h.invoiceCounter;
            next.DT_Opl += 1.0 / 1440;
            h.orders.append(next);
            j.append(quint16(historyjournal::EntryType::Change), historyjournal::encode(*tracker.changes(h)));
            tracker.committed(h);
        }
        QFile a(path), b(path + QStringLiteral(".journal"));
        a.open(QIODevice::ReadOnly);
        b.open(QIODevice::ReadOnly);
        fileBytes = a.readAll();
        journalBytes = b.readAll();
    }
    for (auto _ : state) {
        platform::replaceFileAtomically(path, fileBytes);
        platform::replaceFileAtomically(path + QStringLiteral(".journal"), journalBytes);
        Orders orders(f.clock, f.questions, f.hooks, f.clients, f.ladder);
        orders.setSettings(f.settings);
        QElapsedTimer t;
        t.start();
        const double cpuStart = threadCpuMs();
        const history::ReadStatus status = orders.loadHistory();
        g_readMs.push_back(double(t.nsecsElapsed()) / 1e6);
        g_readCpuMs.push_back(threadCpuMs() - cpuStart);
        if (status != history::ReadStatus::Ok || orders.history().orders.size() < kOrders + kJournalEntries ||
            orders.historyLoadReport().changesReplayed != kJournalEntries)
            state.SkipWithError("history not read");
        orders.finishHistoryWrites(std::chrono::seconds(60)); // the rewrite the replay asks for
    }
}
BENCHMARK(BM_HistoryRead)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the background rewrite reports back through events
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");
    std::printf("history_orders: %d orders\n", kOrders);
    std::printf("history_journal_entries_replayed: %d entries\n", kJournalEntries);
    std::printf("order_commit: %.1f ms\n", median(g_commitMs));
    std::printf("order_commit_worst: %.1f ms\n",
                g_commitMs.empty() ? 0.0 : *std::max_element(g_commitMs.begin(), g_commitMs.end()));
    std::printf("order_commit_full_rewrite: %.1f ms\n", median(g_fullRewriteMs));
    std::printf("order_commit_speedup: %.1fx\n",
                median(g_fullRewriteMs) / std::max(median(g_commitMs), 0.001));
    std::printf("history_read: %.1f ms\n", median(g_readMs));
    std::printf("history_read_cpu: %.1f ms\n", median(g_readCpuMs));
    std::printf("order_commit_image: %.1f ms\n", median(g_imageMs));
    std::printf("order_commit_compress: %.1f ms\n", median(g_compressMs));
    std::printf("order_commit_write: %.1f ms\n", median(g_writeMs));
    return 0;
}
