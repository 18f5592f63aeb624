#include "reports/OrderReports.h"

#include "ReportTestUtil.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "db/LocalLog.h"
#include "reports/ReportPresenter.h"
#include "reports/ReportRenderer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

struct RecordingPresenter : ReportPresenter
{
    void preview(Report &report) override
    {
        names.append(report.name());
        prepared.append(ReportRenderer::prepare(report));
    }
    void beep() override { ++beeps; }
    QStringList names;
    QList<PreparedReport> prepared;
    int beeps = 0;
};

struct ScriptedPrompter : Prompter
{
    void ShowWarning(const QString &text) override { warnings.append(text); }
    bool AskYesNo(const QString &, Sound) override { return false; }
    void ClickSound() override {}
    QStringList warnings;
};

Order sale(int n, double when, double price, const QString &admin = QString())
{
    Order o;
    o.NChet = n;
    o.DT_Opl = when;
    o.Stoim = o.StoimItg = o.Nalich = price;
    o.ID_Adm = 1;
    o.Naim_Adm = admin;
    OrderLine g;
    g.NameIgri = QStringLiteral("Игра %1").arg(n);
    g.Stoim = price;
    o.PLKIgri.append(g);
    return o;
}

struct OrderReportsFixture : ::testing::Test
{
    ReportSettings settings;
    ReportFormat format = ReportFormat::plain();
    ManualClock clock{serial(2024, 3, 5, 14, 20)};
    QList<Order> history;
    QList<CashDay> days;
    RecordingPresenter presenter;
    OrderReports reports{settings, format, clock};
    OrderReportsFixture()
    {
        settings.Edit_Name_Zavd = QStringLiteral("Зал");
        history = {sale(1, serial(2024, 3, 5, 11), 100, QStringLiteral("Анна")),
                   sale(2, serial(2024, 3, 5, 12), 50),
                   sale(3, serial(2024, 3, 5, 13), 70, QStringLiteral("Олег"))};
        Order deposit = sale(4, serial(2024, 3, 5, 13, 30), 1000);
        deposit.ID_Adm = opl::kDeposit;
        history.append(deposit);
        reports.setSources(&history, &days);
    }
    OrderReports::AskPeriod answer(bool ok, int grouping = ReportPeriod::Days)
    {
        return [this, ok, grouping](int mode, ReportPeriod &p) {
            modes.append(mode);
            p.start = serial(2024, 3, 5);
            p.end = serial(2024, 3, 6);
            p.grouping = grouping;
            return ok;
        };
    }
    QList<int> modes;
};

} // namespace

TEST_F(OrderReportsFixture, FullListingPrintsEveryOrderAsItsReceipt)
{
    settings.CheckBox_DiapVrem = true;
    ASSERT_TRUE(reports.runListing(OrderReports::Listing::Full, answer(true), presenter));
    EXPECT_EQ(modes, QList<int>{0});
    ASSERT_EQ(presenter.prepared.size(), 1);
    const PreparedReport &p = presenter.prepared[0];
    EXPECT_EQ(p.name, Msg(227));
    const auto numbers = findAll(p, QStringLiteral("Memo3"));
    ASSERT_EQ(numbers.size(), 3); // the deposit is not listed
    EXPECT_EQ(numbers[0]->text, QStringLiteral("Счёт № 1"));
    EXPECT_EQ(numbers[2]->text, QStringLiteral("Счёт № 3"));
    const auto admins = findAll(p, QStringLiteral("Memo20"));
    ASSERT_EQ(admins.size(), 2); // the second order has no administrator
    EXPECT_EQ(admins[1]->text, QStringLiteral("Администратор:  Олег"));
    const auto lines = findAll(p, QStringLiteral("Memo8"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1]->text, QStringLiteral("Игра 2"));
    EXPECT_EQ(findAll(p, QStringLiteral("Nom"))[2]->text, QStringLiteral("3"));
    EXPECT_EQ(presenter.beeps, 1);
}

TEST_F(OrderReportsFixture, PeriodDialogOpensOnTheWorkingDayThenOnTheLastChoice)
{
    settings.CheckBox_DiapVrem = true;
    QList<ReportPeriod> shown;
    const OrderReports::AskPeriod remember = [&shown](int, ReportPeriod &p) {
        shown.append(p);
        p.start = serial(2024, 3, 1);
        return false; // the operator looks and cancels
    };
    reports.runListing(OrderReports::Listing::Short, remember, presenter);
    reports.runListing(OrderReports::Listing::Short, remember, presenter);
    ASSERT_EQ(shown.size(), 2);
    const ReportPeriod working =
        reportperiod::defaultPeriod(settings.SpinEdit_NachRab, settings.SpinEdit_KonRab, clock.currentTime());
    EXPECT_EQ(shown[0].start, working.start) << "never 30.12.1899";
    EXPECT_EQ(shown[0].end, working.end);
    EXPECT_EQ(shown[1].start, serial(2024, 3, 1));
}

