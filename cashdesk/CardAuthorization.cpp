#include "cashdesk/CardAuthorization.h"

#include "cashdesk/PaymentTerminal.h"
#include "core/EventLog.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Prompter.h"

namespace {

// The terminal's refusal text has no line in the message table.
const char kNoPayment[] = "Оплата нет";

} // namespace

bool CardAuthorization::authorize(double sum, bool withReceipt) const
{
    terminal.setOperationType(withReceipt ? 0 : 1);
    const int prepared = terminal.PrepareOnLineAuthorization();
    const std::optional<QString> description = terminal.ResultDescription();
    const std::optional<QString> prompt = terminal.ResultPrompt();
    const QString answer =
        description.value_or(QString()) + QStringLiteral(" - ") + prompt.value_or(QString());
    log.logEvent(ActionCode::TerminalAnswer, LogObject::Terminal, 0, answer);
    if (prepared >= -9999 && prepared < 0 && prepared != -5) {
        prompter.ShowWarning(Msg(msg::TerminalEvent) + QStringLiteral(": ") + answer);
        return false;
    }
    terminal.setCurrency(currency);
    terminal.setSum(sum);
    const int authorised = terminal.OnLineAuthorization();
    if (authorised < 0) {
        // Codes -10999 .. -10000 come without the refusal box, but they are no approval either.
        if (authorised < -10999 || authorised > -10000)
            prompter.ShowWarning(QString::fromUtf8(kNoPayment));
        return false;
    }
    return true;
}

paymentsplit::Split paymentsplit::afterTyping(double due, double typed)
{
    const double d = due - typed;
    return Split{d > 0 ? d : 0, d < 0 ? -d : 0};
}
