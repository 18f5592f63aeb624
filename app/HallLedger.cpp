#include "app/HallLedger.h"

#include "cashdesk/HistoryFile.h"
#include "db/Database.h"
#include "db/InstallSettings.h"
#include "db/LedgerSchema.h"
#include "db/LedgerSender.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSysInfo>
#include <algorithm>
#include <map>

namespace {

constexpr std::chrono::milliseconds kDrainBeforeReading{2000};
constexpr std::chrono::milliseconds kStopLimit{3000};

} // namespace

HallLedger::HallLedger(Database &db, const QString &dataFolder) : m_db(db), m_dataFolder(dataFolder) {}

HallLedger::~HallLedger()
{
    stop();
}

LedgerStore HallLedger::store() const
{
    return LedgerStore(QSqlDatabase::database(m_db.connectionName(), false));
}

bool HallLedger::start()
{
    if (m_active)
        return true;
    // The workstation's name in the ledger: kiosk.ini, or the computer's name.
    m_workstation = InstallSettings(m_dataFolder).get(kWorkstationKey, QSysInfo::machineHostName()).trimmed();
    if (m_workstation.isEmpty())
        m_workstation = QStringLiteral("kiosk");
    // The tables now, while the connection is fresh; when that fails the sender makes
    // them at its first connection.
    if (const Result<int> steps = ledgerschema::ensure(QSqlDatabase::database(m_db.connectionName(), false));
        !steps)
        qWarning("order ledger tables not made yet: %s", qUtf8Printable(steps.error()));
    if (!m_outbox->open(QDir(m_dataFolder).filePath(QString::fromLatin1(kJournalName)))) {
        qWarning("order ledger outbox not opened: %s", qUtf8Printable(m_outbox->problem()));
        return false;
    }
    if (!m_outbox->problem().isEmpty())
        qWarning("order ledger outbox: %s", qUtf8Printable(m_outbox->problem()));
    const DbSettings &s = m_db.settings();
    LedgerConnection connection;
    connection.host = s.serverAddress;
    connection.port = s.port > 0 && s.port != Database::kDefaultPort ? s.port : 0;
    connection.databaseFile = s.databaseFile;
    connection.user = m_db.user();
    connection.password = m_db.password();
    m_sender = std::make_unique<LedgerSender>(*m_outbox, std::move(connection));
    const InstallSettings install(m_dataFolder);
    bool timesOk = false;
    bool spanOk = false;
    const int times = install.get(kRefusalsKey).toInt(&timesOk);
    const int span = install.get(kRefusalSpanKey).toInt(&spanOk);
    m_sender->setRefusalRule(timesOk && times > 0 ? times : LedgerSender::kRefusalsBeforeSetAside,
                             spanOk && span >= 0 ? std::chrono::seconds(span) : LedgerSender::kRefusalSpan);
    m_sender->setRefusedNotice(m_refusedNotice);
    m_sender->start();
    m_active = true;
    return true;
}

void HallLedger::stop()
{
    if (!m_sender)
        return;
    if (!m_sender->stop(kStopLimit)) {
        // Its thread still uses both: they stay for it (the program is ending).
        qWarning("order ledger sender left to end on its own: %s", qUtf8Printable(m_sender->lastError()));
        (void)m_sender.release();
        (void)m_outbox.release();
        m_outbox = std::make_unique<LedgerOutbox>(); // not open: nothing waits in it
        m_active = false;
        return;
    }
    m_sender.reset();
}

qsizetype HallLedger::waitingOrders() const
{
    return m_active ? m_outbox->waitingOrders() : 0;
}

void HallLedger::resume(History &history, const std::function<double(double)> &round)
{
    if (!m_active)
        return;
    const qint32 establishment = m_db.settings().establishmentId;
    // What waits from the last run goes first, so the server's figures are whole.
    if (m_outbox->waiting() > 0)
        m_outbox->waitUntilEmpty(kDrainBeforeReading);
    qint32 lastInvoice = 0;
    if (const std::optional<Order> waiting = m_outbox->lastWaitingOrder())
        lastInvoice = waiting->NChet;
    else if (const Result<qint32> onServer = store().lastInvoice(establishment, m_workstation); onServer)
        lastInvoice = *onServer;
    if (lastInvoice > 0)
        history.invoiceCounter = lastInvoice;

    if (takeOpenTotals(history, round))
        return;
    // The server's part cannot be read: at least what waits here counts.
    for (const Order &o : m_outbox->waitingOrderList()) {
        history.cashTotal = round(history.cashTotal + o.StoimItg);
        history.cashInDrawer = round(history.cashInDrawer + o.Nalich - o.Sdacha);
    }
}

bool HallLedger::takeOpenTotals(History &history, const std::function<double(double)> &round)
{
    const qint32 establishment = m_db.settings().establishmentId;
    // What waits is taken before the server is read: an order the sender moves meanwhile
    // is then on the server when it is read, never in neither place.
    const QList<Order> waiting = m_outbox->waitingOrderList();
    const Result<double> closing = store().lastClosing(establishment);
    Result<LedgerStore::OpenTotals> open = store().openTotals(establishment, m_workstation);
    if (!closing || !open)
        return false;
    // This kiosk's orders on the server that no closed day holds, and those on their way.
    double charged = open->charged;
    double cash = open->cash;
    for (const Order &o : waiting) {
        if (open->keys.count({o.NChet, o.DT_Opl}))
            continue;
        charged += o.StoimItg;
        cash += o.Nalich - o.Sdacha;
    }
    history.cashTotal = round(charged);
    history.cashInDrawer = round(cash);
    m_lastClosingSeen = *closing;
    return true;
}

