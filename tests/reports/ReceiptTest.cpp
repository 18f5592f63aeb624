#include "reports/Receipt.h"

#include "ReportTestUtil.h"
#include "core/Messages.h"
#include "reports/ReportCommon.h"
#include "reports/ReportOutput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

Order sampleOrder()
{
    Order o;
    o.ID = 77;
    o.NChet = 42;
    o.DT_Opl = serial(2024, 3, 5, 14, 7, 9);
    o.Naim_Adm = QStringLiteral("Смирнова");
    o.Stoim = 300;
    o.Skidka = 10;
    o.SumSk = 30;
    o.StoimItg = 270;
    o.Nalich = 500;
    o.Sdacha = 230;
    o.Kod = QStringLiteral("0001234");
    OrderLine a;
    a.NameIgri = QStringLiteral("Гонки");
    a.Stoim = 100;
    a.VremIgr = 754;
    OrderLine b;
    b.NameIgri = QStringLiteral("Тетрис");
    b.Kol = 2;
    b.Stoim = 100;
    o.PLKIgri = {a, b};
    return o;
}

struct ReceiptFixture : ::testing::Test
{
    ReportSettings settings;
    ReportFormat format = ReportFormat::plain();
    RecordingLog log;
    QTemporaryDir dir;
    ReceiptFixture()
    {
        settings.Edit_Name_Zavd = QStringLiteral("Игровой зал");
        settings.CheckBox_IspSposOpl = true;
        settings.CheckBox_PoslNadpB = true;
        settings.Edit_PoslNadp = QStringLiteral("Спасибо!");
    }
};

QString itemText(const PreparedReport &r, const char *name)
{
    const PlacedItem *it = findItem(r, QLatin1String(name));
    return it ? it->text : QStringLiteral("<hidden>");
}

} // namespace

TEST_F(ReceiptFixture, BuiltInReceiptShowsTheOrder)
{
    Receipt receipt(settings, format, &log, dir.path());
    const PreparedReport p = receipt.prepare(sampleOrder());
    ASSERT_EQ(p.pages.size(), 1);
    EXPECT_EQ(itemText(p, "frxMemoView1"), QStringLiteral("Игровой зал"));
    EXPECT_EQ(itemText(p, "Memo3"), QStringLiteral("Счёт № 42"));
    EXPECT_EQ(itemText(p, "Memo4"), QStringLiteral("14:07  ") + reportcommon::longDate(sampleOrder().DT_Opl));
    EXPECT_EQ(itemText(p, "Memo20"), QStringLiteral("Администратор:  Смирнова"));
    EXPECT_EQ(itemText(p, "Memo19"), QStringLiteral("Дисконтная карта:  0001234"));
    EXPECT_EQ(itemText(p, "Memo18"), QStringLiteral("Скидка  10%  30.00"));
    EXPECT_EQ(itemText(p, "Memo24"), QStringLiteral("К оплате  270.00"));
    EXPECT_EQ(itemText(p, "Memo16"), QStringLiteral("Наличные  500.00"));
    EXPECT_EQ(itemText(p, "Memo30"), QStringLiteral("Сдача  230.00"));
    EXPECT_EQ(itemText(p, "Memo15"), QStringLiteral("Спасибо!"));
    const auto names = findAll(p, QStringLiteral("Memo8"));
    const auto sums = findAll(p, QStringLiteral("Memo14"));
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[1]->text, QStringLiteral("Тетрис"));
    EXPECT_EQ(findAll(p, QStringLiteral("Memo11"))[1]->text, QStringLiteral("2"));
    EXPECT_EQ(sums[1]->text, QStringLiteral("200.00"));
    // the rows sit under the headings, the footer under the rows (10 mm margins)
    const double top = ReportTemplate::mmToPx(10);
    EXPECT_NEAR(names[0]->rect.top(), top + 133.62, 0.01);
    EXPECT_NEAR(findItem(p, QStringLiteral("Memo13"))->rect.top(), top + 133.62 + 2 * 18.9, 0.01);
    EXPECT_TRUE(log.entries.isEmpty()); // only printing logs
}

