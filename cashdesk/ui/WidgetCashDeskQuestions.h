#pragma once

#include "cashdesk/CashDeskQuestions.h"

#include <functional>

class Money;
class Prompter;
class QWidget;

/// The cash desk's questions as the window asks them: the password box, the keypad or
/// an input box for amounts, an input box for the comment, the close-of-day dialog and
/// an information box.
class WidgetCashDeskQuestions : public CashDeskQuestions
{
public:
    struct Options
    {
        bool touch = false;      // CheckBox_IspSensor: amounts on the keypad
        int keypadOpacity = 100; // SpinEdit_ProzKl
    };
    // True when the close-of-day password lets the operation go on.
    using PasswordCheck = std::function<bool()>;

    WidgetCashDeskQuestions(QWidget *parent, Prompter &prompter, const Money &money);
    void setOptions(const Options &options) { m_options = options; }
    // The staff-access check of the close-of-day password (its entry ways, lockout and
    // staff cards); without one every close-of-day operation is refused.
    void setCloseOfDayPasswordCheck(PasswordCheck check) { m_closeOfDayAllowed = std::move(check); }

    bool checkCloseOfDayPassword() override;
    std::optional<double> askAmount(bool withdrawal) override;
    QString askComment(bool withdrawal) override;
    std::optional<CloseDay> askCloseDay(int32_t proposedDate,
                                        const std::function<int(int32_t date)> &dateProblem) override;
    void showInformation(const QString &title, const QString &text) override;

private:
    QWidget *m_parent;
    Prompter &m_prompter;
    const Money &m_money;
    Options m_options;
    PasswordCheck m_closeOfDayAllowed;
};
