#include "reports/OrderReports.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "reports/Receipt.h"
#include "reports/ReportCommon.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPresenter.h"
#include "reports/ReportRenderer.h"

#include <algorithm>
#include <memory>

namespace {

// message lines

int groupingLine(int grouping)
{
    switch (grouping) {
    case ReportPeriod::Weeks:
        return 390;
    case ReportPeriod::Months:
        return 391;
    case ReportPeriod::CashDays:
        return 514;
    case ReportPeriod::Hours:
        return 1140;
    case ReportPeriod::Weekdays:
        return 1141;
    default:
        return 389; // days
    }
}

const QString kDiagr = QStringLiteral("frxUserDataSet_Diagr");
const QString kKl = QStringLiteral("frxUserDataSet_Kl");
const QString kPolnVivod = QStringLiteral("frxUserDataSet_PolnVivod");
const QString kZakitKassi = QStringLiteral("frxUserDataSet_ZakitKassi");
const QString kRabotn = QStringLiteral("frxUserDataSet_Rabotn");
const QString kSpisIgri = QStringLiteral("frxUserDataSet_SpisIgri");
const QString kLog = QStringLiteral("frxUserDataSet_Log");
const QString kStamp = QStringLiteral("dd.MM.yyyy  hh:mm:ss");
constexpr double kRealMoment = 9999; // date-times above this are real moments

QString pointForm(const ReportFormat &f, double x)
{
    QString s = reportcommon::money(f, x);
    const int comma = s.indexOf(QLatin1Char(','));
    if (comma >= 0)
        s[comma] = QLatin1Char('.');
    return s;
}

QString quantity(double q)
{
    return QString::number(q, 'g', 12);
}

} // namespace

OrderReports::OrderReports(const ReportSettings &settings, const ReportFormat &format,
                           const ProgramClock &clock)
    : m_settings(settings), m_format(format), m_clock(clock),
      m_closeOfCash(builtIn(QStringLiteral("close_of_cash.xml")))
{
}

ReportTemplate OrderReports::builtIn(const QString &fileName)
{
    auto t = ReportTemplate::load(QStringLiteral(":/reports/") + fileName);
    Q_ASSERT(t);
    return t ? *t : ReportTemplate();
}

void OrderReports::setSources(const QList<Order> *orders, const QList<CashDay> *cashDays)
{
    m_history = orders;
    m_cashDays = cashDays;
}

void OrderReports::collect(double start, double end)
{
    if (m_settings.serverMode && m_serverOrders) {
        m_orders = m_serverOrders(start, end);
        std::stable_sort(m_orders.begin(), m_orders.end(),
                         [](const Order &a, const Order &b) { return a.DT_Opl < b.DT_Opl; });
        return;
    }
    m_orders = reportperiod::collectOrders(m_history ? *m_history : QList<Order>(), start, end,
                                           m_settings.serverMode);
}

void OrderReports::periodWithoutDialog(int grouping)
{
    const double now = m_clock.currentTime();
    const ReportPeriod d =
        reportperiod::defaultPeriod(m_settings.SpinEdit_NachRab, m_settings.SpinEdit_KonRab, now);
    m_period.start = d.start;
    m_period.end = d.end;
    m_period.grouping = grouping;
    reportperiod::logicalDayPeriod(m_period, m_cashDays ? *m_cashDays : QList<CashDay>(),
                                   m_settings.serverMode, now);
}

bool OrderReports::askPeriod(const AskPeriod &ask, int mode)
{
    // The first showing opens on the working day up to now, later ones on the last choice.
    if (m_period.start == 0 && m_period.end == 0) {
        const ReportPeriod d = reportperiod::defaultPeriod(m_settings.SpinEdit_NachRab,
                                                           m_settings.SpinEdit_KonRab, m_clock.currentTime());
        m_period.start = d.start;
        m_period.end = d.end;
    }
    return ask && ask(mode, m_period);
}

void OrderReports::commonVariables(Report &report, double start, double end) const
{
    reportcommon::setCommonVariables(report, m_settings, m_clock.currentTime(), start, end);
}

