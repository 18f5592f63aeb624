#include "db/LedgerStore.h"

#include <QSqlError>
#include <QVariant>

namespace {

// Widths of the text columns (characters).
constexpr int kKod = 100;
constexpr int kFio = 250;
constexpr int kTel = 100;
constexpr int kEmail = 250;
constexpr int kNaimAdm = 250;
constexpr int kPrim = 300;
constexpr int kNameIgri = 250;
constexpr int kZakril = 250;

QString fit(const QString &text, int width)
{
    return text.size() > width ? text.left(width) : text;
}

QString workstationText(const QString &workstation)
{
    return fit(workstation, LedgerStore::kWorkstationWidth);
}

} // namespace

LedgerStore::LedgerStore(QSqlDatabase db) : m_db(std::move(db)) {}

LedgerStore::~LedgerStore() = default;

void LedgerStore::dropPrepared()
{
    m_upsertOrder.reset();
    m_findOrder.reset();
    m_findLine.reset();
    m_insertLine.reset();
    m_playedTime.reset();
}

QSqlQuery &LedgerStore::prepared(std::unique_ptr<QSqlQuery> &slot, const char *sql)
{
    if (!slot) {
        slot = std::make_unique<QSqlQuery>(m_db);
        slot->setForwardOnly(true);
        slot->prepare(QString::fromLatin1(sql));
    }
    return *slot;
}

Result<bool> LedgerStore::write(const QList<LedgerEntry> &entries)
{
    if (!m_db.isOpen())
        return Result<bool>::failure(QStringLiteral("no database connection"));
    // The driver binds statements to the transaction they were prepared in.
    dropPrepared();
    if (!m_db.transaction())
        return Result<bool>::failure(m_db.lastError().text());
    for (const LedgerEntry &entry : entries) {
        if (const Result<bool> done = writeOne(entry); !done) {
            dropPrepared();
            m_db.rollback();
            return done;
        }
    }
    dropPrepared();
    if (!m_db.commit()) {
        const QString error = m_db.lastError().text();
        m_db.rollback();
        return Result<bool>::failure(error);
    }
    return true;
}

Result<qint32> LedgerStore::orderId(qint32 establishment, const QString &workstation, qint32 invoice,
                                    double paidAt)
{
    QSqlQuery &q = prepared(m_findOrder, "select ID from KIOSK_ORDERS where ID_ZAV=? and WORKSTATION=? "
                                         "and NCHET=? and DT_OPL=?");
    q.addBindValue(establishment);
    q.addBindValue(workstationText(workstation));
    q.addBindValue(invoice);
    q.addBindValue(paidAt);
    if (!q.exec())
        return Result<qint32>::failure(q.lastError().text());
    const qint32 id = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    return id;
}