TEST_F(OrderReportsFixture, ListingsSetTheirTotalsAndFields)
{
    reports.period() = {serial(2024, 3, 5), serial(2024, 3, 6), 1, false};
    history[0].Skidka = 10;
    history[0].SumSk = 10;
    history[0].StoimItg = 90;
    auto r = reports.listingReport(OrderReports::Listing::Medium);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->variable(QStringLiteral("kl")), QStringLiteral("3"));
    EXPECT_EQ(r->variable(QStringLiteral("st")), QStringLiteral("220.00"));
    EXPECT_EQ(r->variable(QStringLiteral("aa")), QStringLiteral("210.00"));
    EXPECT_EQ(r->variable(QStringLiteral("sks")), QStringLiteral("10.00"));
    EXPECT_EQ(r->variable(QStringLiteral("ssk")), QStringLiteral("3.33"));
    EXPECT_EQ(r->variable(QStringLiteral("Zakr")), Msg(919));
    const ReportDataSet *kl = r->dataSet(QStringLiteral("frxUserDataSet_Kl"));
    ASSERT_NE(kl, nullptr);
    EXPECT_EQ(kl->recordCount(), 3);
    EXPECT_EQ(kl->value(0, QStringLiteral("skidkap")), QStringLiteral("10.00 (10%)"));
    EXPECT_EQ(kl->value(1, QStringLiteral("SkidkaP")), QString());
    EXPECT_EQ(kl->value(0, QStringLiteral("Avans")), QString());
    EXPECT_EQ(kl->value(2, QStringLiteral("NameIgri")), QStringLiteral("Игра 3"));
    const PreparedReport p = ReportRenderer::prepare(*r);
    EXPECT_EQ(findAll(p, QStringLiteral("DNChet")).size(), 3);
}

TEST_F(OrderReportsFixture, CancelledDialogAndEmptyPeriodsShowNothing)
{
    settings.CheckBox_DiapVrem = true;
    EXPECT_FALSE(reports.runHistoryItem(OrderReports::HistoryItem::Visitors, answer(false), presenter));
    EXPECT_EQ(modes, QList<int>{1});
    auto nothing = [this](int, ReportPeriod &p) {
        p.start = serial(2020, 1, 1);
        p.end = serial(2020, 1, 2);
        return true;
    };
    EXPECT_FALSE(reports.runHistoryItem(OrderReports::HistoryItem::Games, nothing, presenter));
    EXPECT_FALSE(reports.runListing(OrderReports::Listing::Short, nothing, presenter));
    EXPECT_TRUE(presenter.names.isEmpty());
    EXPECT_EQ(presenter.beeps, 0);
}

TEST_F(OrderReportsFixture, VisitorsReportTitlesAndColumnCaptions)
{
    settings.CheckBox_DiapVrem = true;
    ASSERT_TRUE(reports.runHistoryItem(OrderReports::HistoryItem::Visitors, answer(true, ReportPeriod::Hours),
                                       presenter));
    EXPECT_EQ(presenter.names.value(0), Msg(921) + QLatin1Char(' ') + Msg(1140));
    const PreparedReport &p = presenter.prepared[0];
    EXPECT_EQ(findItem(p, QStringLiteral("HNaim"))->text, Msg(1138));
    EXPECT_EQ(findAll(p, QStringLiteral("DNaim")).size(), 24);
    EXPECT_EQ(findItem(p, QStringLiteral("Chart1"))->bars.size(), 24);
    EXPECT_EQ(findItem(p, QStringLiteral("TotalSum"))->text, Msg(47) + QStringLiteral(":  220.00 "));

    // without asking: today's working day, grouped by days
    settings.CheckBox_DiapVrem = false;
    ASSERT_TRUE(reports.runHistoryItem(OrderReports::HistoryItem::Visitors, {}, presenter));
    EXPECT_EQ(presenter.names.value(1), Msg(921) + QLatin1Char(' ') + Msg(389));
    EXPECT_EQ(reports.period().grouping, int(ReportPeriod::Days));

    ASSERT_TRUE(reports.runHistoryItem(OrderReports::HistoryItem::LastHours, {}, presenter));
    EXPECT_EQ(findAll(presenter.prepared[2], QStringLiteral("DNaim")).size(), 37);
}

