#pragma once

#include "cashdesk/OrderHooks.h"
#include "cashdesk/OrderQuestions.h"
#include "support/QtPrinters.h"

#include <QList>
#include <QStringList>
#include <optional>

/// Answers the order flow's questions from a script and records what was asked.
class ScriptedQuestions : public OrderQuestions
{
public:
    QList<CardEntry> cards;                 // answers of the card dialog, in order
    QList<std::optional<Payment>> payments; // answers of the payment dialog, in order
    QList<std::optional<PriceChoice>> prices;
    QList<double> cardAsked;    // amounts shown by each card dialog
    QList<double> paymentAsked; // amounts due shown by each payment dialog
    int priceAsked = 0;

    CardEntry askCard(double amountDue) override
    {
        cardAsked.append(amountDue);
        return cards.isEmpty() ? CardEntry{} : cards.takeFirst();
    }
    std::optional<Payment> askPayment(double amountDue) override
    {
        paymentAsked.append(amountDue);
        return payments.isEmpty() ? std::nullopt : payments.takeFirst();
    }
    std::optional<PriceChoice> askPrice(const Game &) override
    {
        ++priceAsked;
        return prices.isEmpty() ? std::nullopt : prices.takeFirst();
    }
};

/// Records the after-payment calls in order.
class RecordingHooks : public OrderHooks
{
public:
    QStringList calls; // "fiscal 7", "print 7 x2", "mail 7"

    void registerFiscalReceipt(const Order &order) override
    {
        calls.append(QStringLiteral("fiscal %1").arg(order.NChet));
    }
    void printReceipt(const Order &order, int copies) override
    {
        calls.append(QStringLiteral("print %1 x%2").arg(order.NChet).arg(copies));
    }
    void sendGameMail(const Order &order) override
    {
        calls.append(QStringLiteral("mail %1").arg(order.NChet));
    }
    void historyNotSaved(const QString &) override { calls.append(QStringLiteral("history not saved")); }
};
