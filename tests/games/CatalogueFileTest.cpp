#include "games/CatalogueFile.h"

#include "games/CatalogueJson.h"
#include "storage/Lzss.h"
#include "storage/PlainImage.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {

Game sampleGame(int i)
{
    Game g;
    g.Ispolz = i % 2 == 0;
    g.DT_Dob = 45000.25 + i;
    g.DT_PosIgr = i == 0 ? 0 : 45100.5 + i;
    g.KolZap = 17 * i;
    g.Name = QStringLiteral("Гонки %1").arg(i);
    g.PutEXE = QStringLiteral("/opt/игры/race%1/race.exe").arg(i);
    g.PutVideo = QStringLiteral("/opt/игры/race%1/демо.avi").arg(i);
    g.VremIgr = 300 + i;
    g.CenaVrem = 50.5;
    g.VremZad = 5;
    g.CenaIgri = 120.25;
    g.Oplach = 9999.75;
    g.Prim = QStringLiteral("Примечание №%1").arg(i);
    g.GorKlv = uint8_t(i % 13);
    return g;
}

void expectSameStored(const Game &a, const Game &b)
{
    EXPECT_EQ(a.Ispolz, b.Ispolz);
    EXPECT_EQ(a.DT_Dob, b.DT_Dob);
    EXPECT_EQ(a.DT_PosIgr, b.DT_PosIgr);
    EXPECT_EQ(a.KolZap, b.KolZap);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.PutEXE, b.PutEXE);
    EXPECT_EQ(a.PutVideo, b.PutVideo);
    EXPECT_EQ(a.VremIgr, b.VremIgr);
    EXPECT_EQ(a.CenaVrem, b.CenaVrem);
    EXPECT_EQ(a.VremZad, b.VremZad);
    EXPECT_EQ(a.CenaIgri, b.CenaIgri);
    EXPECT_EQ(a.Oplach, b.Oplach);
    EXPECT_EQ(a.Prim, b.Prim);
    EXPECT_EQ(a.GorKlv, b.GorKlv);
}

CatalogueImage sampleCatalogue(int games)
{
    CatalogueImage c;
    c.reserved = 0x1234567;
    for (int i = 0; i < games; ++i)
        c.games.append(sampleGame(i));
    return c;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(CatalogueFile, FileRoundTripKeepsFieldsAndReservedInt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(catalogue::kFileName));
    CatalogueImage written = sampleCatalogue(5);
    ASSERT_EQ(writeCatalogueFile(path, written), recordfile::WriteStatus::Ok);

    CatalogueImage read;
    ASSERT_EQ(readCatalogueFile(path, read), catalogue::ReadStatus::Ok);
    EXPECT_EQ(read.reserved, 0x1234567);
    ASSERT_EQ(read.games.size(), 5);
    for (int i = 0; i < 5; ++i)
        expectSameStored(read.games[i], written.games[i]);

    // the reserved int goes back out as it came in
    CatalogueImage again = read;
    EXPECT_EQ(buildCatalogueImage(again), buildCatalogueImage(written));
}

TEST(CatalogueFile, ImageLayout)
{
    CatalogueImage c;
    c.reserved = 7;
    c.games.append(Game{});
    const QByteArray b = buildCatalogueImage(c);
    EXPECT_EQ(b.left(7), QByteArray("\x06\x05"
                                    "2.17a",
                                    7));
    EXPECT_EQ(b.mid(7, 4), QByteArray::fromHex("07000000"));
    EXPECT_EQ(b.mid(11, 4), QByteArray::fromHex("00000000")); // one record: count − 1 = 0
    EXPECT_EQ(b.size(), 15 + catalogue::kMinRecordBytes);     // ends with GorKlv, no trailer
}

TEST(CatalogueFile, TextsAreCutInMemoryAndInTheFile)
{
    struct Case
    {
        QString Game::*field;
        int length;
        int kept;
    };
    const Case cases[] = {
        {&Game::Name, 250, 199},   {&Game::Name, 20, 20},       {&Game::Name, 199, 199},
        {&Game::PutEXE, 300, 299}, {&Game::PutVideo, 400, 299}, {&Game::Prim, 200, 199},
    };
    for (const Case &c : cases) {
        CatalogueImage image;
        image.games.append(sampleGame(1));
        image.games[0].*c.field = QString(c.length, QChar(0x0416)); // Ж
        const QByteArray plainImage = buildCatalogueImage(image);
        EXPECT_EQ((image.games[0].*c.field).size(), c.kept) << c.length;
        CatalogueImage read;
        ASSERT_TRUE(parseCatalogueImage(plainImage, read));
        ASSERT_EQ(read.games.size(), 1);
        EXPECT_EQ(read.games[0].*c.field, QString(c.kept, QChar(0x0416))) << c.length;
    }
}

TEST(CatalogueFile, GamesWithEveryTextAtItsMaximumRoundTrip)
{
    // 4046 bytes per game: more than the 4000 a fixed-size writer would allow.
    CatalogueImage c;
    for (int i = 0; i < 3; ++i) {
        Game g = sampleGame(i);
        g.Name = QString(igri::kMaxName, QChar(u'Я'));
        g.PutEXE = QString(igri::kMaxPath, QChar(u'e'));
        g.PutVideo = QString(igri::kMaxPath, QChar(u'v'));
        g.Prim = QString(igri::kMaxPrim, QChar(u'п'));
        c.games.append(g);
    }
    const QByteArray plainImage = buildCatalogueImage(c);
    EXPECT_EQ(plainImage.size(), 15 + 3 * 4046);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Igri.v17"));
    ASSERT_EQ(writeCatalogueFile(path, c), recordfile::WriteStatus::Ok);
    CatalogueImage read;
    ASSERT_EQ(readCatalogueFile(path, read), catalogue::ReadStatus::Ok);
    ASSERT_EQ(read.games.size(), 3);
    for (int i = 0; i < 3; ++i)
        expectSameStored(read.games[i], c.games[i]);
}

