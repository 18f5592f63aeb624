#include "cashdesk/HistoryFile.h"

#include "cashdesk/HistoryJson.h"
#include "storage/Lzss.h"
#include "storage/PlainImage.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace {

Order sampleOrder(int i)
{
    Order o;
    o.ID = 10 + i;
    o.NChet = 1000 + i;
    o.Kod = QStringLiteral("КАРТА-%1").arg(i);
    o.IDKL = 77;
    o.FIO = QStringLiteral("Иванов Иван Иванович");
    o.Tel = QStringLiteral("+7 900 000-00-0%1").arg(i);
    o.Email = QStringLiteral("ivan@example.org");
    o.DT_Opl = 45300.5 + i;
    o.Stoim = 300;
    o.Skidka = 10;
    o.SumSk = 30;
    o.Avans = 12.5;
    o.StoimItg = 270;
    o.Nalich = 500;
    o.Sdacha = 230;
    o.ID_Adm = i == 2 ? opl::kWithdrawal : 3;
    o.Naim_Adm = QStringLiteral("Петрова А.");
    o.Prim = QStringLiteral("без сдачи");
    for (int k = 0; k < i; ++k) {
        OrderLine line;
        line.DT_Zap = o.DT_Opl + k / 24.0;
        line.NameIgri = QStringLiteral("Гонки %1").arg(k);
        line.VremIgr = 600 + k;
        line.Kol = 1;
        line.Stoim = 150;
        o.PLKIgri.append(line);
    }
    return o;
}

CashDay sampleDay(int i)
{
    CashDay d;
    d.ID = 99; // not stored
    d.KasDen = 45300 + i;
    d.VremNach = 45300.25 + i;
    d.VremZkr = 45300.95 + i;
    d.Chekov = 1;
    d.Gostey = 2;
    d.ChekSkid = 3;
    d.GostSkid = 4;
    d.SummSkid = 5.5;
    d.ChekObsl = 6;
    d.GostObsl = 7;
    d.SummObsl = 8.5;
    d.Summa = 9.5;
    d.Nalich = 10.5;
    d.Avans = 11.5;
    d.CeniK = 12.5;
    d.CeniB = 13.5;
    d.CeniO = 14.5;
    d.SummaZkr = 15.5;
    d.ChekVnes = 16;
    d.VnesenDn = 17.5;
    d.ChekIzyt = 18;
    d.IzyatDn = 19.5;
    d.Zakril = QStringLiteral("Сидоров");
    return d;
}

History sampleHistory()
{
    History h;
    h.cashTotal = 12345.67;
    h.cashInDrawer = 890.12;
    h.invoiceCounter = 4711;
    for (int i = 0; i < 4; ++i)
        h.orders.append(sampleOrder(i));
    for (int i = 0; i < 2; ++i)
        h.cashDays.append(sampleDay(i));
    return h;
}

void expectSameOrder(const Order &a, const Order &b)
{
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.NChet, b.NChet);
    EXPECT_EQ(a.Kod, b.Kod);
    EXPECT_EQ(a.IDKL, b.IDKL);
    EXPECT_EQ(a.FIO, b.FIO);
    EXPECT_EQ(a.Tel, b.Tel);
    EXPECT_EQ(a.DT_Opl, b.DT_Opl);
    EXPECT_EQ(a.Stoim, b.Stoim);
    EXPECT_EQ(a.Skidka, b.Skidka);
    EXPECT_EQ(a.SumSk, b.SumSk);
    EXPECT_EQ(a.Avans, b.Avans);
    EXPECT_EQ(a.StoimItg, b.StoimItg);
    EXPECT_EQ(a.Nalich, b.Nalich);
    EXPECT_EQ(a.Sdacha, b.Sdacha);
    EXPECT_EQ(a.ID_Adm, b.ID_Adm);
    EXPECT_EQ(a.Naim_Adm, b.Naim_Adm);
    EXPECT_EQ(a.Prim, b.Prim);
    ASSERT_EQ(a.PLKIgri.size(), b.PLKIgri.size());
    for (qsizetype k = 0; k < a.PLKIgri.size(); ++k) {
        EXPECT_EQ(a.PLKIgri[k].DT_Zap, b.PLKIgri[k].DT_Zap);
        EXPECT_EQ(a.PLKIgri[k].NameIgri, b.PLKIgri[k].NameIgri);
        EXPECT_EQ(a.PLKIgri[k].VremIgr, b.PLKIgri[k].VremIgr);
        EXPECT_EQ(a.PLKIgri[k].Kol, b.PLKIgri[k].Kol);
        EXPECT_EQ(a.PLKIgri[k].Stoim, b.PLKIgri[k].Stoim);
    }
}

