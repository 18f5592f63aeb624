#pragma once

#include "cashdesk/OrderQuestions.h"
#include "cashdesk/ui/PaymentDialog.h"

#include <functional>

class EventLog;
class Money;
class Prompter;
class QWidget;

/// The order flow's questions answered with the kiosk's dialogs. The card step opens
/// the card dialog TAForm12 through the opener the main window sets (it knows the
/// registry, the database and the card reader); without one it reports "no card".
class DialogOrderQuestions : public OrderQuestions
{
public:
    DialogOrderQuestions(QWidget *parent, Prompter &prompter, EventLog &log);
    // The hall's money rounding; set before the first question.
    void setMoney(const Money &money) { m_money = &money; }

    void setPaymentOptions(const PaymentDialog::Options &options) { m_paymentOptions = options; }
    void setPriceSuffix(const QString &suffix) { m_priceSuffix = suffix; }
    // Opens the card dialog in its payment mode for the amount due.
    void setCardDialog(std::function<CardEntry(double amountDue)> open) { m_cardDialog = std::move(open); }

    CardEntry askCard(double amountDue) override;
    std::optional<Payment> askPayment(double amountDue) override;
    std::optional<PriceChoice> askPrice(const Game &game) override;

private:
    QWidget *m_parent;
    const Money *m_money = nullptr;
    Prompter &m_prompter;
    EventLog &m_log;
    PaymentDialog::Options m_paymentOptions;
    QString m_priceSuffix;
    std::function<CardEntry(double)> m_cardDialog;
};