Result<bool> LedgerStore::writeOne(const LedgerEntry &e)
{
    using R = Result<bool>;
    const Order &o = e.order;
    if (e.kind == LedgerEntry::Kind::PlayedTime) {
        const Result<qint32> id = orderId(e.establishment, e.workstation, o.NChet, o.DT_Opl);
        if (!id)
            return R::failure(id.error());
        if (*id == 0)
            return true; // its order was never written (it came before the ledger): nothing to update
        QSqlQuery &q =
            prepared(m_playedTime, "update KIOSK_ORDER_LINES set VREMIGR=? where ORDER_ID=? and LINE_NO=?");
        q.addBindValue(e.seconds);
        q.addBindValue(*id);
        q.addBindValue(e.lineIndex);
        if (!q.exec())
            return R::failure(q.lastError().text());
        return true;
    }

    // The order: written again as it was when it is there already.
    QSqlQuery &up = prepared(
        m_upsertOrder, "update or insert into KIOSK_ORDERS (ID_ZAV, WORKSTATION, NCHET, DT_OPL, KOD, IDKL, "
                       "FIO, TEL, EMAIL, STOIM, SKIDKA, SUMSK, AVANS, STOIMITG, NALICH, SDACHA, ID_ADM, "
                       "NAIM_ADM, PRIM) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                       "matching (ID_ZAV, WORKSTATION, NCHET, DT_OPL)");
    up.addBindValue(e.establishment);
    up.addBindValue(workstationText(e.workstation));
    up.addBindValue(o.NChet);
    up.addBindValue(o.DT_Opl);
    up.addBindValue(fit(o.Kod, kKod));
    up.addBindValue(o.IDKL);
    up.addBindValue(fit(o.FIO, kFio));
    up.addBindValue(fit(o.Tel, kTel));
    up.addBindValue(fit(o.Email, kEmail));
    up.addBindValue(o.Stoim);
    up.addBindValue(int(o.Skidka));
    up.addBindValue(o.SumSk);
    up.addBindValue(o.Avans);
    up.addBindValue(o.StoimItg);
    up.addBindValue(o.Nalich);
    up.addBindValue(o.Sdacha);
    up.addBindValue(o.ID_Adm);
    up.addBindValue(fit(o.Naim_Adm, kNaimAdm));
    up.addBindValue(fit(o.Prim, kPrim));
    if (!up.exec())
        return R::failure(up.lastError().text());
    const Result<qint32> id = orderId(e.establishment, e.workstation, o.NChet, o.DT_Opl);
    if (!id)
        return R::failure(id.error());
    // Its lines, each once; a line already there keeps its played time.
    for (qsizetype i = 0; i < o.PLKIgri.size(); ++i) {
        QSqlQuery &find =
            prepared(m_findLine, "select 1 from KIOSK_ORDER_LINES where ORDER_ID=? and LINE_NO=?");
        find.addBindValue(*id);
        find.addBindValue(qint32(i));
        if (!find.exec())
            return R::failure(find.lastError().text());
        const bool there = find.next();
        find.finish();
        if (there)
            continue;
        const OrderLine &l = o.PLKIgri.at(i);
        QSqlQuery &ins =
            prepared(m_insertLine, "insert into KIOSK_ORDER_LINES (ORDER_ID, LINE_NO, DT_ZAP, "
                                   "NAMEIGRI, VREMIGR, KOL, STOIM) values (?, ?, ?, ?, ?, ?, ?)");
        ins.addBindValue(*id);
        ins.addBindValue(qint32(i));
        ins.addBindValue(l.DT_Zap);
        ins.addBindValue(fit(l.NameIgri, kNameIgri));
        ins.addBindValue(l.VremIgr);
        ins.addBindValue(l.Kol);
        ins.addBindValue(l.Stoim);
        if (!ins.exec())
            return R::failure(ins.lastError().text());
    }
    return true;
}

Result<QList<Order>> LedgerStore::orders(qint32 establishment, double start, double end, bool openOnly)
{
    using R = Result<QList<Order>>;
    if (!m_db.isOpen())
        return R::failure(QStringLiteral("no database connection"));
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select o.ID, o.NCHET, o.KOD, o.IDKL, o.FIO, o.TEL, o.EMAIL, o.DT_OPL, o.STOIM, "
                             "o.SKIDKA, o.SUMSK, "
                             "o.AVANS, o.STOIMITG, o.NALICH, o.SDACHA, o.ID_ADM, o.NAIM_ADM, o.PRIM, "
                             "l.LINE_NO, l.DT_ZAP, l.NAMEIGRI, l.VREMIGR, l.KOL, l.STOIM "
                             "from KIOSK_ORDERS o left join KIOSK_ORDER_LINES l on l.ORDER_ID=o.ID "
                             "where o.ID_ZAV=? and o.DT_OPL>=? and o.DT_OPL<=?") +
              (openOnly ? QStringLiteral(" and o.CASH_DAY_ID is null") : QString()) +
              QStringLiteral(" order by o.DT_OPL, o.ID, l.LINE_NO"));
    q.addBindValue(establishment);
    q.addBindValue(start);
    q.addBindValue(end);
    if (!q.exec())
        return R::failure(q.lastError().text());
    QList<Order> out;
    while (q.next()) {
        const qint32 id = q.value(0).toInt();
        if (out.isEmpty() || out.constLast().ID != id) {
            Order o;
            o.ID = id;
            o.NChet = q.value(1).toInt();
            o.Kod = q.value(2).toString();
            o.IDKL = q.value(3).toInt();
            o.FIO = q.value(4).toString();
            o.Tel = q.value(5).toString();
            o.Email = q.value(6).toString();
            o.DT_Opl = q.value(7).toDouble();
            o.Stoim = q.value(8).toDouble();
            o.Skidka = uint8_t(q.value(9).toInt());
            o.SumSk = q.value(10).toDouble();
            o.Avans = q.value(11).toDouble();
            o.StoimItg = q.value(12).toDouble();
            o.Nalich = q.value(13).toDouble();
            o.Sdacha = q.value(14).toDouble();
            o.ID_Adm = q.value(15).toInt();
            o.Naim_Adm = q.value(16).toString();
            o.Prim = q.value(17).toString();
            out.append(o);
        }
        if (q.value(18).isNull())
            continue; // an order without lines
        OrderLine l;
        l.DT_Zap = q.value(19).toDouble();
        l.NameIgri = q.value(20).toString();
        l.VremIgr = q.value(21).toInt();
        l.Kol = q.value(22).toInt();
        l.Stoim = q.value(23).toDouble();
        out.last().PLKIgri.append(l);
    }
    return out;
}

