#pragma once

#include "cashdesk/OrderQuestions.h"
#include "cashdesk/ui/TAForm14.h"

class EventLog;
class Money;
class Prompter;
class QWidget;

/// The order flow's questions answered with the kiosk's dialogs. The card dialog
/// TAForm12 does not exist yet: until it does, the card step reports "no card".
class DialogOrderQuestions : public OrderQuestions
{
public:
    DialogOrderQuestions(QWidget *parent, const Money &money, Prompter &prompter, EventLog &log);

    void setPaymentOptions(const TAForm14::Options &options) { m_paymentOptions = options; }
    void setPriceSuffix(const QString &suffix) { m_priceSuffix = suffix; }

    CardEntry askCard(double amountDue) override;
    std::optional<Payment> askPayment(double amountDue) override;
    std::optional<PriceChoice> askPrice(const AListIgri &game) override;

private:
    QWidget *m_parent;
    const Money &m_money;
    Prompter &m_prompter;
    EventLog &m_log;
    TAForm14::Options m_paymentOptions;
    QString m_priceSuffix;
};
