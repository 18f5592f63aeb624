#include "cashdesk/ui/WidgetCashDeskQuestions.h"

#include "cashdesk/ui/AmountKeypad.h"
#include "cashdesk/ui/CloseDayDialog.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/TextClean.h"

#include <QInputDialog>
#include <QMessageBox>

WidgetCashDeskQuestions::WidgetCashDeskQuestions(QWidget *parent, Prompter &prompter, const Money &money)
    : m_parent(parent), m_prompter(prompter), m_money(money)
{
}

bool WidgetCashDeskQuestions::checkCloseOfDayPassword()
{
    // Also clearing the cash desk and the history: refused while nothing checks.
    return m_closeOfDayAllowed && m_closeOfDayAllowed();
}

std::optional<double> WidgetCashDeskQuestions::askAmount(bool withdrawal)
{
    if (m_options.touch) {
        double value = 0;
        if (!AmountKeypad::ask(withdrawal ? AmountKeypad::Use::Withdrawal : AmountKeypad::Use::Deposit, value,
                               m_money, m_prompter, m_options.keypadOpacity, m_parent))
            return std::nullopt;
        return value;
    }
    bool ok = false;
    const QString typed = QInputDialog::getText(m_parent, Msg(withdrawal ? msg::Withdrawal : msg::Deposit),
                                                Msg(msg::AmountPrompt) + QStringLiteral(": "),
                                                QLineEdit::Normal, QStringLiteral("0"), &ok);
    if (!ok)
        return std::nullopt;
    return m_money.parseAmount(typed);
}

QString WidgetCashDeskQuestions::askComment(bool withdrawal)
{
    bool ok = false;
    const QString typed =
        QInputDialog::getText(m_parent, Msg(withdrawal ? msg::Withdrawal : msg::Deposit),
                              Msg(msg::NotePrompt) + QStringLiteral(": "), QLineEdit::Normal, QString(), &ok);
    return ok ? typed : QString();
}

std::optional<CashDeskQuestions::CloseDay>
WidgetCashDeskQuestions::askCloseDay(int32_t proposedDate,
                                     const std::function<int(int32_t date)> &dateProblem)
{
    return CloseDayDialog::ask(proposedDate, dateProblem, m_prompter, m_parent);
}

void WidgetCashDeskQuestions::showInformation(const QString &title, const QString &text)
{
    QMessageBox::information(m_parent, title, text);
}
