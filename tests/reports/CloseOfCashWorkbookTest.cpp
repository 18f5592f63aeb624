// The close-of-cash workbook: its layout read back with openpyxl (values, merges,
// fonts, alignments, borders, number formats), the staff and games blocks, the file
// name, the folder with its desktop entry, and the failures to save.
#include "reports/CloseOfCashWorkbook.h"

#include "core/DateTime.h"
#include "core/Helpers.h"
#include "core/Money.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QJsonObject readBack(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(KIOSK_TEST_SOURCE_DIR "/reports/read_workbook.py"), path});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

const Money g_money(1, QLatin1Char(','));

Order order(double paid, double price, uint8_t discount, const QString &game, const QString &staff = {})
{
    Order o;
    o.DT_Opl = paid;
    o.Stoim = price;
    o.Skidka = discount;
    o.SumSk = g_money.roundAmount(price * discount / 100);
    o.StoimItg = price - o.SumSk;
    o.Naim_Adm = staff;
    o.ID_Adm = staff.isEmpty() ? 0 : 1;
    o.PLKIgri.append(OrderLine{paid, game, 0, 1, price});
    return o;
}

Order cashOperation(double paid, double amount)
{
    Order o;
    o.DT_Opl = paid;
    o.Stoim = o.StoimItg = o.Nalich = amount;
    o.ID_Adm = amount < 0 ? opl::kWithdrawal : opl::kDeposit;
    o.Naim_Adm = QStringLiteral("Петров");
    o.PLKIgri.append(OrderLine{paid, QStringLiteral("Изъятие денег из кассы"), 0, 1, amount});
    return o;
}

