#include "db/Database.h"

#include "core/EventLog.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Prompter.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>
#include <atomic>

namespace {

constexpr int kAllWorkstationsDays = 60; // every workstation's rows are kept this long

QString newConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("kiosk_db_%1").arg(counter.fetch_add(1));
}

} // namespace

Database::Database(Prompter &prompter, const ProgramClock &localClock, QObject *parent)
    : QObject(parent), m_prompter(prompter), m_localClock(localClock), m_connectionName(newConnectionName())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_connectionName);
    // Every text travels as UTF-8. The driver fetches row by row through the client
    // library, which batches rows on the wire itself; it has no packet-size option.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
}

Database::~Database()
{
    closeConnection();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Database::setSettings(const DbSettings &settings)
{
    m_settings = settings;
    m_serverMode = settings.isServer();
}

void Database::setCredentials(const QString &user, const QString &password)
{
    m_user = user;
    m_password = password;
}

bool Database::isOpen() const
{
    return QSqlDatabase::database(m_connectionName, false).isOpen();
}

void Database::dropQueries()
{
    m_probe.reset();
    m_logQuery.reset();
    m_offsetAge.invalidate(); // a new connection asks the server's clock again
}

bool Database::openConnection(const QString &databaseFile, const QString &server)
{
    dropQueries();
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    db.close();
    db.setDatabaseName(databaseFile);
    db.setHostName(server);
    // The client library's default port unless the setting names another one.
    db.setPort(m_settings.port > 0 && m_settings.port != kDefaultPort ? m_settings.port : -1);
    db.setUserName(m_user);
    db.setPassword(m_password);
    if (!db.open()) {
        m_lastError = db.lastError().text();
        return false;
    }
    m_lastError.clear();
    return true;
}

Database::Outcome Database::fallBackToLocal(bool atStart)
{
    m_serverMode = false;
    Q_EMIT switchedToLocal();
    m_prompter.ShowNotice(Msg(msg::NoConnection));
    const bool yes = m_prompter.AskYesNo(Msg(msg::ServerWrong));
    // At start-up a refusal always ends the program; during work only when work
    // without the server is forbidden.
    if (!yes && (atStart || m_settings.forbidWorkWithoutServer)) {
        Q_EMIT programEndRequested();
        return Outcome::EndProgram;
    }
    return Outcome::SwitchedToLocal;
}

Database::Outcome Database::connectAtStart()
{
    if (!m_settings.isServer())
        return Outcome::Continue;
    m_serverMode = true;
    openConnection(m_settings.databaseFile, m_settings.serverAddress);
    if (isOpen())
        return Outcome::Continue;
    return fallBackToLocal(true);
}

bool Database::probe()
{
    if (!isOpen())
        return false;
    if (!m_probe) {
        m_probe = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connectionName, false));
        m_probe->setForwardOnly(true);
        if (!m_probe->prepare(QStringLiteral("select ID from STOL where SKIDKA=222"))) {
            m_probe.reset();
            return false;
        }
    }
    // The remote protocol may defer the execution of a select until the first fetch,
    // so a dead server shows only when a row is asked for.
    bool ok = m_probe->exec();
    if (ok && !m_probe->next())
        ok = !m_probe->lastError().isValid();
    m_probe->finish();
    if (!ok)
        m_probe.reset();
    return ok;
}

Database::Outcome Database::checkConnection()
{
    if (!m_serverMode)
        return Outcome::Continue;
    m_serverAway = false;
    if (probe())
        return Outcome::Continue;
    openConnection(m_settings.databaseFile, m_settings.serverAddress);
    if (isOpen())
        return Outcome::Continue;
    // A hall with an order ledger sells on while the server is away (its orders wait in
    // the outbox), unless work without the server is forbidden.
    if (m_keepServerModeWhenLost && !m_settings.forbidWorkWithoutServer) {
        m_serverAway = true;
        return Outcome::Continue;
    }
    return fallBackToLocal(false);
}

bool Database::testConnection(const QString &databaseFile, const QString &server)
{
    return openConnection(databaseFile.trimmed(), server);
}

void Database::closeConnection()
{
    dropQueries();
    QSqlDatabase::database(m_connectionName, false).close();
}

