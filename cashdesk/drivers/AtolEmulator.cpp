// The "AddIn.FprnM45" fiscal-registrar emulator: a plug-in that behaves like the
// registrar for the calls the hall makes and writes every receipt and report to its
// journal.
#include "cashdesk/drivers/EmulatedDevice.h"

#include <QList>
#include <strings.h>

namespace {

constexpr int kNotEnabled = -1;      // the device was not enabled
constexpr int kBadPassword = -3809;  // wrong password for the mode
constexpr int kBadMode = -3801;      // the operation needs another mode
constexpr int kNoReceipt = -3804;    // no receipt is open
constexpr int kReceiptOpen = -3805;  // a receipt is already open
constexpr int kBadAmount = -3807;    // an amount or quantity out of range
constexpr int kPaymentShort = -3835; // the payments do not cover the receipt
constexpr int kNoCash = -3836;       // not enough cash in the drawer

class AtolEmulator : public EmulatedDevice
{
public:
    AtolEmulator() : EmulatedDevice(QStringLiteral("AddIn.FprnM45"))
    {
        for (const char *name : {"DeviceEnabled", "FontBold", "FontUnderline"})
            declare(QLatin1String(name), false);
        for (const char *name :
             {"ResultCode", "Mode", "Alignment", "TextWrap", "Department", "TypeClose", "ReportType"})
            declare(QLatin1String(name), 0);
        for (const char *name : {"Price", "Quantity", "Summ"})
            declare(QLatin1String(name), 0.0);
        declare(QStringLiteral("ResultDescription"), QStringLiteral("No error"));
        declare(QStringLiteral("Password"), QString());
        declare(QStringLiteral("Caption"), QString());
        // the device's own passwords for the registration, X-report and Z-report modes
        declare(QStringLiteral("RegistrationPassword"), QStringLiteral("1"));
        declare(QStringLiteral("XReportPassword"), QStringLiteral("29"));
        declare(QStringLiteral("ZReportPassword"), QStringLiteral("30"));
        declareMethods({"GetStatus", "SetMode", "OpenCheck", "AddField", "PrintField", "PrintString",
                        "Registration", "Payment", "CloseCheck", "CancelCheck", "Report", "CashIncome",
                        "CashOutcome"});
    }

    bool setProperty(const QString &name, const QVariant &v) override
    {
        if (!EmulatedDevice::setProperty(name, v))
            return false;
        if (name.compare(QLatin1String("DeviceEnabled"), Qt::CaseInsensitive) == 0) {
            setResult(0, QStringLiteral("No error"));
            if (!v.toBool())
                m_mode = 0;
        }
        return true;
    }

protected:
    void setResult(int code, const QString &description) override
    {
        setValue(QStringLiteral("ResultCode"), code);
        setValue(QStringLiteral("ResultDescription"), description);
    }

