#pragma once

#include <QDialog>
#include <functional>

class EventLog;
class Money;
class PaymentTerminal;
class Prompter;
class QLabel;
class QLineEdit;
class QPushButton;

/// The payment dialog (form TAForm14, "VibOplat"): splits the amount due between cash and
/// card, works out the change, and authorises the card part on the terminal.
class PaymentDialog : public QDialog
{
    Q_OBJECT
public:
    struct Options
    {                                             // what the dialog reads from the settings
        bool touch = false;                       // CheckBox_IspSensor: amounts typed on the keypad
        int keypadOpacity = 100;                  // SpinEdit_ProzKl
        bool useTerminal = false;                 // Check_IspPayCARD
        PaymentTerminal *terminal = nullptr;      // the driver; null when its creation failed
        QString currency = QStringLiteral("643"); // Edit_KodVal
        int tileCaptionFontSize = 12;             // the tile top-caption font size
    };
    // Opens the keypad for a payment amount: true when confirmed; value in/out.
    using Keypad = std::function<bool(double &value)>;

    PaymentDialog(double amountDue, const Money &money, Prompter &prompter, EventLog &log,
                  const Options &options, QWidget *parent = nullptr);

    void setKeypad(Keypad keypad) { m_keypad = std::move(keypad); }

    bool confirmed() const { return m_confirmed; }
    double cashHandedOver() const { return m_cash; }
    double change() const { return m_change; }
    double nonCash() const { return m_nonCash; }

    // actions
    void Button_NalClick();    // F11: all cash
    void Button_ElektrClick(); // F12: all by card
    void Button_OplClick();    // Enter: pay
    void fieldClicked(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    double fieldAmount(const QLineEdit *field) const;
    void Edit_NalChange();
    void Edit_ElektrChange();
    void setTexts();

    const Money &m_money;
    Prompter &m_prompter;
    EventLog &m_log;
    Options m_options;
    Keypad m_keypad;
    double m_due;
    int m_lastField = 0; // 0 none, 1 cash, 2 non-cash
    bool m_confirmed = false;
    double m_cash = 0;
    double m_change = 0;
    double m_nonCash = 0;

public:
    // controls, named as designed
    QLineEdit *Edit_Summa = nullptr;
    QPushButton *Button_Nal = nullptr;
    QPushButton *Button_Elektr = nullptr;
    QLabel *Label_Nal = nullptr;
    QLineEdit *Edit_Nal = nullptr;
    QLabel *Label_Elektr = nullptr;
    QLineEdit *Edit_Elektr = nullptr;
    QLabel *Label_Sdach = nullptr;
    QLineEdit *Edit_Sdach = nullptr;
    QPushButton *Button_Opl = nullptr;
};
