#include "mail/GameMailText.h"

#include "core/DateTime.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Order.h"

#include <QLocale>

namespace {
constexpr int kMinVisitorAddress = 6;
constexpr double kFirstRealDay = 9999; // a payment time below this was never set
constexpr double kCent = 0.01;
const QString kBreak = QStringLiteral(" <br>");
} // namespace

QString gameMailText(const Order &o, const GameMailContext &c)
{
    if (o.Email.trimmed().size() < kMinVisitorAddress)
        return {};
    const QString sep = QStringLiteral(": ");
    const QString bar = QStringLiteral("  |  ");
    auto money = [&](double v) { return c.amountText(v) + c.unit; };
    QString t;
    auto line = [&](const QString &text) { t += text + kBreak; };

    line(c.establishment);
    if (!o.Naim_Adm.isEmpty())
        line(Msg(msg::AdministratorLine) + sep + o.Naim_Adm);
    line(Msg(msg::InvoiceNumberLine) + QLatin1Char(' ') + c.invoiceText(o.NChet));
    if (o.DT_Opl >= kFirstRealDay)
        line(QLocale::system().toString(datetime::toQDateTime(o.DT_Opl), QLocale::ShortFormat));
    if (!o.Kod.isEmpty())
        line(Msg(msg::DiscountCardLine) + sep + o.Kod);
    if (!o.FIO.isEmpty())
        line(Msg(msg::Visitor) + sep + o.FIO);
    line({});
    for (const OrderLine &l : o.PLKIgri)
        line(l.NameIgri + bar + QString::number(l.Kol) + bar + c.amountText(l.Stoim) + bar +
             c.amountText(l.Kol * l.Stoim));
    line({});
    line(Msg(msg::AmountPrompt) + sep + money(o.Stoim));
    line(Msg(msg::DiscountLabel) + sep + QString::number(o.Skidka) + QStringLiteral("%  ") + money(o.SumSk));
    if (o.Avans >= kCent)
        line(Msg(msg::AdvanceLabel) + sep + money(o.Avans));
    if (o.StoimItg >= kCent)
        line(Msg(msg::AmountDue) + sep + money(o.StoimItg));
    if (c.paymentChoice && o.Nalich >= kCent)
        line(Msg(msg::Cash) + sep + money(o.Nalich));
    if (o.Sdacha >= kCent)
        line(Msg(msg::Change) + sep + money(o.Sdacha));
    t += kBreak + c.lastLine;
    return t;
}
