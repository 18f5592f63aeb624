#include "storage/PlainImage.h"

#include <gtest/gtest.h>

namespace {

TEST(PlainImage, CountedStringSizes)
{
    struct Case
    {
        QString text;
        int max;
        qsizetype bytes;
        QString readBack;
    };
    const Case cases[] = {
        {QString(), 10, 2, QString()},
        {QStringLiteral("abc"), 10, 2 + 12, QStringLiteral("abc")},
        {QStringLiteral("Игры"), 10, 2 + 16, QStringLiteral("Игры")},
        {QString(130, QLatin1Char('x')), 119, 2 + 4 * 119, QString(119, QLatin1Char('x'))},
    };
    for (const auto &c : cases) {
        plain::Writer w;
        w.text(c.text, c.max);
        ASSERT_EQ(w.bytes().size(), c.bytes) << c.text.toStdString();
        plain::Reader r(w.bytes());
        EXPECT_EQ(r.text(), c.readBack);
        EXPECT_TRUE(r.ok());
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(PlainImage, ThreeCharacterTextLayout)
{
    plain::Writer w;
    w.text(QStringLiteral("abc"), 10);
    const QByteArray b = w.bytes();
    // L = 12 little-endian, "abc" in UTF-16LE, a zero unit
    EXPECT_EQ(b.left(10), QByteArray::fromHex("0c00610062006300"
                                              "0000"));
}

TEST(PlainImage, FieldsRoundTripAndTag)
{
    plain::Writer w;
    w.tag();
    w.byte(200);
    w.int32(-123456);
    w.dbl(45000.75);
    w.text(QStringLiteral("Гонки"), 199);
    w.trailer();
    const QByteArray b = w.bytes();
    EXPECT_EQ(b.left(7), QByteArray("\x06\x05"
                                    "2.17a",
                                    7));

    plain::Reader r(b);
    ASSERT_TRUE(r.tag());
    EXPECT_EQ(r.byte(), 200);
    EXPECT_EQ(r.int32(), -123456);
    EXPECT_EQ(r.dbl(), 45000.75);
    EXPECT_EQ(r.text(), QStringLiteral("Гонки"));
    EXPECT_EQ(r.remaining(), 7);
    EXPECT_TRUE(r.ok());
}

TEST(PlainImage, ReaderSkipsByTheFirstByte)
{
    // T = 8 says two bytes follow the tag text before the first field.
    QByteArray b("\x08\x05"
                 "2.17a"
                 "zz",
                 9);
    b.append(char(42));
    plain::Reader r(b);
    ASSERT_TRUE(r.tag());
    EXPECT_EQ(r.byte(), 42);
}

TEST(PlainImage, ForeignTagAndTruncationAreRefused)
{
    EXPECT_FALSE(plain::Reader(QByteArray("\x06\x05"
                                          "2.16a",
                                          7))
                     .tag());
    EXPECT_FALSE(plain::Reader(QByteArray("\x06\x05"
                                          "2.1",
                                          5))
                     .tag());
    EXPECT_FALSE(plain::Reader(QByteArray()).tag());

    // A counted string that claims more bytes than remain, and an int cut short.
    QByteArray b = QByteArray::fromHex("4000610062");
    plain::Reader r(b);
    EXPECT_EQ(r.text(), QString());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.int32(), 0);

    plain::Reader r2(QByteArray::fromHex("0102"));
    EXPECT_EQ(r2.int32(), 0);
    EXPECT_FALSE(r2.ok());
}

} // namespace

#include "storage/Lzss.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Images the compressor declines are kept as literal streams that decode exactly.
TEST(RecordFile, LiteralStreamDecodesLikeAnyOther)
{
    const QByteArray cases[] = {QByteArray("tiny"), QByteArray(40, 'x'),
                                QByteArray::fromHex("00ff10e7a355c0de9921")};
    for (const QByteArray &plain : cases) {
        const QByteArray stream = recordfile::literalStream(plain);
        EXPECT_EQ(stream.size() % 2, 0);
        const auto back = lzss::decompress(stream);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, plain);
    }
}

TEST(RecordFile, ContentTheCompressorDeclinesIsStillWritten)
{
    QByteArray noise;
    uint32_t x = 99;
    for (int i = 0; i < 500; ++i) {
        x = x * 1103515245u + 12345u;
        noise.append(char(x >> 23));
    }
    ASSERT_FALSE(lzss::compress(noise).has_value());
    const QString path = QDir::temp().filePath(QStringLiteral("kiosk-literal-test.v17"));
    ASSERT_EQ(recordfile::writeKeepingContent(path, noise), recordfile::WriteStatus::Ok);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(lzss::decompress(f.readAll()), noise);
    f.remove();
}

} // namespace

TEST(RecordFile, OversizedFileIsNotReadIntoMemory)
{
    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("Istr.v17")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(qint64(300) << 20)); // sparse: no disk used
    big.close();
    EXPECT_EQ(recordfile::read(big.fileName()).status, recordfile::ReadStatus::Damaged);
}