double Database::currentTime() const
{
    const double local = m_localClock.currentTime();
    if (!m_serverMode || m_settings.serverAddress == QLatin1String("127.0.0.1"))
        return local;
    // The server's clock is asked now and then, not at every call (the clock line
    // ticks every second on the UI thread): between two questions its offset from the
    // local clock stands in for it.
    if (!m_offsetAge.isValid() || m_offsetAge.hasExpired(kOffsetRefreshMs)) {
        QSqlQuery q(QSqlDatabase::database(m_connectionName, false)); // QueryTim
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("select current_timestamp from RDB$DATABASE")) || !q.next())
            return local;
        const QDateTime server = q.value(0).toDateTime();
        if (!server.isValid())
            return local;
        m_serverOffset = datetime::fromQDateTime(server) - local;
        m_offsetAge.start();
    }
    return local + m_serverOffset;
}

QString Database::establishmentCondition() const
{
    return m_settings.singleCardBase
               ? QStringLiteral(" ID_ZAVED>=0")
               : QStringLiteral(" ID_ZAVED=") + QString::number(m_settings.establishmentId);
}

Result<QSqlQuery> Database::run(const QString &sql)
{
    if (!m_serverMode || !isOpen())
        return Result<QSqlQuery>::failure(QStringLiteral("no database connection"));
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    if (!q.exec(sql))
        return Result<QSqlQuery>::failure(q.lastError().text());
    return q;
}

Result<int> Database::loadEstablishments()
{
    m_establishments.clear();
    auto q = run(QStringLiteral("select ID, ZAVED, PREDPR, INN, ADR from ZAVED"));
    if (!q)
        return Result<int>::failure(q.error());
    while (q->next()) {
        Establishment z;
        z.ID = q->value(0).toInt();
        z.ZAVED = q->value(1).toString();
        z.PREDPR = q->value(2).toString();
        z.INN = q->value(3).toString();
        z.ADR = q->value(4).toString();
        m_establishments.append(z);
    }
    return int(m_establishments.size());
}

Database::Outcome Database::switchEstablishment(int row, EventLog &log)
{
    if (row < 0 || row >= m_establishments.size())
        return Outcome::Continue;
    const qint32 id = m_establishments.at(row).ID;
    m_settings.establishmentId = id;
    Q_EMIT establishmentChanged(id);
    log.logEvent(ActionCode::EstablishmentSwitched, LogObject::Establishments, id);
    const Outcome outcome = checkConnection();
    if (outcome == Outcome::EndProgram)
        return outcome;
    m_prompter.ShowNotice(Msg(msg::EstablishmentLoaded) + QStringLiteral(": ") +
                          m_settings.establishmentName);
    return outcome;
}

Result<int> Database::workstationCount()
{
    auto q = run(QStringLiteral("select count(distinct COMP) as KOLC from STOL where ID_ZAV=") +
                 QString::number(m_settings.establishmentId));
    if (!q)
        return Result<int>::failure(q.error());
    return q->next() ? q->value(QStringLiteral("KOLC")).toInt() : 0;
}

Result<KlskidCard> Database::findCard(const QString &code)
{
    if (!m_serverMode || !isOpen())
        return Result<KlskidCard>::failure(QStringLiteral("no database connection"));
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    // The code comes from a card reader or the keyboard: always a bound value.
    q.prepare(QStringLiteral("select ID, FIO, FOTO, FOTOB, TEL, EMAIL, SKIDKA, AVANS from KLSKID "
                             "where KOD=? and") +
              establishmentCondition());
    q.addBindValue(code);
    if (!q.exec())
        return Result<KlskidCard>::failure(q.lastError().text());
    KlskidCard card;
    if (q.next()) {
        card.ID = q.value(0).toInt();
        card.FIO = q.value(1).toString();
        card.FOTO = q.value(2).toString();
        card.FOTOB = q.value(3).toByteArray();
        card.TEL = q.value(4).toString();
        card.EMAIL = q.value(5).toString();
        card.SKIDKA = q.value(6).toInt();
        card.AVANS = q.value(7).toDouble();
    }
    return card;
}

Result<AntiCafeVisit> Database::findAntiCafeVisit(qint32 cardId)
{
    auto q = run(QStringLiteral("select ID, SKIDKA from KLIENTI where DATPRIH>9999 and (DATUHOD is null) "
                                "and (UDAL_DT is null) and IDKL=") +
                 QString::number(cardId));
    if (!q)
        return Result<AntiCafeVisit>::failure(q.error());
    AntiCafeVisit v;
    if (q->next()) {
        v.ID = q->value(0).toInt();
        v.SKIDKA = q->value(1).toInt();
    }
    return v;
}

Result<QByteArray> Database::cardListPhoto(qint32 cardId)
{
    auto q = run(QStringLiteral("select ID, FOTOB from KLSKID where ID=") + QString::number(cardId));
    if (!q)
        return Result<QByteArray>::failure(q.error());
    return q->next() ? q->value(1).toByteArray() : QByteArray();
}

