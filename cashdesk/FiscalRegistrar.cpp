#include "cashdesk/FiscalRegistrar.h"

#include "cashdesk/DeviceDrivers.h"
#include "cashdesk/DriverObject.h"
#include "core/CardHolder.h"
#include "core/EventLog.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Prompter.h"

namespace {

constexpr int kDeviceErrorAction = 71; // event-log action of a registrar error
constexpr double kCent = 0.01;

/// The calls of one operation on a driver; any call the driver does not answer marks
/// the driver unreachable, as a raised automation error does.
struct Calls
{
    DriverObject &d;
    bool raised = false;

    void set(const char *name, const QVariant &value)
    {
        if (!d.setProperty(QLatin1String(name), value))
            raised = true;
    }
    std::optional<QVariant> get(const char *name)
    {
        std::optional<QVariant> v = d.property(QLatin1String(name));
        raised = raised || !v;
        return v;
    }
    std::optional<QVariant> call(const char *name)
    {
        std::optional<QVariant> v = d.call(QLatin1String(name));
        raised = raised || !v;
        return v;
    }
};

} // namespace

FiscalRegistrar::FiscalRegistrar(DeviceDrivers &drivers, EventLog &log, Prompter &prompter,
                                 const Money &money)
    : m_drivers(drivers), m_log(log), m_prompter(prompter), m_money(money)
{
}

QList<FiscalRegistrar::Line> FiscalRegistrar::headLines(const Order &order) const
{
    const QString colon = QStringLiteral(": ");
    QList<Line> lines;
    if (!m_settings.establishmentName.isEmpty())
        lines.append({m_settings.establishmentName, true});
    if (!m_settings.taxpayerNumber.isEmpty())
        lines.append({Msg(msg::TaxpayerNumber) + QLatin1Char(' ') + m_settings.taxpayerNumber, true});
    if (!m_settings.establishmentAddress.isEmpty())
        lines.append({m_settings.establishmentAddress, true});
    const QString invoice = m_invoiceText ? m_invoiceText(order.NChet) : QString::number(order.NChet);
    lines.append({Msg(msg::InvoiceNumberLine) + QLatin1Char(' ') + invoice, true});
    if (!order.Naim_Adm.isEmpty())
        lines.append({Msg(msg::AdministratorLine) + colon + order.Naim_Adm});
    if (!order.Kod.isEmpty())
        lines.append({Msg(msg::DiscountCardLine) + colon + order.Kod});
    if (!order.FIO.isEmpty())
        lines.append({Msg(msg::Visitor) + colon + order.FIO});
    const int shortestCode = m_settings.atolKind ? 3 : 4;
    if (m_settings.printCardData && m_settings.cardsInUse && order.Kod.size() > shortestCode &&
        m_findClient) {
        if (const CardHolder *client = m_findClient(order.Kod)) {
            if (!client->Adres.isEmpty())
                lines.append({Msg(msg::HolderAddress) + colon + client->Adres});
            if (!client->Tel.isEmpty())
                lines.append({Msg(msg::HolderPhone) + colon + client->Tel});
            if (!client->Email.isEmpty())
                lines.append({QStringLiteral("E-mail: ") + client->Email});
        }
    }
    if (order.Skidka != 0)
        lines.append(
            {Msg(msg::DiscountLabel) + colon + QString::number(order.Skidka) + QStringLiteral("% (") +
             m_money.amountText(m_money.roundAmount(order.Stoim * order.Skidka / 100.0)) + QLatin1Char(')')});
    if (order.Avans >= kCent)
        lines.append({Msg(msg::AdvanceLabel) + colon + m_money.amountText(order.Avans)});
    lines.append({QStringLiteral(" ")});
    return lines;
}

QList<FiscalRegistrar::Line> FiscalRegistrar::tailLines() const
{
    if (!m_settings.lastLineOn || m_settings.lastLine.isEmpty())
        return {};
    if (!m_settings.atolKind)
        return {{m_settings.lastLine}};
    return {{QStringLiteral(" ")}, {m_settings.lastLine, true}, {QStringLiteral(" ")}};
}

void FiscalRegistrar::unreachable()
{
    m_prompter.ShowWarning(Msg(msg::DriverNotInstalled));
}

bool FiscalRegistrar::atolCheck(DriverObject &d, std::optional<QVariant> result, Outcome &outcome)
{
    if (!result) {
        outcome = Outcome::Unreachable;
        return false;
    }
    if (result->toInt() == 0)
        return true;
    const QString description =
        d.property(QStringLiteral("ResultDescription")).value_or(QVariant()).toString();
    m_prompter.ShowWarning(Msg(msg::RegistrarError) + QStringLiteral(": ") + description);
    m_log.logEvent(kDeviceErrorAction, 0, 0, description);
    outcome = Outcome::Failed;
    return false;
}

