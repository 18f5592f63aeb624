#pragma once

#include <QString>

class EventLog;
class PaymentTerminal;
class Prompter;

/// The card part of a payment (AutorizacPC): the terminal prepares the operation, its
/// answer is logged, then the amount is authorised. A refusal is shown to the person
/// (the terminal's own answer, or the refusal text) and nothing is paid.
struct CardAuthorization
{
    PaymentTerminal &terminal;
    EventLog &log;
    Prompter &prompter;
    QString currency; // ISO 4217 number, e.g. "643"

    // sum: the card part; withReceipt: a sale with its receipt (operation type 0).
    bool authorize(double sum, bool withReceipt) const;
};

/// How the two amount fields of the payment dialog follow each other.
namespace paymentsplit {

struct Split
{
    double otherField = 0; // what is still due, for the field not typed in; 0: empty
    double change = 0;     // what was handed over beyond the amount due; 0: empty
};

// One field typed: the other field takes what is still due, the change what is over.
Split afterTyping(double due, double typed);

} // namespace paymentsplit
