#include "cashdesk/ui/DialogOrderQuestions.h"

#include "cashdesk/ui/PriceChoiceDialog.h"

DialogOrderQuestions::DialogOrderQuestions(QWidget *parent, Prompter &prompter, EventLog &log)
    : m_parent(parent), m_prompter(prompter), m_log(log)
{
}

OrderQuestions::CardEntry DialogOrderQuestions::askCard(double amountDue)
{
    return m_cardDialog ? m_cardDialog(amountDue) : CardEntry{};
}

std::optional<OrderQuestions::Payment> DialogOrderQuestions::askPayment(double amountDue)
{
    PaymentDialog dialog(amountDue, *m_money, m_prompter, m_log, m_paymentOptions, m_parent);
    dialog.exec();
    if (!dialog.confirmed())
        return std::nullopt;
    return Payment{dialog.cashHandedOver(), dialog.change(), dialog.nonCash()};
}

std::optional<OrderQuestions::PriceChoice> DialogOrderQuestions::askPrice(const Game &game)
{
    PriceChoiceDialog dialog(game, *m_money, m_priceSuffix, m_parent);
    dialog.exec();
    if (!dialog.chosen())
        return std::nullopt;
    return PriceChoice{dialog.price(), dialog.kind()};
}
