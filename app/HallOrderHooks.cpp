#include "app/HallOrderHooks.h"

void HallOrderHooks::registerFiscalReceipt(const Order &)
{
    // No fiscal-registrar driver is installed yet: the option is switched off with
    // message 1060 at the first showing, so this is not reached.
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

void HallOrderHooks::sendGameMail(const Order &)
{
    // E-mail notices are not built yet: the option has no effect.
}
