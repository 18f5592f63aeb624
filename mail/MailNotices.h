#pragma once

#include "mail/GameMailText.h"
#include "mail/MailSender.h"

#include <QObject>
#include <QString>
#include <functional>

struct CashDay;
class EventLog;
struct Order;
class Prompter;
struct SettingsData;

/// The hall's e-mails (PochtaOtpravit and its callers): the start and game-start
/// notices to the hall, the played game to the visitor, the test from the card page,
/// and the close of the cash day as a summary or with its workbook attached. Sending
/// runs in the background; a failure shows message 877 with the reason and never
/// touches the order or the day.
class MailNotices : public QObject
{
    Q_OBJECT
public:
    /// What the notices read from the hall, at the moment they are sent.
    struct Sources
    {
        std::function<QString()> reservedAddress; // kiosk.ini: never a hall recipient
        std::function<QString()> caFile;          // kiosk.ini: the CAs to trust
        std::function<QString(double)> amountText;
        std::function<QString(int)> invoiceText;
    };

    MailNotices(const SettingsData &settings, MailSender &sender, Prompter &prompter, EventLog &log,
                Sources sources, QObject *parent = nullptr);

    // PochtaOtpravit: queues `body` with the footer to `recipient` (trimmed). False when
    // the recipient is shorter than 5 characters (nothing is sent, nothing shown).
    // `done` gets whether the server took it.
    bool send(const QString &subject, const QString &body, const QString &recipient,
              std::function<void(bool)> done = {});

    // the notices
    void programStarted();                  // Check_OtprMailZP
    void gameStarting(const QString &game); // Check_OtprMailZI
    void gameMail(const Order &order);      // the played game to the order's e-mail
    // Button_TestEmailDK: false when the mail settings are incomplete (the game e-mail
    // to visitors is then off for the run and nothing is sent).
    bool testMail(const QString &address);
    // After a close of the cash day: the summary (report form) or the message that
    // carries the workbook (workbook form; an empty path: the workbook was not saved).
    void closeOfCash(const CashDay &day, bool workbookForm, const QString &workbookPath);

    // Options switched off for this run because the mail settings were incomplete.
    bool visitorMailOff() const { return m_visitorOff; }
    MailSender &sender() { return m_sender; }

    // The body as sent: three " <br>", message 1115 and " <br>" after it.
    static QString withFooter(const QString &body);
    // The text of the warning for a failed message: message 877 and the reason.
    static QString failureText(const MailResult &result);

Q_SIGNALS:
    void visitorMailSwitchedOff(); // the order settings must drop the game e-mail

private:
    MailMessage messageTo(const QString &recipient, const QString &subject, const QString &body) const;
    bool hallRecipientUsable() const;
    void reportFailure(const MailResult &result);
    QString money(double v) const;

    const SettingsData &m_settings;
    MailSender &m_sender;
    Prompter &m_prompter;
    EventLog &m_log;
    Sources m_sources;
    bool m_startOff = false;
    bool m_gameStartOff = false;
    bool m_visitorOff = false;
    bool m_closeOff = false;
};