TEST_F(ReceiptFixture, OptionalLinesFollowTheOrder)
{
    struct Case
    {
        const char *what;
        std::function<void(Order &, ReportSettings &)> change;
        const char *object;
        bool visible;
    };
    const Case cases[] = {
        {"no administrator", [](auto &o, auto &) { o.Naim_Adm.clear(); }, "Memo20", false},
        {"no discount", [](auto &o, auto &) { o.Skidka = 0; }, "Memo18", false},
        {"no discount, hand-over with a card in server mode",
         [](auto &o, auto &s) {
             o.Skidka = 0;
             s.serverMode = s.handOverMode = true;
         },
         "Memo18", true},
        {"no discount, hand-over with a card in local mode",
         [](auto &o, auto &s) {
             o.Skidka = 0;
             s.handOverMode = true;
         },
         "Memo18", false},
        {"no card", [](auto &o, auto &) { o.Kod.clear(); }, "Memo19", false},
        {"no card, card line on, cards in use",
         [](auto &o, auto &s) {
             o.Kod.clear();
             s.CheckBox_PetDanDK = s.cardsInUse = true;
         },
         "Memo19", true},
        {"no card, card line on, cards not in use",
         [](auto &o, auto &s) {
             o.Kod.clear();
             s.CheckBox_PetDanDK = true;
         },
         "Memo19", false},
        {"payment method choice off", [](auto &, auto &s) { s.CheckBox_IspSposOpl = false; }, "Memo16",
         false},
        {"cash below a kopeck", [](auto &o, auto &) { o.Nalich = 0.005; }, "Memo16", false},
        {"no change", [](auto &o, auto &) { o.Sdacha = 0; }, "Memo30", false},
        {"everything", [](auto &, auto &) {}, "Memo30", true},
    };
    for (const Case &c : cases) {
        Order order = sampleOrder();
        ReportSettings s = settings;
        c.change(order, s);
        Receipt receipt(s, format, nullptr, dir.path());
        const PreparedReport p = receipt.prepare(order);
        EXPECT_EQ(findItem(p, QLatin1String(c.object)) != nullptr, c.visible) << c.what;
    }
}

TEST_F(ReceiptFixture, VariablesAreQuotedTexts)
{
    settings.Edit_Name_Zavd = QStringLiteral("Кафе 'У Ивана'");
    settings.CheckBox_Dob_DE = true;
    settings.CheckBox_PoslNadpB = false;
    Order order = sampleOrder();
    order.FIO.clear();
    Receipt receipt(settings, format, nullptr, dir.path());
    const PreparedReport p = receipt.prepare(order);
    const Report &r = receipt.report();
    EXPECT_EQ(r.variableExpression(QStringLiteral("Name_Zavd")), QStringLiteral("'Кафе ''У Ивана'''"));
    EXPECT_EQ(itemText(p, "frxMemoView1"), QStringLiteral("Кафе 'У Ивана'"));
    EXPECT_EQ(r.variable(QStringLiteral("FIODK")), QStringLiteral("Посетитель 0001234"));
    EXPECT_EQ(r.variable(QStringLiteral("Koplate")), QStringLiteral("270.00 руб"));
    EXPECT_EQ(r.variable(QStringLiteral("poslednya_nadpis")), QString());
    EXPECT_EQ(r.variable(QStringLiteral("DatOpl")), QStringLiteral("05.03.2024 14:07:09"));
    order.FIO = QStringLiteral("Петров");
    order.DT_Opl = 0.5; // not a real moment: no standard date text
    receipt.prepare(order);
    EXPECT_EQ(r.variable(QStringLiteral("FIODK")), QStringLiteral("Петров"));
    EXPECT_EQ(r.variable(QStringLiteral("DatOpl")), QString());
    order.FIO.clear();
    order.Kod.clear();
    receipt.prepare(order);
    EXPECT_EQ(r.variable(QStringLiteral("FIODK")), QStringLiteral("Посетитель"));
}

TEST(ReceiptLongDate, DayMonthInItsDateFormYearWord)
{
    // day without a leading zero, the month as a date declines it, the year, "года"
    EXPECT_EQ(reportcommon::longDate(serial(2024, 3, 5, 14)), QStringLiteral("5 марта 2024 года"));
    EXPECT_EQ(reportcommon::longDate(serial(1999, 12, 31)), QStringLiteral("31 декабря 1999 года"));
}

