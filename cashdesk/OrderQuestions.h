#pragma once

#include "core/Game.h"

#include <QString>
#include <cstdint>
#include <optional>

/// What the order flow asks the person midway. The main window answers with the
/// card dialog, the payment dialog and the price choice; tests answer from a script.
class OrderQuestions
{
public:
    struct CardEntry
    {                          // result of the card dialog in its payment context
        bool accepted = false; // confirmed (or closed itself by its timer)
        QString code;          // entered card code; empty when cancelled
    };
    struct Payment
    {                              // result of the confirmed payment dialog
        double cashHandedOver = 0; // cash the visitor handed over, change included
        double change = 0;         // change given back
        double nonCash = 0;        // part paid by card
    };
    struct PriceChoice
    {                     // result of the price choice PriceChoiceDialog
        double price = 0; // the chosen play price
        int8_t kind = 0;  // 0 by time (CenaVrem), 1 by game (CenaIgri)
    };

    virtual ~OrderQuestions() = default;
    // The card dialog (mode 2), showing the amount due.
    virtual CardEntry askCard(double amountDue) = 0;
    // The payment dialog PaymentDialog; nothing when it was closed without paying.
    virtual std::optional<Payment> askPayment(double amountDue) = 0;
    // The price choice PriceChoiceDialog (choosePriceForCurrentGame); nothing when closed without a choice.
    virtual std::optional<PriceChoice> askPrice(const Game &game) = 0;
};
