#include "app/HallOrderHooks.h"

void HallOrderHooks::registerFiscalReceipt(const Order &order)
{
    // The registrar reports its own failures; the order stands whatever it answers.
    if (m_fiscal)
        m_fiscal(order);
}

void HallOrderHooks::printReceipt(const Order &order, int)
{
    // The copies and the printer come from the receipt's own settings.
    if (m_print)
        m_print(order);
}

void HallOrderHooks::historyNotSaved(const QString &path)
{
    if (m_notice)
        m_notice(path);
}

void HallOrderHooks::sendGameMail(const Order &order)
{
    // Sent in the background; a failure is shown and never touches the order.
    if (m_gameMail)
        m_gameMail(order);
}

void HallOrderHooks::cardHolderChanged()
{
    if (m_saveCards)
        m_saveCards();
}
