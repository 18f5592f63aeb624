#pragma once

#include "cashdesk/OrderHooks.h"

#include <functional>

class Database;
class EventLogWriter;
class Prompter;

/// The services the main window is built with beside its own state. Any may be
/// missing (tests build the window without a database).
struct KioskServices
{
    Database *database = nullptr;     // the shared server database, local mode when closed
    EventLogWriter *logWriter = nullptr; // the event-log writer (start-up pruning)
};

/// What happens to an order after its payment: fiscal registration, the paper
/// receipt and the game e-mail. Devices that are not available were reported when
/// the window was first shown and their option is off.
class KioskOrderHooks : public OrderHooks
{
public:
    explicit KioskOrderHooks(Prompter &prompter) : m_prompter(prompter) {}
    void registerFiscalReceipt(const AListOplIIgri &order) override;
    void printReceipt(const AListOplIIgri &order, int copies) override;
    void sendGameMail(const AListOplIIgri &order) override;

    // The paper receipt: the report engine's receipt of the order.
    void setReceiptPrinter(std::function<void(const AListOplIIgri &)> print) { m_print = std::move(print); }

private:
    Prompter &m_prompter;
    std::function<void(const AListOplIIgri &)> m_print;
};
