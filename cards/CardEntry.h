#pragma once

#include "core/CardHolder.h"
#include "core/Order.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

class Database;
class Prompter;
struct SettingsData;

/// What the card dialog TAForm12 does, without its widgets: the code field rules
/// (automatic entry, manual entry forbidden), the lookup in the local registry or the
/// shared card base, the staff identification, auto-close with its caption countdown
/// and the result. The dialog runs the timers and calls the tick methods.
class CardEntry : public QObject
{
    Q_OBJECT
public:
    enum class Mode
    {
        Payment = 2,
        Staff = 5
    };
    static constexpr int kMinimumPhotoName = 5;

    /// What the dialog shows about the holder found.
    struct Shown
    {
        QString name;
        QString phone;
        int discount = 0;
        double advance = 0;
        QImage photo;                // null: the placeholder picture
        bool holderReadOnly = false; // name and phone fields read-only (a holder was found)
    };

    CardEntry(Mode mode, const SettingsData &settings, const QList<CardHolder> &clients,
              const QString &dataFolder, Prompter &prompter, Database *database = nullptr,
              QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    QString captionText() const; // message 472 or 478
    const QString &caption() const { return m_caption; }
    const Shown &shown() const { return m_shown; }
    const Order &prepared() const { return m_prepared; }
    bool readerOn() const; // cards and the RFID option on: the dialog polls the reader

    // The code field was edited; the text the field keeps (emptied while manual entry is
    // forbidden and it holds fewer than 3 characters). Looks up a code of 3 digits or
    // more when automatic entry is on.
    QString codeChanged(const QString &fieldText);
    // The reader read a card: the field gets the code whole (signal codeFieldSet).
    void readerCode(const QString &code);
    // The name and phone fields as typed (taken into the prepared order by a lookup).
    void setTypedHolder(const QString &name, const QString &phone);

    void lookup();           // Enter_DK
    void confirm();          // "Применить" or Enter
    void cancel();           // "Отмена" or Esc
    void autoCloseElapsed(); // Timer1
    void countdownTick();    // Timer2, every second

    bool accepted() const { return m_accepted; }
    const QString &enteredCode() const { return m_code; }
    int lookupCount() const { return m_lookups; }
    bool countdownRunning() const { return m_countdown >= 0; }

Q_SIGNALS:
    void shownChanged();
    void captionChanged(const QString &caption);
    void codeFieldSet(const QString &code);
    // Start Timer1 with this interval; countdown: also start Timer2 (1 second).
    void autoCloseStarted(int intervalMs, bool countdown);
    void finished(); // close the dialog

private:
    void lookupPayment();
    void lookupLocal();
    void lookupServer();
    void identifyStaff();
    QImage photoFile(const QString &name) const;
    void finish();
    void setCaption(const QString &caption);

    Mode m_mode;
    const SettingsData &m_settings;
    const QList<CardHolder> &m_clients;
    QString m_dataFolder;
    Prompter &m_prompter;
    Database *m_database;
    Shown m_shown;
    Order m_prepared;
    QString m_field; // the code field's text
    QString m_typedName;
    QString m_typedPhone;
    QString m_code; // entered code
    QString m_caption;
    bool m_accepted = false;
    bool m_finished = false;
    int m_lookups = 0;
    int m_countdown = -1; // seconds left of the auto-close; -1 = not running
};