void OrderReports::show(Report &report, const ReportSettings &settings, ReportPresenter &presenter)
{
    bool printed = false;
    if (settings.Print_Y) {
        const PreparedReport prepared = ReportRenderer::prepare(report);
        printed = bool(ReportOutput::toPrinter(prepared, settings.reportPrinter, 1));
    }
    if (!printed)
        presenter.preview(report);
    presenter.beep();
}

std::optional<Report> OrderReports::diagrReport(const QString &templateFile, const QString &title,
                                                const reportrows::Rows &rows)
{
    if (rows.rows.isEmpty())
        return std::nullopt;
    auto data = std::make_shared<reportrows::Rows>(rows);
    Report r(builtIn(templateFile));
    r.setName(title);
    commonVariables(r, m_period.start, m_period.end);
    const ReportSettings &s = m_settings;
    const ReportFormat &f = m_format;
    r.setDataSet(ReportDataSet(
        kDiagr,
        {QStringLiteral("Naim"), QStringLiteral("Kol"), QStringLiteral("KolTU"), QStringLiteral("CenaS"),
         QStringLiteral("Cena"), QStringLiteral("Prishl"), QStringLiteral("Ushlo")},
        [data] { return int(data->rows.size()); },
        [data, &s, &f](int row, const QString &field) -> QString {
            const StatisticsRow &d = data->rows.at(row);
            if (field == QLatin1String("Naim"))
                return d.Dat;
            if (field == QLatin1String("Kol"))
                return QString::number(d.Kol);
            if (field == QLatin1String("KolTU"))
                return quantity(d.KolTU);
            if (field == QLatin1String("CenaS"))
                return reportcommon::moneyWithUnit(s, f, d.Stoim);
            if (field == QLatin1String("Cena"))
                return reportcommon::money(f, d.Stoim);
            return QString(); // Prishl, Ushlo
        }));
    r.setText(QStringLiteral("aa"), reportcommon::money(f, rows.total));
    return r;
}

std::optional<Report> OrderReports::visitorsReport(bool dialogUsed)
{
    collect(m_period.start, m_period.end);
    const int grouping =
        m_period.grouping == ReportPeriod::CashDayBox ? int(ReportPeriod::Days) : m_period.grouping;
    ReportPeriod p = m_period;
    p.grouping = grouping;
    const QList<CashDay> noDays;
    const bool cashDays = grouping == ReportPeriod::CashDays;
    if (cashDays && m_settings.serverMode)
        return std::nullopt; // cash days are kept locally only
    const auto rows = reportrows::visitors(m_orders, p, dialogUsed, m_cashDays ? *m_cashDays : noDays,
                                           m_format.roundAmount);
    if (!cashDays && m_orders.isEmpty())
        return std::nullopt;
    auto r = diagrReport(QStringLiteral("visitors.xml"),
                         Msg(msg::VisitorsBy) + QLatin1Char(' ') + Msg(groupingLine(grouping)), rows);
    if (!r)
        return r;
    if (cashDays)
        r->setText(QStringLiteral("Nk_kb"), Msg(msg::OrdersCount));
    else if (grouping == ReportPeriod::Hours)
        r->setText(QStringLiteral("Nk_dt"), Msg(msg::Hours));
    else if (grouping == ReportPeriod::Weekdays)
        r->setText(QStringLiteral("Nk_dt"), Msg(msg::Weekday));
    return r;
}

std::optional<Report> OrderReports::lastHoursReport()
{
    const ReportPeriod saved = m_period;
    const double now = m_clock.currentTime();
    m_period.start = now - 2;
    m_period.end = now;
    collect(m_period.start, m_period.end);
    std::optional<Report> r;
    if (!m_orders.isEmpty())
        r = diagrReport(QStringLiteral("visitors.xml"), Msg(msg::LastHours),
                        reportrows::lastHours(m_orders, now, m_format.roundAmount));
    m_period = saved;
    return r;
}

