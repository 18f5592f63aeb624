#include "cashdesk/DriverPaymentTerminal.h"

#include "cashdesk/DriverObject.h"

namespace {
constexpr int kNotAnswered = -1; // a refusal the dialog reports with the terminal's answer
}

int DriverPaymentTerminal::callForCode(const char *method)
{
    const std::optional<QVariant> result = m_driver.call(QLatin1String(method));
    return result ? result->toInt() : kNotAnswered;
}

void DriverPaymentTerminal::setOperationType(int type)
{
    m_driver.setProperty(QStringLiteral("OperationType"), type);
}

int DriverPaymentTerminal::PrepareOnLineAuthorization()
{
    return callForCode("PrepareOnLineAuthorization");
}

std::optional<QString> DriverPaymentTerminal::ResultDescription()
{
    const std::optional<QVariant> v = m_driver.property(QStringLiteral("ResultDescription"));
    return v ? std::optional<QString>(v->toString()) : std::nullopt;
}

std::optional<QString> DriverPaymentTerminal::ResultPrompt()
{
    const std::optional<QVariant> v = m_driver.property(QStringLiteral("ResultPrompt"));
    return v ? std::optional<QString>(v->toString()) : std::nullopt;
}

void DriverPaymentTerminal::setCurrency(const QString &code)
{
    m_driver.setProperty(QStringLiteral("Currency"), code);
}

void DriverPaymentTerminal::setSum(double sum)
{
    m_driver.setProperty(QStringLiteral("Sum"), sum);
}

int DriverPaymentTerminal::OnLineAuthorization()
{
    return callForCode("OnLineAuthorization");
}