Result<QByteArray> Database::photoFromTable(const QString &table, qint32 id)
{
    // The table name goes into the text, so only the family's photo tables pass.
    static const QStringList kPhotoTables = {QStringLiteral("KLSKID"), QStringLiteral("BLUDO"),
                                             QStringLiteral("OB")};
    if (!kPhotoTables.contains(table))
        return Result<QByteArray>::failure(QStringLiteral("not a photo table"));
    auto q = run(QStringLiteral("select FOTOB from ") + table + QStringLiteral(" where ID=") +
                 QString::number(id));
    if (!q)
        return Result<QByteArray>::failure(q.error());
    return q->next() ? q->value(0).toByteArray() : QByteArray();
}

Result<qint32> Database::closedDayId(qint32 dayNumber, bool later)
{
    auto q = run(QStringLiteral("select ID from ZAKDEN where COMP=") + QString::number(kComp) +
                 (later ? QStringLiteral(" and KASDEN>") : QStringLiteral(" and KASDEN=")) +
                 QString::number(dayNumber));
    if (!q)
        return Result<qint32>::failure(q.error());
    return q->next() ? q->value(0).toInt() : 0;
}

Result<bool> Database::resetCardCounters(bool atStart)
{
    const QString sql = atStart ? QStringLiteral("update KLSKID set SKIDKA=0, SUMMA=0 WHERE")
                                : QStringLiteral("update KLSKID set SKIDKA=0, SUMMA=0 where ");
    auto q = run(sql + establishmentCondition());
    if (!q)
        return Result<bool>::failure(q.error());
    return true;
}

bool Database::insertLogRow(double time, qint32 code, qint32 ntab, qint32 idizm, const QString &prim)
{
    if (!m_serverMode || !isOpen())
        return false;
    if (!m_logQuery) {
        m_logQuery = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connectionName, false));
        if (!m_logQuery->prepare(
                QStringLiteral("insert into LOG (ID_ZAV, VREM, COMP, VERS, DEYSTV, NTAB, IDIZM, PRIM) "
                               "values (:f0, :f1, :f2, :f3, :f4, :f5, :f6, :f7)"))) {
            m_logQuery.reset();
            return false;
        }
    }
    QSqlQuery &q = *m_logQuery;
    const QVariant nullInt(QMetaType::fromType<int>());
    q.bindValue(QStringLiteral(":f0"), m_settings.establishmentId);
    q.bindValue(QStringLiteral(":f1"), time);
    q.bindValue(QStringLiteral(":f2"), kComp);
    q.bindValue(QStringLiteral(":f3"), kVersion);
    q.bindValue(QStringLiteral(":f4"), code);
    // Object kind and ID only when above 0, the text only when given; else null.
    q.bindValue(QStringLiteral(":f5"), ntab > 0 ? QVariant(ntab) : nullInt);
    q.bindValue(QStringLiteral(":f6"), idizm > 0 ? QVariant(idizm) : nullInt);
    q.bindValue(QStringLiteral(":f7"),
                prim.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(prim));
    const bool ok = q.exec();
    q.finish();
    if (!ok)
        m_logQuery.reset();
    return ok;
}

QString Database::cutOffText(double serial)
{
    QString text = QString::number(serial, 'g', 15).left(12);
    if (text.size() > 5)
        text[5] = QLatin1Char('.');
    return text;
}

bool Database::pruneServerLog(int days, double now)
{
    auto own = run(QStringLiteral("delete from LOG where VREM<") + cutOffText(now - days) +
                   QStringLiteral(" and COMP=") + QString::number(kComp));
    auto all = run(QStringLiteral("delete from LOG where VREM<") + cutOffText(now - kAllWorkstationsDays));
    return own && all;
}

Result<QList<ServerLogRow>> Database::readServerLog(double start, double end, bool ownOnly)
{
    using R = Result<QList<ServerLogRow>>;
    if (!m_serverMode || !isOpen())
        return R::failure(QStringLiteral("no database connection"));
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select VREM, COMP, DEYSTV, PRIM from LOG where VREM>=? and VREM<=?") +
              (ownOnly ? QStringLiteral(" and COMP=") + QString::number(kComp) : QString()) +
              QStringLiteral(" and ID_ZAV=") + QString::number(m_settings.establishmentId) +
              QStringLiteral(" order by VREM"));
    q.addBindValue(start);
    q.addBindValue(end);
    if (!q.exec())
        return R::failure(q.lastError().text());
    QList<ServerLogRow> rows;
    while (q.next())
        rows.append({q.value(0).toDouble(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString()});
    return rows;
}
