#pragma once

#include "core/Order.h"

/// What happens after a payment: the fiscal receipt, the paper receipt and the game
/// e-mail. The main window passes an object that calls the drivers and the mailer;
/// their failures are theirs to report and never undo the order.
class OrderHooks
{
public:
    virtual ~OrderHooks() = default;
    // Registers the order on the fiscal registrar (ATOL or Shtrih-M by its setting).
    virtual void registerFiscalReceipt(const Order &order) = 0;
    // Prints the paper receipt, `copies` times (more than 0).
    virtual void printReceipt(const Order &order, int copies) = 0;
    // Builds the game e-mail text and, when it is not empty, sends it with subject
    // message 1287 to the order's Email.
    virtual void sendGameMail(const Order &order) = 0;
    // The order history could not be written (disk full, folder read-only): called
    // once per run of failures; the orders stay in memory and the next save retries.
    virtual void historyNotSaved(const QString &path) = 0;
    // A payment changed a card holder's counters (advance, sums): whoever keeps the
    // registry stores it now, so that a crash cannot give a spent advance back. Nothing
    // to do where no registry is kept.
    virtual void cardHolderChanged() {}
};
