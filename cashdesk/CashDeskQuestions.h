#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

/// What the cash-desk operations ask the person midway. The main window answers with
/// its dialogs (the keypad or an input box, the close-of-day dialog); tests answer
/// from a script.
class CashDeskQuestions
{
public:
    virtual ~CashDeskQuestions() = default;

    // The close-of-day password, when that password is on; true when it was right.
    virtual bool checkCloseOfDayPassword() = 0;
    // The amount of a withdrawal or deposit: the keypad with the touch-screen option,
    // otherwise an input box read as typed money; nothing when cancelled. A text that
    // is no number gives a negative amount.
    virtual std::optional<double> askAmount(bool withdrawal) = 0;
    // The comment of a withdrawal or deposit; empty when cancelled.
    virtual QString askComment(bool withdrawal) = 0;

    struct CloseDay
    {
        QString closer;      // who closes the day, trimmed
        int32_t logicalDate; // the cash date confirmed
    };
    // The close-of-day dialog (TAForm13), opened on `proposedDate`. `dateProblem` gives
    // the message line of a date conflict (0: none); the dialog stays open on one, as
    // it does on an empty name. Nothing when cancelled.
    virtual std::optional<CloseDay> askCloseDay(int32_t proposedDate,
                                                const std::function<int(int32_t date)> &dateProblem) = 0;
    // An information box with a title.
    virtual void showInformation(const QString &title, const QString &text) = 0;
};
