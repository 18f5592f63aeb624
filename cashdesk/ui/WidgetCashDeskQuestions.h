#pragma once

#include "cashdesk/CashDeskQuestions.h"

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
        bool passwordOn = false; // CheckBox_ParolZakDen
        QString password;        // Password_ParolZakDen (digits)
    };

    WidgetCashDeskQuestions(QWidget *parent, Prompter &prompter, const Money &money);
    void setOptions(const Options &options) { m_options = options; }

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
};
