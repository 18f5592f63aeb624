#include "reports/CardReports.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "reports/ReportCommon.h"
#include "reports/ReportPeriod.h"
#include "reports/ReportTemplate.h"

#include <memory>

namespace cardreports {

namespace {

const QString kDiagr = QStringLiteral("frxUserDataSet_Diagr");
const QString kList = QStringLiteral("frxUserDataSet_SpisDK");
constexpr int32_t kBirthdaySet = 10001; // a DR below this prints empty

ReportTemplate builtIn(const QString &fileName)
{
    auto t = ReportTemplate::load(QStringLiteral(":/reports/") + fileName);
    Q_ASSERT(t);
    return t ? *t : ReportTemplate();
}

double rounded(const ReportFormat &format, double amount)
{
    return format.roundAmount ? format.roundAmount(amount) : amount;
}

} // namespace

std::optional<Report> holderReport(const CardHolder &holder, const QList<Order> &orders, double start,
                                   double end, const ReportSettings &settings, const ReportFormat &format,
                                   double now)
{
    if (holder.Kod.isEmpty())
        return std::nullopt;
    auto rows = std::make_shared<QList<const Order *>>();
    double total = 0;
    for (const Order &o : orders) {
        if (reportperiod::isCashOperation(o) || o.DT_Opl < start || o.DT_Opl > end)
            continue;
        if (o.Kod == holder.Kod || (holder.ID > 0 && o.IDKL == holder.ID)) {
            rows->append(&o);
            total = rounded(format, total + o.StoimItg);
        }
    }
    if (rows->isEmpty())
        return std::nullopt;
    Report r(builtIn(QStringLiteral("visitors.xml")));
    r.setName(Msg(msg::HolderReport) + QStringLiteral(" № ") + holder.Kod);
    reportcommon::setCommonVariables(r, settings, now, start, end);
    const ReportSettings *s = &settings;
    const ReportFormat *f = &format;
    r.setDataSet(ReportDataSet(
        kDiagr,
        {QStringLiteral("Naim"), QStringLiteral("Dat"), QStringLiteral("Kol"), QStringLiteral("CenaS"),
         QStringLiteral("Cena"), QStringLiteral("Stoim")},
        [rows] { return int(rows->size()); },
        [rows, s, f](int row, const QString &field) -> QString {
            const Order &o = *rows->at(row);
            if (field == QLatin1String("Naim") || field == QLatin1String("Dat"))
                return reportcommon::formatSerial(o.DT_Opl, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
            if (field == QLatin1String("Kol"))
                return QStringLiteral("1");
            if (field == QLatin1String("CenaS"))
                return reportcommon::moneyWithUnit(*s, *f, o.StoimItg);
            return reportcommon::money(*f, o.StoimItg);
        }));
    r.setText(QStringLiteral("aa"), reportcommon::money(format, total));
    return r;
}

std::optional<Report> listReport(const QList<CardHolder> &holders, const ReportSettings &settings,
                                 const ReportFormat &format, double now)
{
    if (holders.isEmpty())
        return std::nullopt;
    Report r(builtIn(QStringLiteral("card_list.xml")));
    r.setName(Msg(msg::CardList));
    reportcommon::setCommonVariables(r, settings, now, now, now);
    double percents = 0, discounts = 0, advances = 0, sums = 0, totals = 0;
    for (const CardHolder &h : holders) {
        percents += h.Skidka;
        discounts = rounded(format, discounts + h.SmSkid);
        advances = rounded(format, advances + h.Avans);
        sums = rounded(format, sums + h.Summa);
        totals = rounded(format, totals + h.UtogSm);
    }
    r.setText(QStringLiteral("Sum_Skidka"), QString::number(percents / double(holders.size()), 'f', 2));
    r.setText(QStringLiteral("Sum_SmSkid"), reportcommon::money(format, discounts));
    r.setText(QStringLiteral("Sum_Avans"), reportcommon::money(format, advances));
    r.setText(QStringLiteral("Sum_Summa"), reportcommon::money(format, sums));
    r.setText(QStringLiteral("Sum_UtogSm"), reportcommon::money(format, totals));
    r.setText(QStringLiteral("DatZ"),
              reportcommon::formatSerial(now, QStringLiteral("dd.MM.yyyy  hh:mm:ss")));
    auto list = std::make_shared<QList<CardHolder>>(holders);
    const ReportFormat *f = &format;
    r.setDataSet(ReportDataSet(
        kList,
        {QStringLiteral("FIO"), QStringLiteral("Adres"), QStringLiteral("Tel"), QStringLiteral("Email"),
         QStringLiteral("Kod"), QStringLiteral("DR"), QStringLiteral("Skidka"), QStringLiteral("SmSkid"),
         QStringLiteral("Avans"), QStringLiteral("Summa"), QStringLiteral("UtogSm")},
        [list] { return int(list->size()); },
        [list, f](int row, const QString &field) -> QString {
            const CardHolder &h = list->at(row);
            if (field == QLatin1String("FIO"))
                return h.FIO;
            if (field == QLatin1String("Adres"))
                return h.Adres;
            if (field == QLatin1String("Tel"))
                return h.Tel;
            if (field == QLatin1String("Email"))
                return h.Email;
            if (field == QLatin1String("Kod"))
                return h.Kod;
            if (field == QLatin1String("DR"))
                return h.DR < kBirthdaySet ? QString()
                                           : reportcommon::formatSerial(h.DR, QStringLiteral("dd.MM.yyyy"));
            if (field == QLatin1String("Skidka"))
                return QString::number(h.Skidka);
            if (field == QLatin1String("SmSkid"))
                return reportcommon::money(*f, h.SmSkid);
            if (field == QLatin1String("Avans"))
                return reportcommon::money(*f, h.Avans);
            if (field == QLatin1String("Summa"))
                return reportcommon::money(*f, h.Summa);
            return reportcommon::money(*f, h.UtogSm);
        }));
    return r;
}

} // namespace cardreports