TEST(ReceiptLongDate, MonthFormFollowsTheLanguage)
{
    struct Case
    {
        int language;
        const char *december;
    } cases[] = {{0, "декабря"}, {2, "снежня"},   {4, "grudnia"},
                 {6, "грудня"},  {1, "December"}, {7, "Декември"}};
    for (const Case &c : cases) {
        MessageTable table;
        table.useBuiltIn(c.language);
        setActiveMessageTable(&table);
        EXPECT_EQ(monthInDate(12), QString::fromUtf8(c.december)) << "language " << c.language;
    }
    // A language file's table names its months as its lines say.
    MessageTable fromFile;
    fromFile.useBuiltIn(1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("en.lng"));
    ASSERT_TRUE(fromFile.saveLanguageFile(path));
    int badLine = -1;
    ASSERT_TRUE(fromFile.loadLanguageFile(path, badLine));
    setActiveMessageTable(&fromFile);
    EXPECT_EQ(monthInDate(12), QStringLiteral("December"));
    setActiveMessageTable(nullptr);
}

TEST_F(ReceiptFixture, DesignedTemplateFromTheDataFolder)
{
    // a designed template naming the play time, saved in the data folder
    ReportTemplate t = Receipt::builtInTemplate();
    ReportObject time;
    time.name = QStringLiteral("MemoTime");
    time.rect = QRectF(270, 0, 80, 18.9);
    time.text = QStringLiteral("[frxUserDataSet_Chek.\"vremigr\"]");
    t.bands[1].objects.append(time);
    ASSERT_TRUE(t.save(dir.filePath(QStringLiteral("my.fr3"))));

    Receipt receipt(settings, format, nullptr, dir.path());
    EXPECT_EQ(receipt.loadTemplate(QStringLiteral("my.fr3")), QStringLiteral("my.fr3"));
    PreparedReport p = receipt.prepare(sampleOrder());
    auto times = findAll(p, QStringLiteral("MemoTime"));
    ASSERT_EQ(times.size(), 2);
    EXPECT_EQ(times[0]->text, QStringLiteral("754 секунд"));
    EXPECT_EQ(times[1]->text, QString()); // not played yet

    // a missing file: the setting is emptied and the built-in receipt is back
    EXPECT_EQ(receipt.loadTemplate(QStringLiteral("gone.fr3")), QString());
    p = receipt.prepare(sampleOrder());
    EXPECT_EQ(findItem(p, QStringLiteral("MemoTime")), nullptr);
    EXPECT_NE(findItem(p, QStringLiteral("Memo24")), nullptr);

    // an unreadable file too
    QFile junk(dir.filePath(QStringLiteral("junk.fr3")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("<?xml version=\"1.0\"?><FastReport/>");
    junk.close();
    EXPECT_EQ(receipt.loadTemplate(QStringLiteral("junk.fr3")), QString());
    EXPECT_EQ(receipt.loadTemplate(dir.filePath(QStringLiteral("my.fr3"))),
              dir.filePath(QStringLiteral("my.fr3")));
}

TEST(ReceiptTemplateName, BareNameInsideTheDataFolder)
{
    struct Case
    {
        const char *chosen, *folder, *stored;
    };
    const Case cases[] = {
        {"/data/kiosk/my.fr3", "/data/kiosk", "my.fr3"},
        {"/data/kiosk/my.fr3", "/data/kiosk/", "my.fr3"},
        {"/DATA/Kiosk/my.fr3", "/data/kiosk", "my.fr3"}, // folders compared without regard to case
        {"/data/kiosk/sub/my.fr3", "/data/kiosk", "/data/kiosk/sub/my.fr3"},
        {"/data/other/my.fr3", "/data/kiosk", "/data/other/my.fr3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Receipt::storedTemplateName(QLatin1String(c.chosen), QLatin1String(c.folder)),
                  QLatin1String(c.stored))
            << c.chosen;
    EXPECT_EQ(Receipt::templatePath(QStringLiteral(" my.fr3 "), QStringLiteral("/data/kiosk")),
              QStringLiteral("/data/kiosk/my.fr3"));
    EXPECT_EQ(Receipt::templatePath(QStringLiteral("/x/my.fr3"), QStringLiteral("/data/kiosk")),
              QStringLiteral("/x/my.fr3"));
    EXPECT_EQ(Receipt::templatePath(QStringLiteral("  "), QStringLiteral("/data/kiosk")), QString());
}

TEST_F(ReceiptFixture, RenderedPageHasInkWhereTheLinesAre)
{
    Order order = sampleOrder();
    order.Skidka = 0; // hides the discount line
    Receipt receipt(settings, format, nullptr, dir.path());
    const PreparedReport p = receipt.prepare(order);
    const QImage img = p.pageImage(0, 1.0);
    auto inked = [&img](QRectF r) {
        int dark = 0;
        const QRect area = r.toAlignedRect().intersected(img.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(img.pixel(x, y)) < 128;
        return dark;
    };
    const double m = ReportTemplate::mmToPx(10);
    const double footer = m + 133.62 + 2 * 18.9;
    EXPECT_GT(inked(QRectF(m + 7.56, m + 3.78, 68, 68)), 200);          // the picture
    EXPECT_GT(inked(QRectF(m + 75.59, m + 34.02, 196.54, 18.9)), 50);   // Счёт №
    EXPECT_EQ(inked(QRectF(m + 4, footer + 18.9 + 2, 266, 15)), 0);     // hidden discount line
    EXPECT_GT(inked(QRectF(m + 140, footer + 56.37 + 2, 130, 15)), 50); // К оплате, right half
    EXPECT_EQ(inked(QRectF(m + 4, footer + 56.37 + 2, 100, 15)), 0);    // right aligned: left empty
    EXPECT_EQ(inked(QRectF(m + 300, m, 300, 900)), 0);                  // nothing right of the receipt
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("r.pdf"));
    ASSERT_TRUE(ReportOutput::toPdf(p, pdf));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString s = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(s.contains(QStringLiteral("Счёт № 42"))) << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("Тетрис")));
    EXPECT_FALSE(s.contains(QStringLiteral("Скидка")));
}

TEST_F(ReceiptFixture, PrintsCopiesOnThePrinterByName)
{
    const QByteArray printer = qgetenv("KIOSK_TEST_PRINTER");
    const QString output = QString::fromLocal8Bit(qgetenv("KIOSK_TEST_PRINTER_OUTPUT"));
    if (printer.isEmpty() || output.isEmpty())
        FAIL() << "no test print server (scripts/services/cups.sh)";
    QFile::remove(output);
    settings.receiptPrinter = QString::fromLocal8Bit(printer);
    settings.SpinEdit_KolCopChek = 2;
    Receipt receipt(settings, format, &log, dir.path());
    auto printed = receipt.printOrderReceipt(sampleOrder(), true);
    ASSERT_TRUE(printed) << printed.error().toStdString();
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_EQ(log.entries[0].code, 65);
    EXPECT_EQ(log.entries[0].ntab, 15);
    EXPECT_EQ(log.entries[0].idizm, 77);

    // the queue's file device writes the PDF when the job completes
    QString text;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        if (QFileInfo(output).size() > 0) {
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {output, QStringLiteral("-")});
            p.waitForFinished(20000);
            if (p.exitCode() == 0) {
                text = QString::fromUtf8(p.readAllStandardOutput());
                if (text.contains(QStringLiteral("Спасибо!")))
                    break;
            }
        }
        QThread::msleep(200);
    }
    EXPECT_EQ(text.count(QStringLiteral("Счёт № 42")), 2) << text.toStdString(); // two copies
    EXPECT_EQ(text.count(QStringLiteral("К оплате 270.00")) + text.count(QStringLiteral("К оплате  270.00")),
              2);
    EXPECT_TRUE(text.contains(QStringLiteral("Гонки")));
    EXPECT_TRUE(text.contains(QStringLiteral("Игровой зал")));

    settings.receiptPrinter = QStringLiteral("NoSuchPrinter");
    EXPECT_FALSE(receipt.printOrderReceipt(sampleOrder(), true));
    EXPECT_EQ(log.entries.size(), 1); // a failed print is not logged
}

TEST_F(ReceiptFixture, NoCopiesNoReceiptForAnOrder)
{
    settings.receiptPrinter = QStringLiteral("NoSuchPrinter"); // any attempt would fail
    settings.SpinEdit_KolCopChek = 0;
    Receipt receipt(settings, format, &log, dir.path());
    auto r = receipt.printForOrder(sampleOrder());
    ASSERT_TRUE(r);
    EXPECT_FALSE(*r);
    EXPECT_TRUE(log.entries.isEmpty());
    settings.SpinEdit_KolCopChek = 1;
    EXPECT_FALSE(receipt.printForOrder(sampleOrder())); // now it tries, and the printer is missing
}
