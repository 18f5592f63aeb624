// The order history's journal: what a save stores, the replay at start after a crash
// at any stage of a rewrite, and the background rewrite of Istr.v17.
#include "cashdesk/HistoryChanges.h"
#include "cashdesk/HistoryStore.h"
#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using historyjournal::ChangeTracker;
using historyjournal::HistoryChange;

Order order(int i, int playedSeconds = 0)
{
    Order o;
    o.NChet = i;
    o.Kod = i % 2 ? QStringLiteral("12345") : QString();
    o.FIO = QStringLiteral("Гость %1").arg(i);
    o.DT_Opl = 46000.5 + i / 1440.0;
    o.Stoim = o.StoimItg = o.Nalich = 150;
    OrderLine line;
    line.DT_Zap = o.DT_Opl;
    line.NameIgri = QStringLiteral("Гонки");
    line.VremIgr = playedSeconds;
    line.Stoim = 150;
    o.PLKIgri.append(line);
    return o;
}

History historyOf(int orders)
{
    History h;
    for (int i = 1; i <= orders; ++i)
        h.orders.append(order(i, 60));
    h.invoiceCounter = orders;
    h.cashTotal = h.cashInDrawer = 150.0 * orders;
    return h;
}

QByteArray image(const History &h)
{
    return buildHistoryImage(h);
}

// Every kind of change a save makes is found, stored in one entry and replayed to the
// same history.
TEST(HistoryChanges, EveryChangeReplaysToTheSameHistory)
{
    struct Case
    {
        const char *what;
        std::function<void(History &)> change;
        bool replaceAll;
    };
    const Case cases[] = {
        {"an order paid",
         [](History &h) {
             h.orders.append(order(9));
             h.invoiceCounter = 9;
             h.cashTotal += 150;
         },
         false},
        {"played time of the last order", [](History &h) { h.orders.last().PLKIgri.last().VremIgr = 321; },
         false},
        {"two orders and a closed day",
         [](History &h) {
             h.orders.append(order(9));
             h.orders.append(order(10));
             CashDay d;
             d.KasDen = 46001;
             d.Zakril = QStringLiteral("Петрова");
             h.cashDays.append(d);
             h.cashTotal = h.cashInDrawer = 0;
         },
         false},
        {"cash cleared", [](History &h) { h.cashTotal = h.cashInDrawer = 0; }, false},
        {"history cleared",
         [](History &h) {
             h.orders.clear();
             h.cashDays.clear();
         },
         true},
        {"cleared and a new order", [](History &h) { h.orders = {order(50)}; }, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        History before = historyOf(3);
        ChangeTracker tracker;
        tracker.reset(before);
        History after = before;
        k.change(after);
        const std::optional<HistoryChange> change = tracker.changes(after);
        ASSERT_TRUE(change);
        EXPECT_EQ(change->replaceAll, k.replaceAll);
        const std::optional<HistoryChange> decoded =
            historyjournal::decodeChange(historyjournal::encode(*change));
        ASSERT_TRUE(decoded);
        History replayed = before;
        historyjournal::apply(*decoded, replayed);
        EXPECT_EQ(image(replayed), image(after));

        tracker.committed(after);
        EXPECT_FALSE(tracker.changes(after)) << "nothing changed since the commit";
    }
}

TEST(HistoryChanges, AnOlderOrderChangedInPlaceIsStoredWhenMarked)
{
    History h = historyOf(5);
    ChangeTracker tracker;
    tracker.reset(h);
    h.orders.append(order(6));
    h.orders[1].PLKIgri.last().VremIgr = 900; // a play resumed after a restart ends
    tracker.markChanged(1);
    const std::optional<HistoryChange> change = tracker.changes(h);
    ASSERT_TRUE(change);
    ASSERT_EQ(change->changedOrders.size(), 1);
    History replayed = historyOf(5);
    historyjournal::apply(*historyjournal::decodeChange(historyjournal::encode(*change)), replayed);
    EXPECT_EQ(image(replayed), image(h));
}

TEST(HistoryChanges, UndecodablePayloadsAreRefused)
{
    const QByteArray good = historyjournal::encode(HistoryChange{false, historyOf(2), {}});
    for (qsizetype cut : {qsizetype(0), qsizetype(3), good.size() / 2})
        EXPECT_FALSE(historyjournal::decodeChange(good.left(cut))) << cut;
}

struct HistoryStoreTest : ::testing::Test
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Istr.v17"));

    History loadFresh(HistoryStore::LoadReport *report = nullptr)
    {
        HistoryStore store;
        History h;
        const HistoryStore::LoadReport r = store.load(path, h);
        if (report)
            *report = r;
        return h;
    }
};

