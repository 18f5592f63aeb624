#pragma once

#include <QString>
#include <functional>

struct Order;

/// What the game e-mail to the visitor reads from the hall.
struct GameMailContext
{
    QString establishment;                           // Edit_Name_Zavd
    QString lastLine;                                // Edit_PoslNadp, whether or not receipts print it
    QString unit;                                    // PriceSuffix: " " + the currency unit, or empty
    bool paymentChoice = false;                      // CheckBox_IspSposOpl
    std::function<QString(double)> amountText;       // SummText
    std::function<QString(int invoice)> invoiceText; // TextScheta
};

// The HTML text of the played game for the visitor (every line ends with " <br>");
// empty when the order's e-mail has fewer than 6 characters.
QString gameMailText(const Order &order, const GameMailContext &context);
