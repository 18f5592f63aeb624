#include "storage/Journal.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

using journal::Ending;

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray payloadOf(int i)
{
    return QByteArray("entry ") + QByteArray::number(i) + QByteArray(i % 7, char('a' + i % 26));
}

struct Fixture : ::testing::Test
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("history.journal"));

    // A journal with n entries, closed again.
    void fill(int n)
    {
        journal::Journal j;
        ASSERT_TRUE(j.open(path)) << j.error().toStdString();
        for (int i = 1; i <= n; ++i) {
            auto seq = j.append(quint16(i % 3), payloadOf(i));
            ASSERT_TRUE(seq) << seq.error().toStdString();
            ASSERT_EQ(*seq, quint64(i));
        }
    }
};

using JournalTest = Fixture;

TEST_F(JournalTest, AppendedEntriesReadBackInOrderFromAnOwnerOnlyFile)
{
    fill(5);
    const journal::Contents c = journal::readFile(path);
    EXPECT_EQ(c.ending, Ending::Clean);
    EXPECT_TRUE(c.problem.isEmpty());
    ASSERT_EQ(c.entries.size(), 5);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(c.entries[i - 1].sequence, quint64(i));
        EXPECT_EQ(c.entries[i - 1].type, quint16(i % 3));
        EXPECT_EQ(c.entries[i - 1].payload, payloadOf(i));
    }
    EXPECT_EQ(QFileInfo(path).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadUser | QFileDevice::WriteUser);

    // Reopening continues the numbering.
    journal::Journal j;
    ASSERT_TRUE(j.open(path));
    EXPECT_EQ(j.recovered().entries.size(), 5);
    EXPECT_EQ(*j.append(7, "more"), 6u);
    EXPECT_EQ(journal::readFile(path).entries.size(), 6);
}

TEST_F(JournalTest, MissingOrEmptyFileIsAnEmptyJournal)
{
    EXPECT_EQ(journal::readFile(path).ending, Ending::Clean);
    EXPECT_TRUE(journal::readFile(path).entries.isEmpty());
    writeBytes(path, {});
    journal::Journal j;
    ASSERT_TRUE(j.open(path));
    EXPECT_EQ(*j.append(1, "x"), 1u);
}

// A power cut during the last append: the file ends at any byte of its last entry.
// Every cut replays the earlier entries and drops the cut one; the journal then goes on.
TEST_F(JournalTest, PowerCutAtEveryByteOfTheLastEntryReplaysTheWholeEntries)
{
    fill(4);
    const QByteArray whole = fileBytes(path);
    const qint64 lastStart = whole.size() - (journal::kEntryOverheadBytes + payloadOf(4).size());
    ASSERT_EQ(journal::parse(whole.left(lastStart)).entries.size(), 3);
    for (qint64 cut = lastStart; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        const journal::Contents c = journal::parse(whole.left(cut));
        ASSERT_EQ(c.entries.size(), 3);
        EXPECT_EQ(c.entries.last().payload, payloadOf(3));
        EXPECT_EQ(c.ending, cut == lastStart ? Ending::Clean : Ending::TornTail);
        EXPECT_EQ(c.goodBytes, lastStart);

        writeBytes(path, whole.left(cut));
        journal::Journal j;
        ASSERT_TRUE(j.open(path));
        EXPECT_EQ(j.recovered().entries.size(), 3);
        EXPECT_EQ(*j.append(9, "after the cut"), 4u);
        const journal::Contents after = journal::readFile(path);
        EXPECT_EQ(after.ending, Ending::Clean);
        ASSERT_EQ(after.entries.size(), 4);
        EXPECT_EQ(after.entries.last().payload, QByteArray("after the cut"));
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".damaged"))) << "a torn tail is not damage";
    }
}

TEST_F(JournalTest, ZerosLeftByAnUnfinishedAppendAreATornTail)
{
    fill(2);
    const QByteArray whole = fileBytes(path);
    for (int zeros : {1, 19, 20, 64}) {
        const journal::Contents c = journal::parse(whole + QByteArray(zeros, '\0'));
        EXPECT_EQ(c.ending, Ending::TornTail) << zeros;
        EXPECT_EQ(c.entries.size(), 2) << zeros;
    }
}