// A save is in the journal before commit() returns; the file follows in the background,
// and the journal then keeps only the checkpoint.
TEST_F(HistoryStoreTest, CommitIsJournalledAndTheFileFollows)
{
    History h;
    {
        HistoryStore store;
        store.load(path, h);
        store.setStored(h);
        for (int i = 1; i <= 5; ++i) {
            h.orders.append(order(i));
            h.invoiceCounter = i;
            ASSERT_EQ(store.commit(h), HistoryStore::CommitOutcome::Journalled);
            // Whatever the worker did so far, a restart now finds every order.
            EXPECT_EQ(loadFresh().orders.size(), i);
        }
        ASSERT_TRUE(store.finishRewrites(10s));
        EXPECT_FALSE(store.rewritePending());
        EXPECT_EQ(store.commit(h), HistoryStore::CommitOutcome::NothingChanged);
    }
    History onDisk;
    ASSERT_EQ(readHistoryFile(path, onDisk), history::ReadStatus::Ok);
    EXPECT_EQ(image(onDisk), image(h));
    const journal::Contents left = journal::readFile(path + QStringLiteral(".journal"));
    ASSERT_EQ(left.entries.size(), 1);
    EXPECT_EQ(left.entries.first().type, quint16(historyjournal::EntryType::Checkpoint));

    HistoryStore::LoadReport report;
    EXPECT_EQ(image(loadFresh(&report)), image(h));
    EXPECT_EQ(report.changesReplayed, 0);
    EXPECT_EQ(report.fileStatus, history::ReadStatus::Ok);
}

// A crash at each stage of a rewrite: the checkpoint entry written, the file renamed or
// not, the journal shortened or not. The replay never applies a change twice or loses one.
TEST_F(HistoryStoreTest, CrashAtAnyStageOfARewriteReplaysEachChangeOnce)
{
    const History two = historyOf(2);
    History three = two;
    three.orders.append(order(3));
    three.invoiceCounter = 3;
    const QByteArray oldFile = historyFileBytes(historyOf(0));
    const QByteArray newFile = historyFileBytes(two);

    struct Stage
    {
        const char *what;
        bool fileReplaced;
        bool journalShortened;
    };
    const Stage stages[] = {
        {"checkpoint written, file not yet replaced", false, false},
        {"file replaced, journal not yet shortened", true, false},
        {"journal shortened", true, true},
    };
    for (const Stage &stage : stages) {
        SCOPED_TRACE(stage.what);
        QFile::remove(path + QStringLiteral(".journal"));
        {
            journal::Journal j;
            ASSERT_TRUE(j.open(path + QStringLiteral(".journal")));
            ChangeTracker tracker;
            History h;
            tracker.reset(h);
            for (const Order &o : two.orders) {
                h.orders.append(o);
                h.invoiceCounter = o.NChet;
                h.cashTotal = h.cashInDrawer = 150.0 * o.NChet;
                ASSERT_TRUE(j.append(quint16(historyjournal::EntryType::Change),
                                     historyjournal::encode(*tracker.changes(h))));
                tracker.committed(h);
            }
            ASSERT_EQ(image(h), image(two));
            // The rewrite of the two orders; the third is paid while it runs.
            ASSERT_TRUE(j.append(
                quint16(historyjournal::EntryType::Checkpoint),
                historyjournal::encode(historyjournal::Checkpoint{historyjournal::fileHash(newFile), 2})));
            h.orders.append(order(3));
            h.invoiceCounter = 3;
            ASSERT_TRUE(j.append(quint16(historyjournal::EntryType::Change),
                                 historyjournal::encode(*tracker.changes(h))));
            ASSERT_TRUE(platform::replaceFileAtomically(path, stage.fileReplaced ? newFile : oldFile));
            if (stage.journalShortened) {
                ASSERT_TRUE(j.dropThrough(2));
            }
        }
        HistoryStore::LoadReport report;
        EXPECT_EQ(image(loadFresh(&report)), image(three));
        EXPECT_EQ(report.changesReplayed, stage.fileReplaced ? 1 : 3);
    }
}