    std::optional<int> invoke(const QString &m) override
    {
        static const char *const known[] = {
            "getstatus", "setmode",    "openCheck",   "addfield", "printfield", "printstring", "registration",
            "payment",   "closecheck", "cancelcheck", "report",   "cashincome", "cashoutcome"};
        bool exists = false;
        for (const char *k : known)
            exists = exists || m.compare(QLatin1String(k), Qt::CaseInsensitive) == 0;
        if (!exists)
            return std::nullopt;
        if (!value(QStringLiteral("DeviceEnabled")).toBool())
            return fail(kNotEnabled, QStringLiteral("Device not enabled"));
        if (m == u"getstatus")
            return ok();
        if (m == u"setmode")
            return setMode();
        if (m == u"addfield") {
            m_field = value(QStringLiteral("Caption")).toString();
            m_fieldBold = value(QStringLiteral("FontBold")).toBool();
            m_fieldAlign = value(QStringLiteral("Alignment")).toInt();
            return ok();
        }
        if (m == u"printfield") {
            QString text = m_field;
            if (m_fieldAlign == 1)
                text = text.trimmed().isEmpty() ? text : QStringLiteral("        ") + text;
            if (m_fieldBold)
                text = QStringLiteral("**") + text + QStringLiteral("**");
            m_lines.append(text);
            return ok();
        }
        if (m == u"printstring") {
            m_lines.append(value(QStringLiteral("Caption")).toString());
            return ok();
        }
        if (m == u"opencheck") {
            if (m_mode != 1)
                return fail(kBadMode, QStringLiteral("Wrong mode"));
            if (m_open)
                return fail(kReceiptOpen, QStringLiteral("Receipt already open"));
            m_open = true;
            m_total = m_cash = m_nonCash = 0;
            return ok();
        }
        if (m == u"registration") {
            if (!m_open)
                return fail(kNoReceipt, QStringLiteral("No receipt open"));
            const double price = value(QStringLiteral("Price")).toDouble();
            const double quantity = value(QStringLiteral("Quantity")).toDouble();
            if (price < 0 || quantity <= 0)
                return fail(kBadAmount, QStringLiteral("Wrong price or quantity"));
            m_total += price * quantity;
            m_lines.append(QStringLiteral("    %1 x %2 = %3  (department %4)")
                               .arg(money(price), QString::number(quantity), money(price * quantity))
                               .arg(value(QStringLiteral("Department")).toInt()));
            return ok();
        }
        if (m == u"payment") {
            if (!m_open)
                return fail(kNoReceipt, QStringLiteral("No receipt open"));
            const double sum = value(QStringLiteral("Summ")).toDouble();
            if (sum <= 0)
                return fail(kBadAmount, QStringLiteral("Wrong payment"));
            (value(QStringLiteral("TypeClose")).toInt() == 0 ? m_cash : m_nonCash) += sum;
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
        if (m == u"report")
            return report();
        return cashOperation(m == u"cashincome");
    }

private:
    int setMode()
    {
        const int mode = value(QStringLiteral("Mode")).toInt();
        const char *passwordName = mode == 1   ? "RegistrationPassword"
                                   : mode == 2 ? "XReportPassword"
                                   : mode == 3 ? "ZReportPassword"
                                               : nullptr;
        if (!passwordName)
            return fail(kBadMode, QStringLiteral("Unknown mode"));
        if (value(QStringLiteral("Password")).toString() != value(QLatin1String(passwordName)).toString())
            return fail(kBadPassword, QStringLiteral("Wrong password"));
        m_mode = mode;
        return ok();
    }

    int closeCheck()
    {
        if (!m_open)
            return fail(kNoReceipt, QStringLiteral("No receipt open"));
        const double paid = m_cash + m_nonCash;
        if (paid + 0.005 < m_total || m_nonCash > m_total + 0.005)
            return fail(kPaymentShort, QStringLiteral("Payments do not match the receipt"));
        const double change = paid - m_total;
        m_open = false;
        setCounter(QStringLiteral("receipts"), counter(QStringLiteral("receipts")) + 1);
        setCounter(QStringLiteral("sales"), counter(QStringLiteral("sales")) + m_total);
        setCounter(QStringLiteral("cash"), counter(QStringLiteral("cash")) + m_cash - change);
        QStringList lines = m_lines;
        lines << QStringLiteral("TOTAL %1").arg(money(m_total))
              << QStringLiteral("cash %1").arg(money(m_cash))
              << QStringLiteral("non-cash %1").arg(money(m_nonCash))
              << QStringLiteral("change %1").arg(money(change));
        lines << dayLine();
        m_lines.clear();
        writeBlock(QStringLiteral("SALE RECEIPT %1").arg(counter(QStringLiteral("receipts"))), lines);
        return ok();
    }

    int report()
    {
        const int type = value(QStringLiteral("ReportType")).toInt();
        if (!((type == 1 && m_mode == 3) || (type == 2 && m_mode == 2)))
            return fail(kBadMode, QStringLiteral("Wrong mode for the report"));
        QStringList lines{dayLine()};
        if (type == 1) {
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
        if (m_mode != 1)
            return fail(kBadMode, QStringLiteral("Wrong mode"));
        return cashInOrOut(value(QStringLiteral("Summ")).toDouble(), income, kBadAmount, kNoCash);
    }

    int m_mode = 0;
    bool m_open = false;
    double m_total = 0;
    double m_cash = 0;
    double m_nonCash = 0;
    QString m_field;
    bool m_fieldBold = false;
    int m_fieldAlign = 0;
    QStringList m_lines;
};

} // namespace

extern "C" __attribute__((visibility("default"))) DriverObject *
kiosk_driver_create(const char *programmaticId)
{
    if (!programmaticId || strcasecmp(programmaticId, "AddIn.FprnM45") != 0)
        return nullptr;
    return new AtolEmulator;
}