void FiscalRegistrar::shtrihError(DriverObject &d)
{
    const int code = d.property(QStringLiteral("ResultCode")).value_or(QVariant()).toInt();
    const QString description =
        d.property(QStringLiteral("ResultCodeDescription")).value_or(QVariant()).toString();
    m_log.logEvent(kDeviceErrorAction, 0, 0, QStringLiteral("(%1) %2").arg(code).arg(description));
}

bool FiscalRegistrar::registerSale(const Order &order)
{
    DriverObject *d = m_drivers.registrar(m_settings.atolKind);
    if (!d) {
        unreachable();
        return false;
    }
    const Outcome outcome = m_settings.atolKind ? atolSale(*d, order) : shtrihSale(*d, order);
    if (outcome == Outcome::Unreachable)
        unreachable();
    if (outcome != Outcome::Done)
        return false;
    m_log.logEvent(ActionCode::ReceiptPrinted, LogObject::Orders, order.ID);
    return true;
}

FiscalRegistrar::Outcome FiscalRegistrar::atolSale(DriverObject &d, const Order &order)
{
    Calls c{d};
    Outcome outcome = Outcome::Done;
    const auto checked = [&](std::optional<QVariant> result) {
        if (c.raised)
            result.reset();
        return atolCheck(d, result, outcome);
    };
    const auto print = [&](const Line &line) {
        c.set("FontBold", line.header);
        c.set("FontUnderline", false);
        c.set("Alignment", line.header ? 1 : 0);
        c.set("Caption", line.text);
        c.call("AddField");
        c.call("PrintField");
    };
    c.set("DeviceEnabled", true);
    if (!checked(c.get("ResultCode")) || !checked(c.call("GetStatus")))
        return outcome;
    c.set("Password", m_settings.atolRegistrationPassword);
    c.set("Mode", 1);
    if (!checked(c.call("SetMode")) || !checked(c.call("OpenCheck")))
        return outcome;
    const auto abandon = [&] {
        // A receipt left open would block the next one: it is cancelled.
        d.call(QStringLiteral("CancelCheck"));
        d.setProperty(QStringLiteral("DeviceEnabled"), false);
        return outcome;
    };
    for (const Line &line : headLines(order))
        print(line);
    for (const OrderLine &game : order.PLKIgri) {
        c.set("TextWrap", 1);
        c.set("Caption", game.NameIgri);
        c.call("PrintString");
        c.set("Price", game.Stoim);
        c.set("Quantity", game.Kol);
        c.set("Department", 1);
        if (!checked(c.call("Registration")))
            return abandon();
    }
    for (const Line &line : tailLines())
        print(line);
    const double cash = m_money.roundAmount(order.Nalich);
    const double nonCash = m_money.roundAmount(order.StoimItg - order.Nalich);
    for (const auto &[amount, type] : {std::pair{cash, 0}, std::pair{nonCash, 1}}) {
        if (amount < kCent)
            continue;
        c.set("Summ", amount);
        c.set("TypeClose", type);
        if (!checked(c.call("Payment")))
            return abandon();
    }
    if (!checked(c.call("CloseCheck")))
        return abandon();
    c.set("DeviceEnabled", false);
    c.get("ResultCode");
    return c.raised ? Outcome::Unreachable : Outcome::Done;
}

FiscalRegistrar::Outcome FiscalRegistrar::shtrihSale(DriverObject &d, const Order &order)
{
    Calls c{d};
    c.set("Password", m_settings.shtrihOperatorPassword);
    const QList<Line> head = headLines(order);
    const auto print = [&](const QString &text, bool wide) {
        c.set("UseReceiptRibbon", 1);
        c.set("UseJournalRibbon", 1);
        c.set("StringForPrinting", text);
        c.call(wide ? "PrintWideString" : "PrintString");
    };
    for (qsizetype i = 0; i < head.size(); ++i)
        print(head[i].text, i == head.size() - 1); // the blank line before the games is wide
    const auto failed = [&](std::optional<QVariant> result) {
        if (c.raised || !result)
            return Outcome::Unreachable;
        shtrihError(d);
        d.call(QStringLiteral("CancelCheck")); // a receipt left open would block the next one
        return Outcome::Failed;
    };
    for (const OrderLine &game : order.PLKIgri) {
        c.set("Price", game.Stoim);
        c.set("Quantity", game.Kol);
        c.set("StringforPrinting", game.NameIgri);
        for (const char *tax : {"Tax1", "Tax2", "Tax3", "Tax4"})
            c.set(tax, 0);
        const std::optional<QVariant> sold = c.call("Sale");
        if (c.raised || !sold || sold->toInt() != 0)
            return failed(sold);
    }
    for (const Line &line : tailLines())
        print(line.text, false);
    const double cash = m_money.roundAmount(order.Nalich);
    const double nonCash = m_money.roundAmount(order.StoimItg - order.Nalich);
    c.set("Summ1", cash >= kCent ? cash : 0.0);
    c.set("Summ2", nonCash >= kCent ? nonCash : 0.0);
    c.set("Summ3", 0.0);
    c.set("Summ4", 0.0);
    for (const char *tax : {"Tax1", "Tax2", "Tax3", "Tax4"})
        c.set(tax, 0);
    c.set("DiscountOnCheck", double(order.Skidka));
    c.set("StringforPrinting", QString());
    const std::optional<QVariant> closed = c.call("CloseCheck");
    if (c.raised || !closed || closed->toInt() != 0)
        return failed(closed);
    return Outcome::Done;
}