std::optional<Report> OrderReports::gamesReport()
{
    collect(m_period.start, m_period.end);
    const auto rows = reportrows::byGames(m_orders, m_format.roundAmount);
    auto r = diagrReport(QStringLiteral("games.xml"), Msg(msg::ByGames), rows);
    if (r)
        r->setText(QStringLiteral("kl"), quantity(rows.quantity));
    return r;
}

std::optional<Report> OrderReports::cardsReport()
{
    collect(m_period.start, m_period.end);
    return diagrReport(QStringLiteral("visitors.xml"), Msg(msg::ByCards),
                       reportrows::byCards(m_orders, m_format.roundAmount));
}

std::optional<Report> OrderReports::listingReport(Listing listing)
{
    collect(m_period.start, m_period.end);
    auto orders = std::make_shared<QList<Order>>();
    for (const Order &o : m_orders)
        if (!reportperiod::isCashOperation(o))
            orders->append(o);
    if (orders->isEmpty())
        return std::nullopt;
    const ReportSettings &s = m_settings;
    const ReportFormat &f = m_format;
    auto money = [&f](double x) { return reportcommon::money(f, x); };
    auto R = [&f](double x) { return f.roundAmount ? f.roundAmount(x) : x; };

    const int titles[] = {msg::Short, msg::Medium, msg::Full};
    const QString files[] = {QStringLiteral("orders_short.xml"), QStringLiteral("orders_medium.xml"),
                             QStringLiteral("receipts_full.xml")};
    const int index = int(listing) - 1;
    Report r(builtIn(files[index]));
    r.setName(Msg(titles[index]));
    commonVariables(r, m_period.start, m_period.end);

    if (listing == Listing::Full) {
        // every record prints as the order's receipt
        auto current = std::make_shared<const Order *>(nullptr);
        r.setDataSet(ReportDataSet(
            kPolnVivod, {QStringLiteral("Nom")}, [orders] { return int(orders->size()); },
            [](int row, const QString &) { return QString::number(row + 1); }));
        r.setDataSet(Receipt::lineDataSet(current.get(), f)); // beforeRecord keeps current alive
        r.beforeRecord = [orders, current, &s, &f](Report &report, const QString &set, int row) {
            if (set.compare(kPolnVivod, Qt::CaseInsensitive) != 0)
                return;
            *current = &orders->at(row);
            Receipt::fillVariables(report, **current, s, f);
        };
        return r;
    }

    int lines = 0;
    double discountPercents = 0, discounts = 0, prices = 0, finals = 0, advances = 0;
    for (const Order &o : *orders) {
        lines += int(o.PLKIgri.size());
        if (o.Skidka != 0)
            discountPercents += o.Skidka;
        discounts += o.SumSk;
        prices += o.Stoim;
        finals += o.StoimItg;
        advances += o.Avans;
    }
    const int kl = qMax(1, lines);
    r.setText(QStringLiteral("kl"), QString::number(kl));
    r.setText(QStringLiteral("ssk"), QString::number(discountPercents / kl, 'f', 2));
    r.setText(QStringLiteral("ssks"), money(R(discounts) / kl));
    r.setText(QStringLiteral("skl"), QString::number(double(kl) / orders->size(), 'f', 2));
    r.setText(QStringLiteral("sst"), money(prices / kl));
    r.setText(QStringLiteral("saa"), money(finals / kl));
    r.setText(QStringLiteral("sks"), money(discounts));
    r.setText(QStringLiteral("st"), money(prices));
    r.setText(QStringLiteral("av"), money(advances));
    r.setText(QStringLiteral("aa"), money(finals));
    r.setDataSet(ReportDataSet(
        kKl,
        {QStringLiteral("Kod"), QStringLiteral("NChet"), QStringLiteral("FIO"), QStringLiteral("Tel"),
         QStringLiteral("DT_Opl"), QStringLiteral("Kol"), QStringLiteral("Skidka"), QStringLiteral("SkidkaP"),
         QStringLiteral("SumSk"), QStringLiteral("Nalich"), QStringLiteral("Stoim"),
         QStringLiteral("StoimItg"), QStringLiteral("Prim"), QStringLiteral("NameIgri")},
        [orders] { return int(orders->size()); },
        [orders, &f](int row, const QString &field) -> QString {
            const Order &o = orders->at(row);
            auto money = [&f](double x) { return reportcommon::money(f, x); };
            if (field == QLatin1String("Kod"))
                return o.Kod;
            if (field == QLatin1String("NChet"))
                return f.invoiceText ? f.invoiceText(QString::number(o.NChet)) : QString::number(o.NChet);
            if (field == QLatin1String("FIO"))
                return o.FIO;
            if (field == QLatin1String("Tel"))
                return o.Tel;
            if (field == QLatin1String("DT_Opl"))
                return reportcommon::formatSerial(o.DT_Opl, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
            if (field == QLatin1String("Kol"))
                return QString::number(o.PLKIgri.size());
            if (field == QLatin1String("Skidka"))
                return o.Skidka ? QString::number(o.Skidka) : QString();
            if (field == QLatin1String("SkidkaP"))
                return o.Skidka ? money(o.SumSk) + QStringLiteral(" (") + QString::number(o.Skidka) +
                                      QStringLiteral("%)")
                                : QString();
            if (field == QLatin1String("SumSk"))
                return o.SumSk >= 0.01 ? money(o.SumSk) : QString();
            if (field == QLatin1String("Nalich"))
                return o.Nalich >= 0.01 ? money(o.Nalich) : QString();
            if (field == QLatin1String("Stoim"))
                return money(o.Stoim);
            if (field == QLatin1String("StoimItg"))
                return money(o.StoimItg);
            if (field == QLatin1String("Prim"))
                return o.Prim;
            QStringList names; // NameIgri
            for (const OrderLine &g : o.PLKIgri)
                names.append(g.NameIgri);
            return names.join(QStringLiteral(", "));
        }));
    return r;
}

bool OrderReports::runHistoryItem(HistoryItem item, const AskPeriod &ask, ReportPresenter &presenter)
{
    std::optional<Report> r;
    if (item == HistoryItem::LastHours) {
        r = lastHoursReport();
    } else {
        bool dialogUsed = false;
        if (m_settings.CheckBox_DiapVrem) {
            if (!askPeriod(ask, item == HistoryItem::Visitors ? 1 : 0))
                return false;
            dialogUsed = true;
            if (m_period.grouping == ReportPeriod::CashDayBox)
                reportperiod::logicalDayPeriod(m_period, m_cashDays ? *m_cashDays : QList<CashDay>(),
                                               m_settings.serverMode, m_clock.currentTime());
        } else {
            periodWithoutDialog(ReportPeriod::Days);
        }
        switch (item) {
        case HistoryItem::Visitors:
            r = visitorsReport(dialogUsed);
            break;
        case HistoryItem::Games:
            r = gamesReport();
            break;
        case HistoryItem::Cards:
            r = cardsReport();
            break;
        case HistoryItem::LastHours:
            break;
        }
    }
    m_orders.clear();
    if (!r)
        return false;
    show(*r, m_settings, presenter);
    return true;
}

bool OrderReports::runListing(Listing listing, const AskPeriod &ask, ReportPresenter &presenter)
{
    if (m_settings.CheckBox_DiapVrem) {
        const int grouping = m_period.grouping;
        if (!askPeriod(ask, 0))
            return false;
        if (m_period.grouping == ReportPeriod::CashDayBox)
            reportperiod::logicalDayPeriod(m_period, m_cashDays ? *m_cashDays : QList<CashDay>(),
                                           m_settings.serverMode, m_clock.currentTime());
        else
            m_period.grouping = grouping;
    } else {
        periodWithoutDialog(m_period.grouping);
    }
    std::optional<Report> r = listingReport(listing);
    m_orders.clear();
    if (!r)
        return false;
    show(*r, m_settings, presenter);
    return true;
}

bool OrderReports::loadCloseOfCashTemplate(const QString &path)
{
    if (!path.trimmed().isEmpty())
        if (auto t = ReportTemplate::load(path)) {
            m_closeOfCash = *t;
            return true;
        }
    m_closeOfCash = builtIn(QStringLiteral("close_of_cash.xml"));
    return false;
}

Report OrderReports::closeOfCashReport(const CashDay &day)
{
    Report r(m_closeOfCash);
    r.setName(Msg(msg::CloseOfCash));
    commonVariables(r, day.VremNach, day.VremZkr);
    const ReportFormat &f = m_format;
    auto at = [](double t) {
        return reportcommon::formatSerial(t, QStringLiteral("hh:mm")) + QStringLiteral("  ") +
               reportcommon::longDate(t);
    };
    r.setText(QStringLiteral("KassDen"),
              Msg(msg::CashDay) + QLatin1Char(' ') +
                  reportcommon::formatSerial(day.KasDen, QStringLiteral("dd.MM.yyyy")));
    r.setText(QStringLiteral("DatZ"),
              (day.VremNach > 40000 ? at(day.VremNach) + QStringLiteral(" - ") : QString()) +
                  at(day.VremZkr));
    const std::pair<const char *, int> counts[] = {{"Chekov", day.Chekov},       {"Gostey", day.Gostey},
                                                   {"ChekSkid", day.ChekSkid},   {"GostSkid", day.GostSkid},
                                                   {"ChekObsl", day.ChekObsl},   {"GostObsl", day.GostObsl},
                                                   {"ChekVnesen", day.ChekVnes}, {"ChekIzyat", day.ChekIzyt}};
    for (const auto &[name, value] : counts)
        r.setText(QLatin1String(name), QString::number(value));
    const std::pair<const char *, double> sums[] = {
        {"Summa", day.Summa},       {"SummSkid", day.SummSkid},
        {"SummObsl", day.SummObsl}, {"SummVnesen", day.VnesenDn},
        {"SummIzyat", day.IzyatDn}, {"ZakKsSum", day.SummaZkr},
        {"ZakKsSumnn", day.Nalich}, {"ZakKsSumbn", day.SummaZkr - day.Nalich},
        {"ZakKsSumAB", day.Avans}};
    for (const auto &[name, value] : sums)
        r.setText(QLatin1String(name), pointForm(f, value));
    r.setText(QStringLiteral("ZakKs"), day.Zakril);

    collect(day.VremNach, day.VremZkr);
    auto rows = std::make_shared<reportrows::Rows>(reportrows::closeOfCash(m_orders, f.roundAmount));
    m_orders.clear();
    r.setDataSet(ReportDataSet(
        kZakitKassi, {QStringLiteral("Name"), QStringLiteral("Kol"), QStringLiteral("Stoim")},
        [rows] { return int(rows->rows.size()); },
        [rows, &f](int row, const QString &field) -> QString {
            const StatisticsRow &d = rows->rows.at(row);
            if (field == QLatin1String("Name"))
                return d.Dat;
            if (field == QLatin1String("Kol"))
                return quantity(d.KolTU);
            return reportcommon::money(f, d.Stoim);
        }));
    // the staff block: declared, no rows are listed
    r.setDataSet(ReportDataSet(
        kRabotn,
        {QStringLiteral("Naim"), QStringLiteral("Kol"), QStringLiteral("Klient"), QStringLiteral("Cena")},
        [] { return 0; }, [](int, const QString &) { return QString(); }));
    return r;
}

bool OrderReports::showCloseOfCash(const CashDay &day, ReportPresenter &presenter)
{
    Report r = closeOfCashReport(day);
    show(r, m_settings, presenter);
    return true;
}

std::optional<Report> OrderReports::gameListReport(const QList<Game> &games, Prompter *prompter)
{
    if (games.isEmpty()) {
        if (prompter)
            prompter->ShowWarning(Msg(msg::EmptyList));
        return std::nullopt;
    }
    auto list = std::make_shared<QList<Game>>(games);
    Report r(builtIn(QStringLiteral("games_list.xml")));
    r.setName(Msg(msg::GameList));
    const double now = m_clock.currentTime();
    commonVariables(r, m_period.start, m_period.end);
    r.setText(QStringLiteral("DatZ"), reportcommon::formatSerial(now, kStamp));
    const ReportSettings &s = m_settings;
    const ReportFormat &f = m_format;
    r.setDataSet(ReportDataSet(
        kSpisIgri,
        {QStringLiteral("DT_Dob"), QStringLiteral("DT_PosIgr"), QStringLiteral("KolZap"),
         QStringLiteral("Name"), QStringLiteral("VremIgr"), QStringLiteral("CenaVrem"),
         QStringLiteral("VremZad"), QStringLiteral("CenaIgri"), QStringLiteral("Oplach"),
         QStringLiteral("Prim")},
        [list] { return int(list->size()); },
        [list, &s, &f](int row, const QString &field) -> QString {
            const Game &g = list->at(row);
            auto price = [&](double x) {
                return x >= 0.01 ? reportcommon::moneyWithUnit(s, f, x) : QString();
            };
            auto count = [](int n) { return n > 0 ? QString::number(n) : QString(); };
            if (field == QLatin1String("DT_Dob"))
                return g.DT_Dob > kRealMoment
                           ? reportcommon::formatSerial(g.DT_Dob, QStringLiteral("dd.MM.yyyy"))
                           : QString();
            if (field == QLatin1String("DT_PosIgr"))
                return g.DT_PosIgr > kRealMoment
                           ? reportcommon::formatSerial(g.DT_PosIgr, QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                           : QString();
            if (field == QLatin1String("KolZap"))
                return count(g.KolZap);
            if (field == QLatin1String("Name"))
                return g.Name;
            if (field == QLatin1String("VremIgr"))
                return count(g.VremIgr);
            if (field == QLatin1String("CenaVrem"))
                return price(g.CenaVrem);
            if (field == QLatin1String("VremZad"))
                return count(g.VremZad);
            if (field == QLatin1String("CenaIgri"))
                return price(g.CenaIgri);
            if (field == QLatin1String("Oplach"))
                return price(g.Oplach);
            return g.Prim;
        }));
    return r;
}

std::optional<Report> OrderReports::eventLogReport(const QList<LogReportRow> &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    auto list = std::make_shared<QList<LogReportRow>>(rows);
    bool photos = false;
    for (const LogReportRow &k : rows)
        photos = photos || !k.PokV[3].isEmpty();
    Report r(builtIn(photos ? QStringLiteral("event_log_photo.xml") : QStringLiteral("event_log.xml")));
    r.setName(Msg(msg::EventLog));
    commonVariables(r, m_period.start, m_period.end);
    r.setText(QStringLiteral("Comp"), Msg(676));
    r.setText(QStringLiteral("Vremm"), Msg(653));
    r.setText(QStringLiteral("Opis"), Msg(675));
    r.setText(QStringLiteral("NFoto"), Msg(447));
    r.setDataSet(ReportDataSet(
        kLog,
        {QStringLiteral("Vremm"), QStringLiteral("Compp"), QStringLiteral("Opiss"), QStringLiteral("Foto")},
        [list] { return int(list->size()); },
        [list](int row, const QString &field) -> QString {
            const LogReportRow &k = list->at(row);
            if (field == QLatin1String("Vremm"))
                return k.PokV[0];
            if (field == QLatin1String("Compp"))
                return k.PokV[1];
            if (field == QLatin1String("Opiss"))
                return k.PokV[2];
            return k.PokV[3];
        }));
    return r;
}

bool OrderReports::runEventLog(const AskPeriod &ask, const QString &logPath, const QString &photoFolder,
                               ReportPresenter &presenter)
{
    if (!askPeriod(ask, 7))
        return false;
    if (m_settings.serverMode)
        return false; // reading the log back from the database is not done
    std::optional<Report> r =
        eventLogReport(logReportRows(logPath, m_period.start, m_period.end, photoFolder).rows);
    if (!r)
        return false;
    show(*r, m_settings, presenter);
    return true;
}

bool OrderReports::runGameList(const QList<Game> &games, Prompter *prompter, ReportPresenter &presenter)
{
    std::optional<Report> r = gameListReport(games, prompter);
    if (!r)
        return false;
    show(*r, m_settings, presenter);
    return true;
}
