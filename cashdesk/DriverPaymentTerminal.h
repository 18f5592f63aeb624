#pragma once

#include "cashdesk/PaymentTerminal.h"

class DriverObject;

/// The payment terminal over the "AddIn.PayCARD" driver object. A call the driver does
/// not answer counts as a refused preparation (result -1) or authorisation.
class DriverPaymentTerminal : public PaymentTerminal
{
public:
    explicit DriverPaymentTerminal(DriverObject &driver) : m_driver(driver) {}

    void setOperationType(int type) override;
    int PrepareOnLineAuthorization() override;
    std::optional<QString> ResultDescription() override;
    std::optional<QString> ResultPrompt() override;
    void setCurrency(const QString &code) override;
    void setSum(double sum) override;
    int OnLineAuthorization() override;

private:
    int callForCode(const char *method);
    DriverObject &m_driver;
};