double dblAt(const QByteArray &b, qsizetype at)
{
    const uint64_t bits = qFromLittleEndian<uint64_t>(b.constData() + at);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

int32_t intAt(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<int32_t>(b.constData() + at);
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

TEST(HistoryFile, FileRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(history::kFileName));
    History written = sampleHistory();
    ASSERT_EQ(writeHistoryFile(path, written), recordfile::WriteStatus::Ok);

    History read;
    ASSERT_EQ(readHistoryFile(path, read), history::ReadStatus::Ok);
    EXPECT_EQ(read.cashTotal, 12345.67);
    EXPECT_EQ(read.cashInDrawer, 890.12);
    EXPECT_EQ(read.invoiceCounter, 4711);
    ASSERT_EQ(read.orders.size(), 4);
    for (int i = 0; i < 4; ++i) {
        expectSameOrder(read.orders[i], written.orders[i]);
        EXPECT_TRUE(read.orders[i].Email.isEmpty()); // not stored
    }
    ASSERT_EQ(read.cashDays.size(), 2);
    EXPECT_EQ(read.cashDays[1].ID, 0); // not stored
    EXPECT_EQ(read.cashDays[1].Zakril, QStringLiteral("Сидоров"));
    EXPECT_EQ(read.cashDays[1].IzyatDn, 19.5);
    // read back and written again gives the same bytes
    EXPECT_EQ(buildHistoryImage(read), buildHistoryImage(written));
}

TEST(HistoryFile, HeaderOffsetsAndCashDayBlock)
{
    History h;
    h.cashTotal = 1.5;
    h.cashInDrawer = 2.5;
    h.invoiceCounter = 321;
    h.cashDays.append(sampleDay(0));
    const QByteArray b = buildHistoryImage(h);

    EXPECT_EQ(b.left(7), QByteArray("\x06\x05"
                                    "2.17a",
                                    7));
    EXPECT_EQ(dblAt(b, 7), 1.5);
    EXPECT_EQ(dblAt(b, 15), 2.5);
    EXPECT_EQ(intAt(b, 23), 321);
    EXPECT_EQ(intAt(b, 27), -1); // no orders
    EXPECT_EQ(intAt(b, 31), 0);  // one cash day
    const qsizetype day = 35;
    EXPECT_EQ(intAt(b, day + 0), 45300);
    EXPECT_EQ(dblAt(b, day + 4), 45300.25);
    EXPECT_EQ(intAt(b, day + 24), 2);     // Gostey
    EXPECT_EQ(dblAt(b, day + 52), 8.5);   // SummObsl
    EXPECT_EQ(dblAt(b, day + 108), 15.5); // SummaZkr
    EXPECT_EQ(intAt(b, day + 116), 16);   // ChekVnes
    EXPECT_EQ(intAt(b, day + 128), 18);   // ChekIzyt
    EXPECT_EQ(dblAt(b, day + 132), 19.5); // IzyatDn, the last fixed field
    // Zakril follows the 140 fixed bytes, then the trailer tag
    EXPECT_EQ(qFromLittleEndian<uint16_t>(b.constData() + day + 140), 4 * 7);
    EXPECT_EQ(b.size(), day + 140 + 2 + 4 * 7 + 7);
    EXPECT_EQ(b.right(7), QByteArray("\x06\x05"
                                     "2.17a",
                                     7));
}

TEST(HistoryFile, TextsAreCutInMemoryAndInTheFile)
{
    History h;
    h.orders.append(sampleOrder(1));
    h.cashDays.append(sampleDay(0));
    Order &o = h.orders[0];
    o.Kod = QString(40, QChar(u'К'));
    o.FIO = QString(200, QChar(u'Ф'));
    o.Tel = QString(50, QChar(u'7'));
    o.Naim_Adm = QString(149, QChar(u'А')); // at the limit: unchanged
    o.Prim = QString(300, QChar(u'П'));
    o.PLKIgri[0].NameIgri = QString(151, QChar(u'И'));
    h.cashDays[0].Zakril = QString(150, QChar(u'З'));

    const QByteArray b = buildHistoryImage(h);
    EXPECT_EQ(o.Kod.size(), 29);
    EXPECT_EQ(o.FIO.size(), 149);
    EXPECT_EQ(o.Tel.size(), 49);
    EXPECT_EQ(o.Naim_Adm.size(), 149);
    EXPECT_EQ(o.Prim.size(), 249);
    EXPECT_EQ(o.PLKIgri[0].NameIgri.size(), 149);
    EXPECT_EQ(h.cashDays[0].Zakril.size(), 149);

    History read;
    ASSERT_TRUE(parseHistoryImage(b, read));
    expectSameOrder(read.orders[0], o);
    EXPECT_EQ(read.cashDays[0].Zakril, h.cashDays[0].Zakril);
}

TEST(HistoryFile, SmallFilesAreNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Istr.v17"));
    History h = sampleHistory();
    EXPECT_EQ(readHistoryFile(path, h), history::ReadStatus::Missing);

    // a valid stream whose file is one byte short of 100
    History tiny;
    tiny.invoiceCounter = 5;
    tiny.orders.resize(4); // blank orders compress well
    auto stream = lzss::compress(buildHistoryImage(tiny));
    ASSERT_TRUE(stream);
    ASSERT_LT(stream->size(), 99);
    stream->append(QByteArray(99 - stream->size(), '\0')); // the decoder ignores bytes after the stream
    writeAll(path, *stream);
    EXPECT_EQ(readHistoryFile(path, h), history::ReadStatus::TooSmall);
    EXPECT_EQ(h.invoiceCounter, 4711);

    stream->append('\0'); // 100 bytes: read
    writeAll(path, *stream);
    ASSERT_EQ(readHistoryFile(path, h), history::ReadStatus::Ok);
    EXPECT_EQ(h.invoiceCounter, 5);
    EXPECT_EQ(h.orders.size(), 4);
    EXPECT_TRUE(h.cashDays.isEmpty());
}

TEST(HistoryFile, EmptiedHistoryIsAZeroLengthFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Istr.v17"));
    History h = sampleHistory();
    ASSERT_EQ(writeHistoryFile(path, h), recordfile::WriteStatus::Ok);
    ASSERT_GT(readAll(path).size(), 100);

    History emptied;
    ASSERT_EQ(writeHistoryFile(path, emptied), recordfile::WriteStatus::Ok);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(readAll(path).size(), 0);

    History read;
    EXPECT_EQ(readHistoryFile(path, read), history::ReadStatus::TooSmall);
    EXPECT_TRUE(read.orders.isEmpty());
    EXPECT_TRUE(read.cashDays.isEmpty());
}

TEST(HistoryFile, DamagedImagesLeaveTheHistoryUntouched)
{
    History source = sampleHistory();
    const QByteArray full = buildHistoryImage(source);
    const qsizetype trailer = 7;

    std::vector<QByteArray> damaged;
    // cut anywhere before the last field ends
    for (qsizetype keep :
         {qsizetype(10), qsizetype(30), qsizetype(100), full.size() / 2, full.size() - trailer - 1})
        damaged.push_back(full.left(keep));
    // impossible order counts: negative other than −1, more than the bytes could hold
    for (int32_t count : {-2, 1000000, 0x7fffffff}) {
        QByteArray b = full;
        plain::Writer w;
        w.int32(count);
        b.replace(27, 4, w.bytes());
        damaged.push_back(b);
    }
    QByteArray foreign = full;
    foreign[2] = '3';
    damaged.push_back(foreign);

    for (const QByteArray &image : damaged) {
        History h;
        h.invoiceCounter = 42;
        h.orders.append(sampleOrder(1));
        EXPECT_FALSE(parseHistoryImage(image, h)) << image.size();
        EXPECT_EQ(h.invoiceCounter, 42);
        ASSERT_EQ(h.orders.size(), 1);
        EXPECT_EQ(h.orders[0].NChet, 1001);
        EXPECT_TRUE(h.cashDays.isEmpty());
    }

    // the trailer itself is not needed
    History h;
    EXPECT_TRUE(parseHistoryImage(full.left(full.size() - trailer), h));
    EXPECT_EQ(h.orders.size(), 4);
}

TEST(HistoryFile, DamagedOrForeignFilesLeaveTheHistoryUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Istr.v17"));
    History source = sampleHistory();
    QByteArray image = buildHistoryImage(source);
    const auto stream = lzss::compress(image);
    ASSERT_TRUE(stream);

    writeAll(path, stream->left(stream->size() - 20));
    History h;
    h.invoiceCounter = 42;
    EXPECT_EQ(readHistoryFile(path, h), history::ReadStatus::Damaged);
    EXPECT_EQ(h.invoiceCounter, 42);

    image[6] = 'b';
    writeAll(path, *lzss::compress(image));
    EXPECT_EQ(readHistoryFile(path, h), history::ReadStatus::ForeignTag);
    EXPECT_EQ(h.invoiceCounter, 42);
}

TEST(HistoryFile, JsonNamesTheStoredFields)
{
    History h = sampleHistory();
    const QJsonObject o = historyToJson(h);
    EXPECT_EQ(o.value(QStringLiteral("invoiceCounter")).toInt(), 4711);
    const QJsonArray orders = o.value(QStringLiteral("orders")).toArray();
    ASSERT_EQ(orders.size(), 4);
    const QJsonObject order = orders[2].toObject();
    EXPECT_EQ(order.value(QStringLiteral("ID_Adm")).toInt(), opl::kWithdrawal);
    EXPECT_FALSE(order.contains(QStringLiteral("Email")));
    const QJsonArray lines = order.value(QStringLiteral("PLKIgri")).toArray();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].toObject().value(QStringLiteral("NameIgri")).toString(), QStringLiteral("Гонки 1"));
    const QJsonObject day = o.value(QStringLiteral("cashDays")).toArray()[0].toObject();
    EXPECT_EQ(day.value(QStringLiteral("KasDen")).toInt(), 45300);
    EXPECT_EQ(day.value(QStringLiteral("Zakril")).toString(), QStringLiteral("Сидоров"));
    EXPECT_FALSE(day.contains(QStringLiteral("ID")));
}

} // namespace
