// The "AddIn.PayCARD" card-terminal emulator: approves every authorisation (unless
// told to fail) and writes each one to its journal.
#include "cashdesk/drivers/EmulatedDevice.h"

#include <strings.h>

namespace {

class PayCardEmulator : public EmulatedDevice
{
public:
    PayCardEmulator() : EmulatedDevice(QStringLiteral("AddIn.PayCARD"))
    {
        declare(QStringLiteral("OperationType"), 0);
        declare(QStringLiteral("ResultCode"), 0);
        declare(QStringLiteral("Currency"), QString());
        declare(QStringLiteral("Sum"), 0.0);
        declare(QStringLiteral("ResultDescription"), QString());
        declare(QStringLiteral("ResultPrompt"), QString());
        declareMethods({"PrepareOnLineAuthorization", "OnLineAuthorization"});
    }

protected:
    void setResult(int code, const QString &description) override
    {
        setValue(QStringLiteral("ResultCode"), code);
        setValue(QStringLiteral("ResultDescription"), description);
        setValue(QStringLiteral("ResultPrompt"),
                 code == 0 ? QStringLiteral("OK") : QStringLiteral("REFUSED"));
    }

    std::optional<int> invoke(const QString &m) override
    {
        if (m == u"prepareonlineauthorization") {
            setResult(0, QStringLiteral("Terminal ready"));
            return 0;
        }
        if (m == u"onlineauthorization") {
            const double sum = value(QStringLiteral("Sum")).toDouble();
            if (sum <= 0) {
                setResult(-1, QStringLiteral("Wrong sum"));
                return -1;
            }
            setResult(0, QStringLiteral("Approved"));
            setCounter(QStringLiteral("approvals"), counter(QStringLiteral("approvals")) + 1);
            setCounter(QStringLiteral("total"), counter(QStringLiteral("total")) + sum);
            writeBlock(QStringLiteral("AUTHORISATION approved"),
                       {QStringLiteral("sum %1 currency %2 operation %3")
                            .arg(QString::number(sum, 'f', 2), value(QStringLiteral("Currency")).toString())
                            .arg(value(QStringLiteral("OperationType")).toInt()),
                        QStringLiteral("approvals %1, total %2")
                            .arg(counter(QStringLiteral("approvals")))
                            .arg(QString::number(counter(QStringLiteral("total")), 'f', 2))});
            return 0;
        }
        return std::nullopt;
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) DriverObject *
kiosk_driver_create(const char *programmaticId)
{
    if (!programmaticId || strcasecmp(programmaticId, "AddIn.PayCARD") != 0)
        return nullptr;
    return new PayCardEmulator;
}