TEST_F(OrderReportsFixture, ReportFontApplies)
{
    reports.period() = {serial(2024, 3, 5), serial(2024, 3, 6), 1, false};
    settings.reportFont = QStringLiteral("DejaVu Serif");
    auto r = reports.gamesReport();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->variable(QStringLiteral("srrrr")), QStringLiteral("DejaVu Serif"));
    PreparedReport p = ReportRenderer::prepare(*r);
    EXPECT_EQ(findItem(p, QStringLiteral("TitleName"))->font.family(), QStringLiteral("DejaVu Serif"));
    settings.reportFont = QStringLiteral("No Such Font Family");
    r = reports.gamesReport();
    EXPECT_EQ(r->variable(QStringLiteral("srrrr")), QStringLiteral("MS Sans Serif"));
    p = ReportRenderer::prepare(*r);
    EXPECT_NE(findItem(p, QStringLiteral("TitleName"))->font.family(), QStringLiteral("No Such Font Family"));
}

TEST_F(OrderReportsFixture, PrinterFailureFallsBackToThePreview)
{
    settings.Print_Y = true;
    settings.reportPrinter = QStringLiteral("NoSuchPrinter");
    settings.CheckBox_DiapVrem = false;
    ASSERT_TRUE(reports.runHistoryItem(OrderReports::HistoryItem::Games, {}, presenter));
    EXPECT_EQ(presenter.names, QStringList{Msg(1163)});
    EXPECT_EQ(presenter.beeps, 1);
}

TEST_F(OrderReportsFixture, CloseOfCashVariablesAndRows)
{
    CashDay day;
    day.KasDen = int(serial(2024, 3, 5));
    day.VremNach = serial(2024, 3, 5, 9, 5);
    day.VremZkr = serial(2024, 3, 5, 23, 50);
    day.Chekov = 4;
    day.Summa = 1234.5;
    day.SummaZkr = 220;
    day.Nalich = 200;
    day.Zakril = QStringLiteral("Анна");
    Report r = reports.closeOfCashReport(day);
    EXPECT_EQ(r.name(), Msg(501));
    EXPECT_EQ(r.variable(QStringLiteral("KassDen")), Msg(502) + QStringLiteral(" 05.03.2024"));
    EXPECT_EQ(r.variable(QStringLiteral("DatZ")),
              QStringLiteral("09:05  5 марта 2024 года - 23:50  5 марта 2024 года"));
    EXPECT_EQ(r.variable(QStringLiteral("Chekov")), QStringLiteral("4"));
    EXPECT_EQ(r.variable(QStringLiteral("Summa")), QStringLiteral("1234.50"));
    EXPECT_EQ(r.variable(QStringLiteral("ZakKsSumbn")), QStringLiteral("20.00"));
    EXPECT_EQ(r.variable(QStringLiteral("ZakKs")), QStringLiteral("Анна"));
    const ReportDataSet *rows = r.dataSet(QStringLiteral("frxUserDataSet_ZakitKassi"));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->recordCount(), 3);
    const PreparedReport p = ReportRenderer::prepare(r);
    EXPECT_EQ(findItem(p, QStringLiteral("FigVal4"))->text, QStringLiteral("1234.50"));
    // a close before any real start shows the closing moment only
    day.VremNach = 0;
    EXPECT_EQ(reports.closeOfCashReport(day).variable(QStringLiteral("DatZ")),
              QStringLiteral("23:50  5 марта 2024 года"));
}