Result<qint32> LedgerStore::lastInvoice(qint32 establishment, const QString &workstation)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select first 1 NCHET from KIOSK_ORDERS where ID_ZAV=? and WORKSTATION=? "
                             "order by DT_OPL desc, ID desc"));
    q.addBindValue(establishment);
    q.addBindValue(workstationText(workstation));
    if (!q.exec())
        return Result<qint32>::failure(q.lastError().text());
    return q.next() ? q.value(0).toInt() : 0;
}

Result<LedgerStore::OpenTotals> LedgerStore::openTotals(qint32 establishment, const QString &workstation)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("select NCHET, DT_OPL, STOIMITG, NALICH - SDACHA from KIOSK_ORDERS where ID_ZAV=? "
                       "and WORKSTATION=? and CASH_DAY_ID is null"));
    q.addBindValue(establishment);
    q.addBindValue(workstationText(workstation));
    if (!q.exec())
        return Result<OpenTotals>::failure(q.lastError().text());
    OpenTotals totals;
    while (q.next()) {
        totals.keys.insert({q.value(0).toInt(), q.value(1).toDouble()});
        totals.charged += q.value(2).toDouble();
        totals.cash += q.value(3).toDouble();
    }
    return totals;
}

Result<qint32> LedgerStore::closedDay(qint32 establishment, qint32 day, bool later)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(later ? QStringLiteral("select first 1 ID from KIOSK_CASH_DAYS where ID_ZAV=? and KASDEN>?")
                    : QStringLiteral("select ID from KIOSK_CASH_DAYS where ID_ZAV=? and KASDEN=?"));
    q.addBindValue(establishment);
    q.addBindValue(day);
    if (!q.exec())
        return Result<qint32>::failure(q.lastError().text());
    return q.next() ? q.value(0).toInt() : 0;
}

Result<double> LedgerStore::lastClosing(qint32 establishment)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select max(VREMZKR) from KIOSK_CASH_DAYS where ID_ZAV=?"));
    q.addBindValue(establishment);
    if (!q.exec())
        return Result<double>::failure(q.lastError().text());
    return q.next() ? q.value(0).toDouble() : 0.0;
}