// A damaged entry stops the reading there: the entries before it count, nothing after.
TEST_F(JournalTest, DamagedEntryStopsTheReplayWithAReason)
{
    fill(3);
    const QByteArray whole = fileBytes(path);
    const qsizetype second = journal::kHeaderBytes + journal::kEntryOverheadBytes + payloadOf(1).size();
    const qsizetype secondPayload = second + 20;
    const qsizetype lastPayloadCheck = whole.size() - 2;
    struct Case
    {
        const char *what;
        qsizetype at;
        int entriesRead;
        Ending ending;
    };
    const Case cases[] = {
        {"length of the second entry", second + 1, 1, Ending::Damaged},
        {"sequence of the second entry", second + 5, 1, Ending::Damaged},
        {"type of the second entry", second + 12, 1, Ending::Damaged},
        {"head check of the second entry", second + 17, 1, Ending::Damaged},
        {"payload of the second entry", secondPayload + 2, 1, Ending::Damaged},
        {"payload check of the last entry", lastPayloadCheck, 2, Ending::TornTail},
        {"header magic", 1, 0, Ending::BadHeader},
        {"header base sequence", 17, 0, Ending::BadHeader},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        QByteArray bad = whole;
        bad[k.at] = char(bad[k.at] ^ 0x5A);
        const journal::Contents c = journal::parse(bad);
        EXPECT_EQ(c.ending, k.ending);
        EXPECT_EQ(c.entries.size(), k.entriesRead);
        EXPECT_FALSE(c.problem.isEmpty());

        // Opening keeps the damaged file aside and goes on after the last sound entry.
        QFile::remove(path + QStringLiteral(".damaged"));
        writeBytes(path, bad);
        journal::Journal j;
        ASSERT_TRUE(j.open(path)) << j.error().toStdString();
        EXPECT_EQ(j.recovered().entries.size(), k.entriesRead);
        EXPECT_EQ(QFile::exists(path + QStringLiteral(".damaged")), k.ending != Ending::TornTail);
        ASSERT_TRUE(j.append(5, "next"));
        const journal::Contents after = journal::readFile(path);
        EXPECT_EQ(after.ending, Ending::Clean);
        ASSERT_EQ(after.entries.size(), k.entriesRead + 1);
        EXPECT_EQ(after.entries.last().payload, QByteArray("next"));
    }
}

TEST_F(JournalTest, DropThroughKeepsTheLaterEntriesAndTheNumbering)
{
    fill(6);
    auto j = std::make_unique<journal::Journal>();
    ASSERT_TRUE(j->open(path));
    ASSERT_TRUE(j->dropThrough(4));
    journal::Contents c = journal::readFile(path);
    EXPECT_EQ(c.baseSequence, 4u);
    ASSERT_EQ(c.entries.size(), 2);
    EXPECT_EQ(c.entries[0].sequence, 5u);
    EXPECT_EQ(c.entries[1].payload, payloadOf(6));
    EXPECT_EQ(*j->append(1, "seventh"), 7u); // appends land in the replaced file

    ASSERT_TRUE(j->dropThrough(7));
    EXPECT_TRUE(j->dropThrough(3)); // older checkpoints change nothing
    c = journal::readFile(path);
    EXPECT_EQ(c.baseSequence, 7u);
    EXPECT_TRUE(c.entries.isEmpty());
    EXPECT_EQ(QFileInfo(path).size(), journal::kHeaderBytes);

    j.reset(); // closed, as at the end of a run
    journal::Journal again;
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(*again.append(1, "eighth"), 8u); // numbers are never reused
}

// Two writers would number entries twice: a second journal on a file in use only reads.
TEST_F(JournalTest, ASecondOpenerOnlyReads)
{
    fill(2);
    auto first = std::make_unique<journal::Journal>();
    ASSERT_TRUE(first->open(path));
    EXPECT_FALSE(first->isReadOnly());
    journal::Journal second;
    ASSERT_TRUE(second.open(path));
    EXPECT_TRUE(second.isReadOnly());
    EXPECT_EQ(second.recovered().entries.size(), 2);
    EXPECT_FALSE(second.append(1, "not here"));
    EXPECT_FALSE(second.dropThrough(2));
    ASSERT_TRUE(first->append(1, "third"));
    first.reset(); // closed: the file is free again
    journal::Journal third;
    ASSERT_TRUE(third.open(path));
    EXPECT_FALSE(third.isReadOnly());
    EXPECT_EQ(third.recovered().entries.size(), 3);
    EXPECT_EQ(*third.append(1, "fourth"), 4u);
}

// Appends from one thread while another drops checkpoints: every acknowledged entry is
// in the file or was dropped by a checkpoint that covered it, and the file stays sound.
TEST_F(JournalTest, AppendsRaceWithCheckpointsWithoutLoss)
{
    journal::Journal j;
    ASSERT_TRUE(j.open(path));
    constexpr int kEntries = 300;
    std::atomic<quint64> acknowledged{0};
    QThread *writer = QThread::create([&] {
        for (int i = 1; i <= kEntries; ++i) {
            auto seq = j.append(1, payloadOf(i));
            ASSERT_TRUE(seq);
            acknowledged = *seq;
        }
    });
    writer->start();
    quint64 dropped = 0;
    while (!writer->isFinished()) {
        const quint64 upTo = acknowledged.load() / 2;
        if (upTo > dropped && j.dropThrough(upTo))
            dropped = upTo;
        QThread::usleep(300);
    }
    writer->wait();
    delete writer;
    const journal::Contents c = journal::readFile(path);
    EXPECT_EQ(c.ending, Ending::Clean);
    EXPECT_EQ(c.baseSequence, dropped);
    ASSERT_EQ(c.entries.size(), qsizetype(kEntries - dropped));
    for (qsizetype i = 0; i < c.entries.size(); ++i)
        EXPECT_EQ(c.entries[i].payload, payloadOf(int(dropped + 1 + i)));
    EXPECT_GT(dropped, 0u);
}

} // namespace