bool FiscalRegistrar::xReport()
{
    return cashDeskOperation(CashOperation::XReport, 0);
}

bool FiscalRegistrar::zReport()
{
    return cashDeskOperation(CashOperation::ZReport, 0);
}

bool FiscalRegistrar::cashOut(double amount)
{
    if (amount < kCent)
        return false;
    return cashDeskOperation(CashOperation::CashOut, amount);
}

bool FiscalRegistrar::cashIn(double amount)
{
    if (amount < kCent)
        return false;
    return cashDeskOperation(CashOperation::CashIn, amount);
}

bool FiscalRegistrar::cashDeskOperation(CashOperation operation, double amount)
{
    // A driver that cannot be reached is ignored by the cash-desk operations.
    DriverObject *d = m_drivers.registrar(m_settings.atolKind);
    if (!d)
        return false;
    const Outcome outcome =
        m_settings.atolKind ? atolOperation(*d, operation, amount) : shtrihOperation(*d, operation, amount);
    return outcome == Outcome::Done;
}

FiscalRegistrar::Outcome FiscalRegistrar::atolOperation(DriverObject &d, CashOperation operation,
                                                        double amount)
{
    Calls c{d};
    Outcome outcome = Outcome::Done;
    const auto checked = [&](std::optional<QVariant> result) {
        if (c.raised)
            result.reset();
        return atolCheck(d, result, outcome);
    };
    c.set("DeviceEnabled", true);
    if (!checked(c.get("ResultCode")) || !checked(c.call("GetStatus")))
        return outcome;
    switch (operation) {
    case CashOperation::XReport:
    case CashOperation::ZReport: {
        const bool z = operation == CashOperation::ZReport;
        c.set("Password", z ? m_settings.atolZReportPassword : m_settings.atolXReportPassword);
        c.set("Mode", z ? 3 : 2);
        if (!checked(c.call("SetMode")))
            return outcome;
        c.set("ReportType", z ? 1 : 2);
        if (!checked(c.call("Report")))
            return outcome;
        break;
    }
    case CashOperation::CashOut:
    case CashOperation::CashIn:
        c.set("Password", m_settings.atolRegistrationPassword);
        c.set("Mode", 1);
        if (!checked(c.call("SetMode")))
            return outcome;
        c.set("Summ", amount);
        if (!checked(c.call(operation == CashOperation::CashOut ? "CashOutcome" : "CashIncome")))
            return outcome;
        break;
    }
    c.set("DeviceEnabled", false);
    c.get("ResultCode");
    return c.raised ? Outcome::Unreachable : Outcome::Done;
}

FiscalRegistrar::Outcome FiscalRegistrar::shtrihOperation(DriverObject &d, CashOperation operation,
                                                          double amount)
{
    Calls c{d};
    c.set("Password", m_settings.shtrihOperatorPassword);
    switch (operation) {
    case CashOperation::XReport:
        c.call("PrintReportWithoutCleaning");
        break;
    case CashOperation::ZReport:
        c.call("PrintReportWithCleaning");
        break;
    case CashOperation::CashOut:
    case CashOperation::CashIn:
        c.set("Summ1", amount);
        c.call(operation == CashOperation::CashOut ? "CashOutCome" : "CashInCome");
        break;
    }
    const std::optional<QVariant> code = c.get("ResultCode");
    if (c.raised)
        return Outcome::Unreachable;
    if (code->toInt() != 0) {
        shtrihError(d);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

bool FiscalRegistrar::showProperties()
{
    DriverObject *d = m_drivers.registrar(m_settings.atolKind);
    if (!d || !d->call(QStringLiteral("ShowProperties"))) {
        unreachable();
        return false;
    }
    return true;
}