LedgerStore::CloseOutcome LedgerStore::closeDay(qint32 establishment, const QString &workstation,
                                                CashDay &day, const SumDay &sum, QString *error)
{
    auto failed = [&](const QString &why) {
        if (error)
            *error = why;
        m_db.rollback();
        return CloseOutcome::Failed;
    };
    if (!m_db.isOpen())
        return failed(QStringLiteral("no database connection"));
    // The period starts at the establishment's last close, or at the first order.
    const Result<double> previous = lastClosing(establishment);
    if (!previous)
        return failed(previous.error());
    if (!m_db.transaction())
        return failed(m_db.lastError().text());
    {
        // The claim: the unique date makes a second close of it fail, from any workstation.
        QSqlQuery claim(m_db);
        claim.prepare(
            QStringLiteral("insert into KIOSK_CASH_DAYS (ID_ZAV, KASDEN, WORKSTATION, VREMZKR, ZAKRIL) "
                           "values (?, ?, ?, ?, ?)"));
        claim.addBindValue(establishment);
        claim.addBindValue(day.KasDen);
        claim.addBindValue(workstationText(workstation));
        claim.addBindValue(day.VremZkr);
        claim.addBindValue(fit(day.Zakril, kZakril));
        if (!claim.exec()) {
            const QString why = claim.lastError().text();
            claim.finish();
            m_db.rollback();
            const Result<qint32> there = closedDay(establishment, day.KasDen, false);
            if (there && *there > 0)
                return CloseOutcome::AlreadyClosed;
            if (error)
                *error = why;
            return CloseOutcome::Failed;
        }
    }
    QSqlQuery id(m_db);
    id.prepare(QStringLiteral("select ID from KIOSK_CASH_DAYS where ID_ZAV=? and KASDEN=?"));
    id.addBindValue(establishment);
    id.addBindValue(day.KasDen);
    if (!id.exec() || !id.next())
        return failed(id.lastError().text());
    day.ID = id.value(0).toInt();
    id.finish();

    // The orders no closed day holds, up to the closing moment (late arrivals of
    // another workstation included: they were paid before it but sent after a close).
    QSqlQuery open(m_db);
    open.setForwardOnly(true);
    open.prepare(QStringLiteral("select min(DT_OPL) from KIOSK_ORDERS where ID_ZAV=? and CASH_DAY_ID is null "
                                "and DT_OPL<=?"));
    open.addBindValue(establishment);
    open.addBindValue(day.VremZkr);
    if (!open.exec())
        return failed(open.lastError().text());
    const bool anyOpen = open.next() && !open.value(0).isNull();
    const double firstOpen = anyOpen ? open.value(0).toDouble() : day.VremZkr - 1;
    open.finish();
    // Orders paid before the last close but sent after it belong to this day.
    day.VremNach = *previous > 0 ? std::min(*previous, firstOpen) : firstOpen;
    Result<QList<Order>> period = orders(establishment, day.VremNach, day.VremZkr, true);
    if (!period)
        return failed(period.error());
    sum(day, *period);

    // Exactly the orders summed become the day's.
    QSqlQuery mark(m_db);
    mark.prepare(QStringLiteral("update KIOSK_ORDERS set CASH_DAY_ID=? where ID=?"));
    for (const Order &o : std::as_const(*period)) {
        mark.addBindValue(day.ID);
        mark.addBindValue(o.ID);
        if (!mark.exec())
            return failed(mark.lastError().text());
    }
    QSqlQuery sums(m_db);
    sums.prepare(
        QStringLiteral("update KIOSK_CASH_DAYS set VREMNACH=?, CHEKOV=?, GOSTEY=?, CHEKSKID=?, GOSTSKID=?, "
                       "SUMMSKID=?, SUMMA=?, "
                       "NALICH=?, SUMMAZKR=?, CHEKVNES=?, VNESENDN=?, CHEKIZYT=?, IZYATDN=? where ID=?"));
    for (const QVariant &v :
         {QVariant(day.VremNach), QVariant(day.Chekov), QVariant(day.Gostey), QVariant(day.ChekSkid),
          QVariant(day.GostSkid), QVariant(day.SummSkid), QVariant(day.Summa), QVariant(day.Nalich),
          QVariant(day.SummaZkr), QVariant(day.ChekVnes), QVariant(day.VnesenDn), QVariant(day.ChekIzyt),
          QVariant(day.IzyatDn), QVariant(day.ID)})
        sums.addBindValue(v);
    if (!sums.exec())
        return failed(sums.lastError().text());
    if (!m_db.commit())
        return failed(m_db.lastError().text());
    return CloseOutcome::Closed;
}
