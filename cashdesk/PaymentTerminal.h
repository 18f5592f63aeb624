#pragma once

#include <QString>
#include <optional>

/// The card-terminal driver as the payment dialog uses it: late-bound properties
/// and methods of the "AddIn.PayCARD" driver object. The driver plug-ins implement it.
class PaymentTerminal
{
public:
    virtual ~PaymentTerminal() = default;
    virtual void setOperationType(int type) = 0;            // OperationType: 0 sale with a receipt, 1 without
    virtual int PrepareOnLineAuthorization() = 0;           // result code
    virtual std::optional<QString> ResultDescription() = 0; // nothing when the driver fails to answer
    virtual std::optional<QString> ResultPrompt() = 0;
    virtual void setCurrency(const QString &code) = 0; // Currency, e.g. "643"
    virtual void setSum(double sum) = 0;               // Sum
    virtual int OnLineAuthorization() = 0;             // result code
};
