#pragma once

#include "cashdesk/CashDeskQuestions.h"

#include <QDialog>
#include <functional>
#include <optional>

class Prompter;
class QLabel;
class QLineEdit;
class QPushButton;

/// The close-of-day dialog (form TAForm13, "FIOZakDen"): who closes the cash day and on
/// which cash date. A date already closed (message 509) or before a closed one (510), or
/// an empty name (499), keeps it open.
class CloseDayDialog : public QDialog
{
    Q_OBJECT
public:
    using DateProblem = std::function<int(int32_t date)>;

    CloseDayDialog(int32_t proposedDate, DateProblem dateProblem, Prompter &prompter,
                   QWidget *parent = nullptr);

    static std::optional<CashDeskQuestions::CloseDay>
    ask(int32_t proposedDate, const DateProblem &dateProblem, Prompter &prompter, QWidget *parent = nullptr);

    bool confirmed() const { return m_confirmed; }
    QString closer() const { return m_closer; }
    int32_t logicalDate() const { return m_date; }

    void Button_OKClick();

    // controls, named as designed
    QLabel *Label10 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *DateEditZD = nullptr;
    QPushButton *Button_OK = nullptr;
    QPushButton *Button_Cansel = nullptr;

private:
    void setTexts();

    DateProblem m_dateProblem;
    Prompter &m_prompter;
    bool m_confirmed = false;
    QString m_closer;
    int32_t m_date = 0;
};
