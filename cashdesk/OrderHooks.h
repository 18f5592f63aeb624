#pragma once

#include "cashdesk/AListOplIIgri.h"

/// What happens after a payment: the fiscal receipt, the paper receipt and the game
/// e-mail. The main window passes an object that calls the drivers and the mailer;
/// their failures are theirs to report and never undo the order.
class OrderHooks
{
public:
    virtual ~OrderHooks() = default;
    // Registers the order on the fiscal registrar (ATOL or Shtrih-M by its setting).
    virtual void registerFiscalReceipt(const AListOplIIgri &order) = 0;
    // Prints the paper receipt, `copies` times (more than 0).
    virtual void printReceipt(const AListOplIIgri &order, int copies) = 0;
    // Builds the game e-mail text and, when it is not empty, sends it with subject
    // message 1287 to the order's Email.
    virtual void sendGameMail(const AListOplIIgri &order) = 0;
};
