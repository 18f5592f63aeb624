#pragma once

#include "cashdesk/OrderHooks.h"

#include <functional>

/// What the hall does after a payment: fiscal registration, the paper receipt and the
/// game e-mail. A registrar whose driver could not be created at the first showing was
/// reported then and fiscal registration is off for the run.
class HallOrderHooks : public OrderHooks
{
public:
    void registerFiscalReceipt(const Order &order) override;
    void printReceipt(const Order &order, int copies) override;
    void sendGameMail(const Order &order) override;
    void historyNotSaved(const QString &path) override;
    void cardHolderChanged() override;

    // The fiscal receipt: the registrar's sale receipt of the order.
    void setFiscalRegistration(std::function<void(const Order &)> registration)
    {
        m_fiscal = std::move(registration);
    }
    // The paper receipt: the report engine's receipt of the order.
    void setReceiptPrinter(std::function<void(const Order &)> print) { m_print = std::move(print); }
    // The game e-mail to the visitor.
    void setGameMail(std::function<void(const Order &)> send) { m_gameMail = std::move(send); }
    // Tells the person the history was not saved.
    void setHistoryFailureNotice(std::function<void(const QString &)> notice)
    {
        m_notice = std::move(notice);
    }

    // Stores the card registry after a payment changed a holder.
    void setCardRegistrySaver(std::function<void()> save) { m_saveCards = std::move(save); }

private:
    std::function<void()> m_saveCards;
    std::function<void(const Order &)> m_fiscal;
    std::function<void(const Order &)> m_print;
    std::function<void(const QString &)> m_notice;
    std::function<void(const Order &)> m_gameMail;
};
