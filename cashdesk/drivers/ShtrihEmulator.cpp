// The "Addin.DrvFR" fiscal-registrar emulator: a plug-in that behaves like the
// registrar for the calls the hall makes and writes every receipt and report to its
// journal.
#include "cashdesk/drivers/EmulatedDevice.h"

#include <strings.h>

namespace {

constexpr int kBadPassword = 79;  // wrong operator password
constexpr int kBadAmount = 51;    // a wrong amount or quantity
constexpr int kNoReceipt = 74;    // no receipt is open
constexpr int kPaymentShort = 69; // the payments do not cover the receipt
constexpr int kNoCash = 70;       // not enough cash in the drawer

class ShtrihEmulator : public EmulatedDevice
{
public:
    ShtrihEmulator() : EmulatedDevice(QStringLiteral("Addin.DrvFR"))
    {
        for (const char *name : {"Password", "ResultCode", "UseReceiptRibbon", "UseJournalRibbon", "Tax1",
                                 "Tax2", "Tax3", "Tax4"})
            declare(QLatin1String(name), 0);
        for (const char *name : {"Price", "Quantity", "Summ1", "Summ2", "Summ3", "Summ4", "DiscountOnCheck"})
            declare(QLatin1String(name), 0.0);
        declare(QStringLiteral("StringForPrinting"), QString());
        declare(QStringLiteral("ResultCodeDescription"), QStringLiteral("No error"));
        declare(QStringLiteral("OperatorPassword"), 30); // the device's own operator password
        declareMethods({"PrintString", "PrintWideString", "Sale", "CloseCheck", "CancelCheck",
                        "PrintReportWithoutCleaning", "PrintReportWithCleaning", "CashInCome",
                        "CashOutCome"});
    }

protected:
    void setResult(int code, const QString &description) override
    {
        setValue(QStringLiteral("ResultCode"), code);
        setValue(QStringLiteral("ResultCodeDescription"), description);
    }

    std::optional<int> invoke(const QString &m) override
    {
        static const char *const known[] = {"printstring",
                                            "printwidestring",
                                            "sale",
                                            "closecheck",
                                            "cancelcheck",
                                            "printreportwithoutcleaning",
                                            "printreportwithcleaning",
                                            "cashincome",
                                            "cashoutcome"};
        bool exists = false;
        for (const char *k : known)
            exists = exists || m == QLatin1String(k);
        if (!exists)
            return std::nullopt;
        if (value(QStringLiteral("Password")).toInt() != value(QStringLiteral("OperatorPassword")).toInt())
            return fail(kBadPassword, QStringLiteral("Wrong operator password"));
        if (m == u"printstring" || m == u"printwidestring") {
            const QString text = value(QStringLiteral("StringForPrinting")).toString();
            m_lines.append(m == u"printwidestring" ? text.toUpper() : text);
            return ok();
        }
        if (m == u"sale") {
            const double price = value(QStringLiteral("Price")).toDouble();
            const double quantity = value(QStringLiteral("Quantity")).toDouble();
            if (price < 0 || quantity <= 0)
                return fail(kBadAmount, QStringLiteral("Wrong price or quantity"));
            m_open = true; // the first sale opens the receipt
            m_total += price * quantity;
            m_lines.append(QStringLiteral("%1").arg(value(QStringLiteral("StringForPrinting")).toString()));
            m_lines.append(QStringLiteral("    %1 x %2 = %3")
                               .arg(money(price), QString::number(quantity), money(price * quantity)));
            return ok();
        }
        if (m == u"cancelcheck") {
            QStringList lines = m_lines;
            lines << QStringLiteral("receipt cancelled, nothing registered");
            m_lines.clear();
            m_open = false;
            m_total = 0;
            writeBlock(QStringLiteral("RECEIPT CANCELLED"), lines);
            return ok();
        }
        if (m == u"closecheck")
            return closeCheck();
        if (m == u"printreportwithoutcleaning" || m == u"printreportwithcleaning")
            return report(m == u"printreportwithcleaning");
        return cashOperation(m == u"cashincome");
    }

private:
    int closeCheck()
    {
        if (!m_open)
            return fail(kNoReceipt, QStringLiteral("No receipt open"));
        const double cash = value(QStringLiteral("Summ1")).toDouble();
        const double nonCash = value(QStringLiteral("Summ2")).toDouble() +
                               value(QStringLiteral("Summ3")).toDouble() +
                               value(QStringLiteral("Summ4")).toDouble();
        if (cash + nonCash + 0.005 < m_total || nonCash > m_total + 0.005)
            return fail(kPaymentShort, QStringLiteral("Payments do not match the receipt"));
        const double change = cash + nonCash - m_total;
        setCounter(QStringLiteral("receipts"), counter(QStringLiteral("receipts")) + 1);
        setCounter(QStringLiteral("sales"), counter(QStringLiteral("sales")) + m_total);
        setCounter(QStringLiteral("cash"), counter(QStringLiteral("cash")) + cash - change);
        QStringList lines = m_lines;
        lines << QStringLiteral("TOTAL %1").arg(money(m_total)) << QStringLiteral("cash %1").arg(money(cash))
              << QStringLiteral("non-cash %1").arg(money(nonCash))
              << QStringLiteral("change %1").arg(money(change))
              << QStringLiteral("discount on receipt %1")
                     .arg(value(QStringLiteral("DiscountOnCheck")).toDouble())
              << dayLine();
        m_lines.clear();
        m_open = false;
        m_total = 0;
        writeBlock(QStringLiteral("SALE RECEIPT %1").arg(counter(QStringLiteral("receipts"))), lines);
        return ok();
    }

    int report(bool withCleaning)
    {
        const QStringList lines{dayLine()};
        if (withCleaning) {
            writeBlock(QStringLiteral("Z REPORT (day %1 closed)").arg(day()), lines);
            setCounter(QStringLiteral("day"), counter(QStringLiteral("day")) + 1);
            setCounter(QStringLiteral("receipts"), 0);
            setCounter(QStringLiteral("sales"), 0);
        } else {
            writeBlock(QStringLiteral("X REPORT"), lines);
        }
        return ok();
    }

    int cashOperation(bool income)
    {
        return cashInOrOut(value(QStringLiteral("Summ1")).toDouble(), income, kBadAmount, kNoCash);
    }

    bool m_open = false;
    double m_total = 0;
    QStringList m_lines;
};

} // namespace

extern "C" __attribute__((visibility("default"))) DriverObject *
kiosk_driver_create(const char *programmaticId)
{
    if (!programmaticId || strcasecmp(programmaticId, "Addin.DrvFR") != 0)
        return nullptr;
    return new ShtrihEmulator;
}