void HallLedger::refreshTotals(History &history, const std::function<double(double)> &round)
{
    if (!m_active || m_db.checkConnection() != Database::Outcome::Continue || !m_db.isServerMode() ||
        m_db.serverAway())
        return;
    // Only a close since the last look changes them: a cleared cash stays cleared.
    const Result<double> closing = store().lastClosing(m_db.settings().establishmentId);
    if (closing && *closing != m_lastClosingSeen)
        takeOpenTotals(history, round);
}

LedgerEntry HallLedger::entryFor(const Order &order) const
{
    LedgerEntry e;
    e.establishment = m_db.settings().establishmentId;
    e.workstation = m_workstation;
    e.order = order;
    return e;
}

bool HallLedger::historyChanged(const History &history)
{
    if (!m_active)
        return true;
    // The orders as journalled, by key; the list in memory only grows, has a played
    // time filled in, or is emptied by the clearing of the history.
    std::map<std::pair<qint32, double>, const Seen *> seen;
    for (const Seen &s : std::as_const(m_seen))
        seen.emplace(std::make_pair(s.invoice, s.paidAt), &s);
    QList<Seen> now;
    now.reserve(history.orders.size());
    bool ok = true;
    for (const Order &o : history.orders) {
        Seen current{o.NChet, o.DT_Opl, {}};
        for (const OrderLine &l : o.PLKIgri)
            current.playedSeconds.append(l.VremIgr);
        const auto it = seen.find({o.NChet, o.DT_Opl});
        if (it == seen.end()) {
            ok = m_outbox->add(entryFor(o)) && ok;
        } else {
            const QList<qint32> &before = it->second->playedSeconds;
            for (qsizetype i = 0; i < current.playedSeconds.size(); ++i) {
                if (i < before.size() && before.at(i) == current.playedSeconds.at(i))
                    continue;
                LedgerEntry e = entryFor(o);
                e.kind = LedgerEntry::Kind::PlayedTime;
                e.lineIndex = qint32(i);
                e.seconds = current.playedSeconds.at(i);
                ok = m_outbox->add(e) && ok;
            }
        }
        now.append(std::move(current));
    }
    m_seen = std::move(now);
    return ok;
}

QList<Order> HallLedger::orders(double start, double end)
{
    if (!m_active)
        return {};
    // The connection check of every database operation (a dropped connection is made
    // again); with the server there, what waits here reaches it first.
    Result<QList<Order>> read = Result<QList<Order>>::failure(QStringLiteral("the server is away"));
    QList<Order> waiting;
    if (m_db.checkConnection() == Database::Outcome::Continue && m_db.isServerMode() && !m_db.serverAway()) {
        m_outbox->waitUntilEmpty(kDrainBeforeReading);
        // Taken before the server is read, so that an order sent meanwhile is not missed.
        waiting = m_outbox->waitingOrderList();
        read = store().orders(m_db.settings().establishmentId, start, end);
    }
    if (!read) {
        qWarning("orders not read from the server: %s", qUtf8Printable(read.error()));
        if (m_serverAwayNotice)
            m_serverAwayNotice();
        return {};
    }
    QList<Order> out = std::move(*read);
    // This kiosk's orders still on their way are the period's too.
    std::map<std::pair<qint32, double>, bool> onServer;
    for (const Order &o : std::as_const(out))
        onServer.emplace(std::make_pair(o.NChet, o.DT_Opl), true);
    for (const Order &o : std::as_const(waiting))
        if (o.DT_Opl >= start && o.DT_Opl <= end && !onServer.count({o.NChet, o.DT_Opl}))
            out.append(o);
    std::stable_sort(out.begin(), out.end(),
                     [](const Order &a, const Order &b) { return a.DT_Opl < b.DT_Opl; });
    return out;
}

qint32 HallLedger::closedDay(qint32 day, bool later)
{
    if (!m_active)
        return 0;
    const Result<qint32> id = store().closedDay(m_db.settings().establishmentId, day, later);
    return id ? *id : 0;
}

LedgerStore::CloseOutcome HallLedger::closeDay(CashDay &day, const LedgerStore::SumDay &sum,
                                               std::chrono::milliseconds wait)
{
    if (!m_active)
        return LedgerStore::CloseOutcome::Failed;
    if (m_db.checkConnection() != Database::Outcome::Continue || !m_db.isServerMode() || m_db.serverAway())
        return LedgerStore::CloseOutcome::Failed;
    // The server is there: this kiosk's own orders reach it before its day is summed
    // (one still on its way after `wait` counts in the next day).
    m_outbox->waitUntilEmpty(wait);
    QString error;
    const LedgerStore::CloseOutcome outcome =
        store().closeDay(m_db.settings().establishmentId, m_workstation, day, sum, &error);
    if (outcome == LedgerStore::CloseOutcome::Failed)
        qWarning("cash day not closed on the server: %s", qUtf8Printable(error));
    return outcome;
}
