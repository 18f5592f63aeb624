#pragma once

#include "cards/CardEntry.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

/// The card dialog (form TAForm12): the code typed, or read from the card reader every
/// 700 ms, looked up and the holder shown; it may close itself after a countdown. The
/// rules are CardEntry's; this window only moves text between its fields and it.
class CardDialog : public QDialog
{
    Q_OBJECT
public:
    using ReaderPoll = std::function<std::optional<QString>()>;
    // The digit pad for the code field on touch screens: the code entered, or nothing.
    using Keypad = std::function<std::optional<QString>()>;
    static constexpr int kReaderIntervalMs = 700;

    // readerPoll: one poll of the hall's card reader, or empty without one.
    CardDialog(CardEntry::Mode mode, const SettingsData &settings, const QList<CardHolder> &clients,
               const QString &dataFolder, Prompter &prompter, Database *database, ReaderPoll readerPoll,
               QWidget *parent = nullptr);

    CardEntry &entry() { return m_entry; }
    bool accepted() const { return m_entry.accepted(); }
    QString enteredCode() const { return m_entry.enteredCode(); }
    // The reader's timer step (TimerRFID), also called by tests.
    void pollReader();
    // Opened by a click on the code field while touch control and the screen keyboard are on.
    void setKeypad(Keypad keypad) { m_keypad = std::move(keypad); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showHolder();

    CardEntry m_entry;
    ReaderPoll m_readerPoll;
    Keypad m_keypad;
    bool m_enterConfirms = true; // false on touch screens with the screen keyboard
    QLabel *m_photo = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_phone = nullptr;
    QSpinBox *m_discount = nullptr;
    QLineEdit *m_advance = nullptr;
    QLabel *m_priceLabel = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QTimer *m_autoClose = nullptr;
    QTimer *m_countdown = nullptr;
    QTimer *m_reader = nullptr;
};