TEST_F(OrderReportsFixture, GameListAndEventLog)
{
    ScriptedPrompter prompter;
    EXPECT_FALSE(reports.gameListReport({}, &prompter));
    EXPECT_EQ(prompter.warnings, QStringList{Msg(674)});
    Game g;
    g.Name = QStringLiteral("Гонки");
    g.DT_Dob = serial(2024, 1, 2, 3, 4);
    g.CenaVrem = 50;
    g.CenaIgri = 0.004;
    auto list = reports.gameListReport({g}, &prompter);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->variableExpression(QStringLiteral("DatZ")), QStringLiteral("'05.03.2024  14:20:00'"));
    const ReportDataSet *ds = list->dataSet(QStringLiteral("frxUserDataSet_SpisIgri"));
    EXPECT_EQ(ds->value(0, QStringLiteral("DT_Dob")), QStringLiteral("02.01.2024"));
    EXPECT_EQ(ds->value(0, QStringLiteral("DT_PosIgr")), QString());
    EXPECT_EQ(ds->value(0, QStringLiteral("CenaVrem")), QStringLiteral("50.00"));
    EXPECT_EQ(ds->value(0, QStringLiteral("CenaIgri")), QString());
    EXPECT_EQ(ds->value(0, QStringLiteral("KolZap")), QString());

    EXPECT_FALSE(reports.eventLogReport({}));
    QTemporaryDir dir;
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::black);
    const QString jpg = dir.filePath(QStringLiteral("2024_03_05__10_00_00.jpg"));
    ASSERT_TRUE(photo.save(jpg));
    LogReportRow a, b;
    a.PokV[0] = QStringLiteral("05.03.2024  10:00:00");
    a.PokV[1] = QStringLiteral("-");
    a.PokV[2] = QStringLiteral("Запущена Игра -  - Гонки");
    b.PokV[0] = QStringLiteral("05.03.2024  10:00:01");
    auto log = reports.eventLogReport({a, b});
    ASSERT_TRUE(log);
    EXPECT_EQ(log->name(), Msg(540));
    EXPECT_EQ(log->layout().findObject(QStringLiteral("Foto")), nullptr);
    a.PokV[3] = jpg;
    log = reports.eventLogReport({a, b});
    ASSERT_TRUE(log);
    ASSERT_NE(log->layout().findObject(QStringLiteral("Foto")), nullptr);
    const PreparedReport p = ReportRenderer::prepare(*log);
    const auto photos = findAll(p, QStringLiteral("Foto"));
    ASSERT_EQ(photos.size(), 2);
    EXPECT_EQ(photos[0]->image.size(), QSize(64, 48));
    EXPECT_TRUE(photos[1]->image.isNull());
    EXPECT_EQ(findAll(p, QStringLiteral("DOpiss"))[0]->text, a.PokV[2]);
}

TEST_F(OrderReportsFixture, EventLogFromTheLocalLog)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.v17"));
    LocalLog log(path);
    ASSERT_TRUE(log.append(serial(2024, 3, 5, 10), 104, QStringLiteral(" - Гонки")));
    ASSERT_TRUE(log.append(serial(2024, 3, 5, 10), 104, QStringLiteral(" - Гонки"))); // a repeat
    ASSERT_TRUE(log.append(serial(2024, 3, 7, 10), 1, QString()));                    // outside
    auto ask = [](int mode, ReportPeriod &p) {
        p.start = serial(2024, 3, 5);
        p.end = serial(2024, 3, 6);
        return mode == 7;
    };
    ASSERT_TRUE(reports.runEventLog(ask, path, dir.path(), presenter));
    ASSERT_EQ(presenter.prepared.size(), 1);
    const auto rows = findAll(presenter.prepared[0], QStringLiteral("DOpiss"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]->text, Msg(1309) + QStringLiteral(" -  - Гонки"));
    EXPECT_FALSE(reports.runEventLog(ask, dir.filePath(QStringLiteral("none.v17")), dir.path(), presenter));
    EXPECT_FALSE(reports.runEventLog([](int, ReportPeriod &) { return false; }, path, dir.path(), presenter));
    EXPECT_EQ(presenter.prepared.size(), 1);
}

TEST(ReportPeriodDialog, ReadsTheFieldsAndFallsBackOnErrors)
{
    const double now = serial(2024, 3, 5, 14, 20);
    struct Case
    {
        const char *dateS, *timeS, *datePO, *timePO;
        double start, end;
    };
    const Case cases[] = {
        {"01.03.2024", "10:30", "05.03.2024", "23:59", serial(2024, 3, 1, 10, 30),
         serial(2024, 3, 5, 23, 59)},
        {"01.03.2024", "  :  ", "05.03.2024", "", serial(2024, 3, 1), serial(2024, 3, 5)},
        {"31.02.2024", "10:00", "05.03.2024", "25:00", serial(2024, 3, 4), serial(2024, 3, 6)},
        {"", "10:00", "xx", "10:00", serial(2024, 3, 4), serial(2024, 3, 6)},
        {"01.03.2024", "9:05", "05.03.2024", "1:2", serial(2024, 3, 1, 9, 5), serial(2024, 3, 6)},
    };
    for (const Case &c : cases) {
        ReportPeriod p;
        reportperiod::readDialogPeriod(p, QLatin1String(c.dateS), QLatin1String(c.timeS),
                                       QLatin1String(c.datePO), QLatin1String(c.timePO), now);
        EXPECT_NEAR(p.start, c.start, 1e-6) << c.dateS << " " << c.timeS;
        EXPECT_NEAR(p.end, c.end, 1e-6) << c.datePO << " " << c.timePO;
    }
}