TEST(CatalogueFile, ShortLastRecordIsCompletedWithZeros)
{
    CatalogueImage c = sampleCatalogue(2);
    c.games[1].GorKlv = 5;
    const QByteArray full = buildCatalogueImage(c);
    const qsizetype primBytes = 2 + 4 * c.games[1].Prim.size();

    struct Case
    {
        qsizetype cut;
        bool primKept;
        bool oplachKept;
    };
    const Case cases[] = {
        {1, true, true},                   // only GorKlv missing
        {1 + primBytes, false, true},      // Prim and GorKlv missing
        {1 + primBytes + 4, false, false}, // half of Oplach missing as well
    };
    for (const Case &k : cases) {
        CatalogueImage read;
        ASSERT_TRUE(parseCatalogueImage(full.left(full.size() - k.cut), read));
        ASSERT_EQ(read.games.size(), 2) << k.cut;
        expectSameStored(read.games[0], c.games[0]);
        const Game &g = read.games[1];
        EXPECT_EQ(g.Name, c.games[1].Name);
        EXPECT_EQ(g.CenaIgri, c.games[1].CenaIgri);
        EXPECT_EQ(g.GorKlv, 0);
        EXPECT_EQ(g.Prim, k.primKept ? c.games[1].Prim : QString());
        EXPECT_EQ(g.Oplach, k.oplachKept ? c.games[1].Oplach : 0.0) << k.cut;
    }
}

TEST(CatalogueFile, AbsurdCountsReadOnlyWhatIsThere)
{
    CatalogueImage c = sampleCatalogue(2);
    const QByteArray full = buildCatalogueImage(c);
    struct Case
    {
        int32_t countField;
        int games;
    };
    const Case cases[] = {
        {-1, 0},
        {-7, 0},
        {std::numeric_limits<int32_t>::min(), 0},
        {0, 1},
        {std::numeric_limits<int32_t>::max(), 2}, // no made-up records past the end
    };
    for (const Case &k : cases) {
        QByteArray image = full;
        plain::Writer w;
        w.int32(k.countField);
        image.replace(11, 4, w.bytes());
        CatalogueImage read;
        ASSERT_TRUE(parseCatalogueImage(image, read));
        EXPECT_EQ(read.games.size(), k.games) << k.countField;
    }
}

TEST(CatalogueFile, ForeignTagReadsNothing)
{
    CatalogueImage c = sampleCatalogue(2);
    QByteArray image = buildCatalogueImage(c);
    image[6] = 'b'; // "2.17b"

    CatalogueImage read = sampleCatalogue(1);
    EXPECT_FALSE(parseCatalogueImage(image, read));
    EXPECT_EQ(read.games.size(), 1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Igri.v17"));
    const auto stream = lzss::compress(image);
    ASSERT_TRUE(stream);
    writeAll(path, *stream);
    EXPECT_EQ(readCatalogueFile(path, read), catalogue::ReadStatus::ForeignTag);
    EXPECT_EQ(read.games.size(), 1);
}

TEST(CatalogueFile, ReadStatusesOfBadFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Igri.v17"));
    CatalogueImage read;
    EXPECT_EQ(readCatalogueFile(path, read), catalogue::ReadStatus::Missing);

    writeAll(path, QByteArray("LZSS\0", 5));
    EXPECT_EQ(readCatalogueFile(path, read), catalogue::ReadStatus::NoSize);

    CatalogueImage c = sampleCatalogue(3);
    const auto stream = lzss::compress(buildCatalogueImage(c));
    ASSERT_TRUE(stream);
    writeAll(path, stream->left(stream->size() / 2));
    EXPECT_EQ(readCatalogueFile(path, read), catalogue::ReadStatus::Damaged);
    EXPECT_TRUE(read.games.isEmpty());
}

TEST(CatalogueFile, EmptyCatalogueIsNeverWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Igri.v17"));
    CatalogueImage c = sampleCatalogue(3);
    ASSERT_EQ(writeCatalogueFile(path, c), recordfile::WriteStatus::Ok);
    const QByteArray before = readAll(path);

    CatalogueImage empty;
    EXPECT_EQ(writeCatalogueFile(path, empty), recordfile::WriteStatus::Ok);
    EXPECT_EQ(readAll(path), before);
}

TEST(CatalogueFile, JsonNamesTheStoredFields)
{
    CatalogueImage c = sampleCatalogue(2);
    const QJsonObject o = catalogueToJson(c);
    EXPECT_EQ(o.value(QStringLiteral("reserved")).toInt(), 0x1234567);
    const QJsonArray games = o.value(QStringLiteral("games")).toArray();
    ASSERT_EQ(games.size(), 2);
    const QJsonObject g = games[1].toObject();
    EXPECT_EQ(g.value(QStringLiteral("Name")).toString(), QStringLiteral("Гонки 1"));
    EXPECT_EQ(g.value(QStringLiteral("DT_Dob")).toDouble(), 45001.25);
    EXPECT_EQ(g.value(QStringLiteral("GorKlv")).toInt(), 1);
    EXPECT_FALSE(g.value(QStringLiteral("Ispolz")).toBool());
    EXPECT_EQ(g.size(), 14);
}

} // namespace