// The day of two sales of 100 (one with 10 % off), a deposit of 50 and a withdrawal of 30.
CloseOfCashInput sampleDay()
{
    const double open = datetime::fromQDateTime(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    CloseOfCashInput in;
    in.day.KasDen = int32_t(open);
    in.day.VremNach = open;
    in.day.VremZkr = open + 0.5;
    in.day.Chekov = 4;
    in.day.Gostey = 2;
    in.day.ChekSkid = in.day.GostSkid = 1;
    in.day.SummSkid = 10;
    in.day.Summa = 200;
    in.day.SummaZkr = 210;
    in.day.Nalich = 110;
    in.day.ChekVnes = in.day.ChekIzyt = 1;
    in.day.VnesenDn = 50;
    in.day.IzyatDn = 30;
    in.day.Zakril = QStringLiteral("Иванова");
    in.establishment = QStringLiteral("Клуб Вымпел");
    in.amountText = [](double v) { return g_money.amountText(v); };
    in.round = [](double v) { return g_money.roundAmount(v); };
    return in;
}

QJsonObject saved(const CloseOfCashInput &in, QTemporaryDir &dir)
{
    const Result<QString> path =
        closeofcash::write(closeofcash::sheet(in), dir.filePath(QStringLiteral("day.xlsx")));
    EXPECT_TRUE(path) << path.error().toStdString();
    return path ? readBack(*path) : QJsonObject();
}

QString text(const QJsonObject &book, const char *cell)
{
    const QJsonValue v = book.value("cells").toObject().value(QLatin1String(cell)).toObject().value("value");
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
}

QJsonObject cell(const QJsonObject &book, const char *name)
{
    return book.value("cells").toObject().value(QLatin1String(name)).toObject();
}

TEST(CloseOfCashWorkbook, TheSummaryRowsOneToSixteen)
{
    QTemporaryDir dir;
    const QJsonObject book = saved(sampleDay(), dir);
    const struct
    {
        const char *cell;
        QString value;
    } values[] = {
        {"A1", QStringLiteral("Клуб Вымпел")},
        {"A2", QStringLiteral("Системный балансовый отчёт")},
        {"A3", QStringLiteral("Кассовый день 14.12.2026")},
        {"A4", QStringLiteral("10:00  14 декабря 2026 года - 22:00  14 декабря 2026 года")},
        {"B6", QStringLiteral("Кол. Заказов")},
        {"C6", QStringLiteral("Гостей")},
        {"D6", QStringLiteral("Сумма")},
        {"A7", QStringLiteral("Оплачено")},
        {"B7", QStringLiteral("4")},
        {"C7", QStringLiteral("2")},
        {"D7", QStringLiteral("200,00")},
        {"A8", QStringLiteral("Скидки на чек")},
        {"D8", QStringLiteral("10,00")},
        {"A9", QStringLiteral("Наценки на чек")},
        {"A10", QStringLiteral("Внесение денег в кассу")},
        {"B10", QStringLiteral("1")},
        {"D10", QStringLiteral("50,00")},
        {"A11", QStringLiteral("Изъятие денег из кассы")},
        {"D11", QStringLiteral("30,00")},
        {"A12", QStringLiteral("В кассе")},
        {"D12", QStringLiteral("210,00")},
        {"A13", QStringLiteral("Наличные")},
        {"D13", QStringLiteral("110,00")},
        {"A14", QStringLiteral("Безналичные")},
        {"D14", QStringLiteral("100,00")},
        {"A15", QStringLiteral("Аванс / Бонус")},
        {"D15", QStringLiteral("0,00")},
        {"A16", QStringLiteral("Закрыл кассу:   Иванова")},
    };
    for (const auto &v : values)
        EXPECT_EQ(text(book, v.cell), v.value) << v.cell;
    EXPECT_EQ(text(book, "C10"), QString());      // no guests for deposits
    EXPECT_EQ(book.value("max_row").toInt(), 16); // no staff names, no games: it ends here

    QStringList merged;
    for (const QJsonValue &m : book.value("merged").toArray())
        merged.append(m.toString());
    EXPECT_EQ(merged, (QStringList{"A12:C12", "A13:C13", "A14:C14", "A15:C15", "A16:D16", "A1:D1", "A2:D2",
                                   "A3:D3", "A4:D4"}));

    // fonts and alignment
    for (const char *name : {"A1", "A6", "D7", "A16", "D15"})
        EXPECT_EQ(cell(book, name).value("font").toString(), QStringLiteral("Times New Roman")) << name;
    const struct
    {
        const char *cell;
        bool bold;
        int size;
        const char *align;
        bool wrap;
    } styles[] = {
        {"A1", true, 11, "center", false},  {"A2", false, 11, "center", false},
        {"B6", true, 12, "center", true},   {"D6", true, 12, "center", false},
        {"A7", true, 12, "left", false},    {"B7", false, 12, "center", false},
        {"D7", false, 12, "right", false},  {"D8", false, 12, "right", true},
        {"D11", false, 12, "right", true},  {"A12", true, 12, "right", false},
        {"D12", true, 12, "right", false},  {"A13", false, 11, "right", false},
        {"D15", false, 11, "right", false}, {"A16", true, 12, "left", false},
    };
    for (const auto &s : styles) {
        const QJsonObject c = cell(book, s.cell);
        EXPECT_EQ(c.value("bold").toBool(), s.bold) << s.cell;
        EXPECT_EQ(c.value("size").toDouble(), s.size) << s.cell;
        EXPECT_EQ(c.value("align").toString(), QLatin1String(s.align)) << s.cell;
        EXPECT_EQ(c.value("valign").toString(), QStringLiteral("center")) << s.cell;
        EXPECT_EQ(c.value("wrap").toBool(), s.wrap) << s.cell;
    }
    // D7..D11 are text cells; counts are numbers
    for (const char *name : {"D7", "D8", "D9", "D10", "D11"})
        EXPECT_EQ(cell(book, name).value("format").toString(), QStringLiteral("@")) << name;
    EXPECT_TRUE(cell(book, "B7").value("value").isDouble());
    // hairline borders on A6:D11 and nowhere in the heading
    for (const char *name : {"A6", "D6", "C10", "C11", "A11", "D11"})
        EXPECT_EQ(cell(book, name).value("border").toArray(), QJsonArray({"hair", "hair", "hair", "hair"}))
            << name;
    EXPECT_EQ(cell(book, "A12").value("border").toArray(), QJsonArray({"", "", "", ""}));

    const QJsonObject widths = book.value("widths").toObject();
    const std::pair<const char *, double> expected[] = {{"A", 25}, {"B", 12}, {"C", 12}, {"D", 12}};
    for (const auto &[column, width] : expected)
        EXPECT_NEAR(widths.value(QLatin1String(column)).toDouble(), width, 0.75) << column;
    const QJsonArray margins = book.value("margins").toArray();
    EXPECT_NEAR(margins[0].toDouble(), 12.0 / 72, 0.01);
    EXPECT_NEAR(margins[2].toDouble(), 71.0 / 72, 0.01);
}

TEST(CloseOfCashWorkbook, ADayWithoutOpeningTimeShowsOnlyTheClose)
{
    for (double opening : {0.0, 9999.0}) {
        CloseOfCashInput in = sampleDay();
        in.day.VremNach = opening;
        QTemporaryDir dir;
        EXPECT_EQ(text(saved(in, dir), "A4"), QStringLiteral("22:00  14 декабря 2026 года"));
    }
}

TEST(CloseOfCashWorkbook, TheStaffAndGamesBlocks)
{
    CloseOfCashInput in = sampleDay();
    const double t = in.day.VremNach + 0.1;
    in.orders = {order(t, 100, 0, QStringLiteral("Гонки"), QStringLiteral("Петров")),
                 order(t, 100, 10, QStringLiteral("Гонки"), QStringLiteral("Сидорова")),
                 order(t, 300, 0, QStringLiteral("Шутер"), QStringLiteral("Сидорова")),
                 order(t, 50, 0, QStringLiteral("Гонки")), cashOperation(t, -30)};
    in.staffInUse = true;
    QTemporaryDir dir;
    const QJsonObject book = saved(in, dir);
    // row 17 empty, 18 caption, 19 header, then one row per name by sum (the cash
    // operation carries a name too: it is an order of the period)
    EXPECT_EQ(text(book, "A17"), QString());
    EXPECT_EQ(text(book, "A18"), QStringLiteral("Заказы по работникам"));
    EXPECT_EQ(text(book, "A19"), QStringLiteral("Администратор"));
    EXPECT_EQ(text(book, "D19"), QStringLiteral("Сумма"));
    EXPECT_EQ(text(book, "A20"), QStringLiteral("Сидорова"));
    EXPECT_EQ(text(book, "B20"), QStringLiteral("2"));
    EXPECT_EQ(text(book, "D20"), QStringLiteral("400,00"));
    EXPECT_EQ(text(book, "A21"), QStringLiteral("Петров"));
    EXPECT_EQ(text(book, "D21"), QStringLiteral("70,00"));
    EXPECT_EQ(cell(book, "A20").value("size").toDouble(), 10);
    EXPECT_EQ(cell(book, "C21").value("border").toArray(), QJsonArray({"thin", "thin", "thin", "thin"}));
    // the games: by quantity, deposits and withdrawals left out; the discount reduces
    EXPECT_EQ(text(book, "A23"), QStringLiteral("Список Товаров/Услуг"));
    EXPECT_EQ(text(book, "A24"), QStringLiteral("Наименование"));
    EXPECT_EQ(text(book, "C24"), QStringLiteral("Кол."));
    EXPECT_EQ(text(book, "D24"), QStringLiteral("Стоимость"));
    EXPECT_EQ(text(book, "A25"), QStringLiteral("Гонки"));
    EXPECT_EQ(text(book, "C25"), QStringLiteral("3"));
    EXPECT_EQ(text(book, "D25"), QStringLiteral("240,00"));
    EXPECT_EQ(text(book, "A26"), QStringLiteral("Шутер"));
    EXPECT_EQ(book.value("max_row").toInt(), 26);
    EXPECT_TRUE(book.value("merged").toArray().contains(QJsonValue(QStringLiteral("A25:B25"))));

    // Without the administrator log-in there is no staff block.
    in.staffInUse = false;
    QTemporaryDir dir2;
    EXPECT_EQ(text(saved(in, dir2), "A18"), QStringLiteral("Список Товаров/Услуг"));
}

TEST(CloseOfCashWorkbook, FileNameFolderAndDesktopEntry)
{
    EXPECT_EQ(closeofcash::fileName(46370, true),
              QStringLiteral("Закрытие кассового дня ") + FormatDate(46370) + QStringLiteral(".xlsx"));
    EXPECT_EQ(closeofcash::fileName(46370, false),
              QStringLiteral("Закрытие кассового дня ") + FormatDate(46370) + QStringLiteral("_copy.xlsx"));
    QTemporaryDir home;
    const QString folder = closeofcash::folder(home.filePath(QStringLiteral("Documents")));
    EXPECT_EQ(folder, home.filePath(QStringLiteral("Documents/Закрытие кассы и Отчёты Vimbo 2.17")));
    const QString desktop = home.filePath(QStringLiteral("Desktop"));
    const QString entry = desktop + QStringLiteral("/Закрытие кассы и Отчёты Vimbo 2.17.desktop");

    const Result<bool> made = closeofcash::ensureFolder(folder, desktop);
    ASSERT_TRUE(made);
    EXPECT_TRUE(*made);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    QFile f(entry);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(folder));
    // An existing folder: nothing else happens (a removed entry is not made again).
    QFile::remove(entry);
    EXPECT_FALSE(*closeofcash::ensureFolder(folder, desktop));
    EXPECT_FALSE(QFile::exists(entry));

    // Showing the same day twice writes the "_copy" file twice, over itself.
    const WorkbookSheet sheet = closeofcash::sheet(sampleDay());
    const QString copy = folder + QLatin1Char('/') + closeofcash::fileName(sampleDay().day.KasDen, false);
    ASSERT_TRUE(closeofcash::write(sheet, copy));
    ASSERT_TRUE(closeofcash::write(sheet, copy));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(copy).fileName()});
}

TEST(CloseOfCashWorkbook, FailuresNameThePath)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = dir.filePath(QStringLiteral("file/Закрытие кассы"));
    const Result<bool> made = closeofcash::ensureFolder(folder, {});
    ASSERT_FALSE(made);
    EXPECT_TRUE(made.error().endsWith(folder));

    const QString path = folder + QStringLiteral("/day.xlsx");
    const Result<QString> written = closeofcash::write(closeofcash::sheet(sampleDay()), path);
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().endsWith(path));
}

} // namespace
