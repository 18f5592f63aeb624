#include "reports/ReportCommon.h"

#include "core/DateTime.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "reports/Report.h"

#include <QFontDatabase>
#include <QLocale>
#include <array>
#include <utility>

ReportFormat ReportFormat::plain()
{
    ReportFormat f;
    f.roundAmount = [](double x) { return QString::number(x, 'f', 2).toDouble(); };
    f.amountText = [](double x) { return QString::number(x, 'f', 2); };
    f.invoiceText = [](const QString &s) { return s; };
    return f;
}

namespace reportcommon {

namespace {

constexpr int kMaxYearWord = 8; // longer year words are left out

// Column captions every report can use: variable, message line.
constexpr std::pair<const char *, int> kCaptions[] = {
    {"Nk_Kod", 448},        {"Nk_FIO", 150},       {"Nk_DatPrih", 915},   {"Nk_DatUhod", 916},
    {"Nk_Vremy", 917},      {"Nk_Tarif", 908},     {"Nk_Skidka", 61},     {"Nk_Avans", 1083},
    {"Nk_BespMin", 1095},   {"Nk_Kol", 45},        {"Nk_Stoim", 694},     {"Nk_Prim", 297},
    {"Nk_Koment", 920},     {"diagram", 119},      {"sumdn", 47},         {"Nk_dt", 117},
    {"Nk_kb", 922},         {"Nk_Pr", 924},        {"Nk_Ush", 925},       {"Nk_sm", 47},
    {"Nk_Adres", 445},      {"Nk_Tel", 446},       {"Nk_DR", 282},        {"Nk_UtSum", 449},
    {"Nk_Npt", 18},         {"Nk_NamTU", 44},      {"Nk_KolTU", 16},      {"srednee", 1049},
    {"Nk_StoimTU", 1156},   {"Nk_StoimItg", 449},  {"nals", 855},         {"beznals", 856},
    {"kassa", 125},         {"Nk_DT_Opl", 653},    {"Nk_NChet", 60},      {"Nk_Oplach", 132},
    {"Nk_DT_PosIgr", 1298}, {"Nk_CenaVrem", 1293}, {"Nk_CenaIgri", 1294}, {"Nk_Igri", 1286},
};

} // namespace

QString formatSerial(double serial, const QString &format)
{
    return datetime::toQDateTime(serial).toString(format);
}

QString longDate(double serial)
{
    const QDate d = datetime::toQDateTime(serial).date();
    QString s = QString::number(d.day()) + QLatin1Char(' ') + monthInDate(d.month()) + QLatin1Char(' ') +
                QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    const QString year = Msg(msg::Year);
    if (year.size() <= kMaxYearWord)
        s += QLatin1Char(' ') + year;
    return s;
}

QString priceSuffix(const ReportSettings &settings)
{
    return settings.CheckBox_Dob_DE ? QLatin1Char(' ') + settings.currencyUnit : QString();
}

QString money(const ReportFormat &format, double amount)
{
    return format.amountText ? format.amountText(amount) : QString::number(amount, 'f', 2);
}

QString moneyWithUnit(const ReportSettings &settings, const ReportFormat &format, double amount)
{
    return money(format, amount) + priceSuffix(settings);
}

void setCommonVariables(Report &report, const ReportSettings &s, double now, double start, double end)
{
    report.setText(QStringLiteral("Name_Zavd"), s.Edit_Name_Zavd);
    report.setText(QStringLiteral("Name_Firm"), s.Edit_Name_Firm);
    report.setText(QStringLiteral("INN_Zavd"), s.Edit_INN_Zavd);
    report.setText(QStringLiteral("Adr_Zavd"), s.Edit_Adr_Zavd);
    report.setText(QStringLiteral("DOLZN1"), s.DOLZN1);
    report.setText(QStringLiteral("FIO_DOLZN1"), s.FIO_DOLZN1);
    report.setText(QStringLiteral("DOLZN2"), s.DOLZN2);
    report.setText(QStringLiteral("FIO_DOLZN2"), s.FIO_DOLZN2);
    report.setText(QStringLiteral("DOLZN3"), s.DOLZN3);
    report.setText(QStringLiteral("FIO_DOLZN3"), s.FIO_DOLZN3);
    const QDate today = datetime::toQDateTime(now).date();
    report.setText(QStringLiteral("TekGod"), QString::number(today.year()));
    report.setText(QStringLiteral("BudGod"), QString::number(today.year() + 1));
    report.setText(QStringLiteral("TekDen"), QStringLiteral("%1").arg(today.day(), 2, 10, QLatin1Char('0')));
    report.setText(QStringLiteral("TekMes"), Msg(msg::Month1 + today.month() - 1));
    report.setText(QStringLiteral("Zakr"), report.name());
    const QString stamp = QStringLiteral("dd.MM.yyyy  hh:mm:ss");
    report.setText(QStringLiteral("DatZ"),
                   formatSerial(start, stamp) + QStringLiteral(" - ") + formatSerial(end, stamp));
    report.setText(QStringLiteral("dattimm"), longDate(now) + QStringLiteral("  ") +
                                                  QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    report.setText(QStringLiteral("den_ed"), s.CheckBox_Dob_DE ? s.currencyUnit : QString());
    const bool known = !s.reportFont.isEmpty() && QFontDatabase::hasFamily(s.reportFont);
    report.setText(QStringLiteral("srrrr"), known ? s.reportFont : QStringLiteral("MS Sans Serif"));
    report.setFontFamily(known ? s.reportFont : QString());
    for (const auto &[name, line] : kCaptions)
        report.setText(QLatin1String(name), Msg(line));
}

} // namespace reportcommon
