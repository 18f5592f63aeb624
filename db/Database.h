#pragma once

#include "core/ProgramClock.h"
#include "core/Result.h"
#include "db/DbSettings.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSqlQuery>
#include <QString>
#include <memory>

class EventLog;
class Prompter;

/// One establishment (record AListZav, a ZAVED row).
struct Establishment
{
    qint32 ID = 0;
    QString PREDPR; // enterprise name
    QString ZAVED;  // establishment name
    QString INN;    // taxpayer number
    QString ADR;    // establishment address
};

struct KlskidCard
{ // a client card of the shared base; ID 0 = no such card
    qint32 ID = 0;
    QString FIO;      // owner's name
    QString FOTO;     // photo file name (fewer than 5 characters: none)
    QByteArray FOTOB; // JPEG
    QString TEL;
    QString EMAIL;
    qint32 SKIDKA = 0; // discount percent
    double AVANS = 0;  // advance balance
};

struct AntiCafeVisit
{ // the anti-cafe visitor row of a card; ID 0 = not present
    qint32 ID = 0;
    qint32 SKIDKA = 0;
};

struct ServerLogRow
{ // a LOG row read back for the report
    double VREM = 0;
    qint32 COMP = 0;
    qint32 DEYSTV = 0;
    QString PRIM;
};

/// The connection to the shared Firebird database (QtSql QIBASE over TCP/IP) and
/// every statement the kiosk issues. Server mode drops to local mode for the rest of
/// the run when the server cannot be reached. Also the program clock: the server's
/// time in server mode.
class Database : public QObject, public ProgramClock
{
    Q_OBJECT
public:
    // What the caller does after a connection step.
    enum class Outcome
    {
        Continue,        // server mode goes on, or local mode was already set
        SwitchedToLocal, // the server is gone: local mode until the program ends
        EndProgram,      // the person refused local mode: end the program
    };
    static constexpr int kComp = 0;     // workstation number of every row
    static constexpr int kVersion = 17; // program version in log rows
    static constexpr int kDefaultPort = 3050;

    Database(Prompter &prompter, const ProgramClock &localClock, QObject *parent = nullptr);
    ~Database() override;

    // The settings as stored; the effective mode starts as the stored one.
    void setSettings(const DbSettings &settings);
    // New settings for the same connection: the live mode stays what the connection
    // made it (local after a fall-back).
    void updateSettings(const DbSettings &settings) { m_settings = settings; }
    const DbSettings &settings() const { return m_settings; }
    // The database account from kiosk.ini; the password is kept only in memory.
    void setCredentials(const QString &user, const QString &password);
    const QString &user() const { return m_user; }
    const QString &password() const { return m_password; } // for the ledger's own connection
    // The QtSql connection of the user-interface thread (the ledger's reads use it).
    const QString &connectionName() const { return m_connectionName; }
    bool isServerMode() const { return m_serverMode; }
    // A hall with an order ledger: the connection check during work finds the server
    // away (serverAway()) and stays in server mode instead of switching to local mode,
    // unless work without the server is forbidden. The start keeps its questions.
    void setKeepServerModeWhenLost(bool keep) { m_keepServerModeWhenLost = keep; }
    bool serverAway() const { return m_serverAway; } // the last connection check failed
    bool isOpen() const;
    QString lastError() const { return m_lastError; }

    // connection
    bool openConnection(const QString &databaseFile, const QString &server); // reconnect; true when open
    Outcome connectAtStart();  // start-up and settings apply, server mode only
    Outcome checkConnection(); // probe before each database operation
    bool testConnection(const QString &databaseFile, const QString &server); // Button_ProvSoed
    void closeConnection();                                                  // end of program

    double currentTime() const override;    // server time unless the address is "127.0.0.1"
    QString establishmentCondition() const; // establishment condition

    // establishments (statement 3) and the switch (action 20)
    Result<int> loadEstablishments();
    const QList<Establishment> &establishments() const { return m_establishments; }
    Outcome switchEstablishment(int row, EventLog &log);

    // statements of the other subsystems; a missing row reads as ID 0
    Result<int> workstationCount();                                     // 4: KOLC
    Result<KlskidCard> findCard(const QString &code);                   // 5
    Result<AntiCafeVisit> findAntiCafeVisit(qint32 cardId);             // 6
    Result<QByteArray> cardListPhoto(qint32 cardId);                    // 7
    Result<QByteArray> photoFromTable(const QString &table, qint32 id); // 8: KLSKID, BLUDO, OB
    Result<qint32> closedDayId(qint32 dayNumber, bool later = false);   // 9
    Result<bool> resetCardCounters(bool atStart);                       // 10
    bool insertLogRow(double time, qint32 code, qint32 ntab, qint32 idizm,
                      const QString &prim);    // 11
    bool pruneServerLog(int days, double now); // 12: now = currentTime()
    Result<QList<ServerLogRow>> readServerLog(double start, double end, bool ownOnly);

    // The cut-off as statement 12 writes it: general format, first 12 characters,
    // the 6th character always ".".
    static QString cutOffText(double serial);

Q_SIGNALS:
    void switchedToLocal();               // disable the server-only controls
    void programEndRequested();           // the person refused to go on without the server
    void establishmentChanged(qint32 id); // store it in the settings

private:
    Outcome fallBackToLocal(bool atStart);
    bool probe();
    Result<QSqlQuery> run(const QString &sql);
    void dropQueries();

    Prompter &m_prompter;
    const ProgramClock &m_localClock;
    DbSettings m_settings;
    bool m_serverMode = false;
    bool m_keepServerModeWhenLost = false;
    bool m_serverAway = false;
    QString m_connectionName;
    QString m_user = QStringLiteral("sysdba");
    QString m_password;
    QString m_lastError;
    QList<Establishment> m_establishments;
    static constexpr qint64 kOffsetRefreshMs = 60000;
    mutable double m_serverOffset = 0;     // server time minus local time, in days
    mutable QElapsedTimer m_offsetAge;     // since the offset was taken; invalid: ask the server
    std::unique_ptr<QSqlQuery> m_probe;    // Query6
    std::unique_ptr<QSqlQuery> m_logQuery; // QueryLog
};