TEST_F(HistoryStoreTest, DamagedEntryStopsTheReplayAndIsReported)
{
    History h;
    {
        HistoryStore store;
        store.load(path, h);
        store.setStored(h);
        for (int i = 1; i <= 3; ++i) {
            h.orders.append(order(i));
            ASSERT_EQ(store.commit(h), HistoryStore::CommitOutcome::Journalled);
            ASSERT_TRUE(store.finishRewrites(10s)); // each order in the file and then dropped
        }
    }
    // Three more orders that only the journal holds; the middle one's payload is damaged.
    QFile::remove(path + QStringLiteral(".journal"));
    {
        journal::Journal j;
        ASSERT_TRUE(j.open(path + QStringLiteral(".journal")));
        ChangeTracker tracker;
        tracker.reset(h);
        for (int i = 4; i <= 6; ++i) {
            h.orders.append(order(i));
            ASSERT_TRUE(j.append(quint16(historyjournal::EntryType::Change),
                                 historyjournal::encode(*tracker.changes(h))));
            tracker.committed(h);
        }
    }
    QFile f(path + QStringLiteral(".journal"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const journal::Contents c = journal::parse(bytes);
    ASSERT_EQ(c.entries.size(), 3);
    const qsizetype secondPayload =
        journal::kHeaderBytes + journal::kEntryOverheadBytes + c.entries[0].payload.size() + 20;
    bytes[secondPayload + 5] = char(bytes[secondPayload + 5] ^ 0x40);
    f.seek(0);
    f.write(bytes);
    f.close();

    HistoryStore::LoadReport report;
    const History loaded = loadFresh(&report);
    EXPECT_EQ(loaded.orders.size(), 4);
    EXPECT_EQ(report.changesReplayed, 1);
    EXPECT_EQ(report.ending, journal::Ending::Damaged);
    EXPECT_FALSE(report.problem.isEmpty());
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".journal.damaged")));
}

// Saves made while the file is being rewritten wait for one more rewrite together.
TEST_F(HistoryStoreTest, SavesDuringARewriteCoalesce)
{
    History h = historyOf(20000); // a rewrite long enough for saves to land in it
    HistoryStore store;
    History loaded;
    store.load(path, loaded);
    h.invoiceCounter = 20000;
    loaded = h;
    store.setStored(loaded);
    constexpr int kSaves = 30;
    for (int i = 1; i <= kSaves; ++i) {
        loaded.orders.append(order(20000 + i));
        ASSERT_EQ(store.commit(loaded), HistoryStore::CommitOutcome::Journalled);
    }
    ASSERT_TRUE(store.finishRewrites(30s));
    EXPECT_GE(store.rewritesDone(), 1);
    EXPECT_LT(store.rewritesDone(), kSaves / 3);
    History onDisk;
    ASSERT_EQ(readHistoryFile(path, onDisk), history::ReadStatus::Ok);
    EXPECT_EQ(onDisk.orders.size(), 20000 + kSaves);
}

// The file is written from the store's own copy: the history in use never shares its
// list with a rewrite, so the order that follows a save never copies the whole list on
// the paying visitor's time.
TEST_F(HistoryStoreTest, TheHistoryInUseIsNeverSharedWithARewrite)
{
    HistoryStore store;
    History h;
    store.load(path, h);
    h = historyOf(20000);
    h.invoiceCounter = 20000;
    store.setStored(h);
    EXPECT_TRUE(h.orders.isDetached());
    for (int i = 1; i <= 10; ++i) {
        h.orders.append(order(20000 + i));
        h.invoiceCounter = 20000 + i;
        ASSERT_EQ(store.commit(h), HistoryStore::CommitOutcome::Journalled);
        EXPECT_TRUE(h.orders.isDetached()) << "after save " << i;
    }
    ASSERT_TRUE(store.finishRewrites(30s));
    History onDisk;
    ASSERT_EQ(readHistoryFile(path, onDisk), history::ReadStatus::Ok);
    EXPECT_EQ(image(onDisk), image(h));
}

// The file cannot be replaced (a folder in its place): the orders stay in the journal,
// the failure is reported once, and a later save retries.
TEST_F(HistoryStoreTest, FailedRewriteIsReportedOnceAndRetried)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Istr.v17")));
    History h;
    HistoryStore store;
    int notices = 0;
    store.setRewriteFailedNotice([&](const QString &) { ++notices; });
    store.load(path, h);
    store.setStored(h);
    for (int i = 1; i <= 3; ++i) {
        h.orders.append(order(i));
        ASSERT_EQ(store.commit(h), HistoryStore::CommitOutcome::Journalled);
        EXPECT_FALSE(store.finishRewrites(5s));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(loadFresh().orders.size(), 3) << "the journal holds them";

    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("Istr.v17")));
    EXPECT_EQ(store.commit(h), HistoryStore::CommitOutcome::NothingChanged);
    ASSERT_TRUE(store.finishRewrites(10s));
    History onDisk;
    ASSERT_EQ(readHistoryFile(path, onDisk), history::ReadStatus::Ok);
    EXPECT_EQ(onDisk.orders.size(), 3);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
