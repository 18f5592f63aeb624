#pragma once

#include <QDialog>

class Money;
class Prompter;
class QLineEdit;
class QPushButton;

/// The numeric keypad (form TAForm7, "ScreenKlav"): a modal on-screen keypad for amounts.
class AmountKeypad : public QDialog
{
    Q_OBJECT
public:
    enum class Use
    {
        Payment,
        Price,
        Withdrawal,
        Deposit
    }; // what the amount is for

    // value: the amount passed in; kept unless OK is pressed. opacityPercent:
    // SpinEdit_ProzKl, the on-screen keyboard opacity.
    AmountKeypad(Use use, double value, const Money &money, Prompter &prompter, int opacityPercent,
                 QWidget *parent = nullptr);

    // Shows the keypad modally; true when confirmed, with value set.
    static bool ask(Use use, double &value, const Money &money, Prompter &prompter, int opacityPercent,
                    QWidget *parent = nullptr);

    double value() const { return m_value; }
    bool confirmed() const { return m_confirmed; }
    QString display() const;

    // keypad actions, also reached by keys
    void typeChar(QChar c); // digit or point
    void Button_TochkaClick();
    void step(double delta); // Button1p, Button1m, Button10p, Button10m
    void sign(int state);    // Button_p (1), Button_m (2)
    void Button_DelClick();
    void eraseKey(); // Delete and Backspace keys
    void Button_OKClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *addButton(const QString &name, const QString &text, int row, int column, int span = 1);

    const Money &m_money;
    Prompter &m_prompter;
    double m_value;
    bool m_confirmed = false;
    bool m_fresh = true; // the next typed character replaces the display
    int m_sign = 0;      // 0 none, 1 plus, 2 minus
    QLineEdit *EditVCh = nullptr;
    QPushButton *Button_Tochka = nullptr;
    QPushButton *Button10p = nullptr;
    QPushButton *Button10m = nullptr;
};
