#include "cashdesk/HistoryChanges.h"

#include "storage/PlainImage.h"

#include <QCryptographicHash>

namespace historyjournal {

namespace {

constexpr quint8 kReplaceAll = 1;

QByteArray orderFields(const Order &order)
{
    History one;
    one.orders.append(order);
    return buildHistoryImage(std::as_const(one));
}

bool needsCut(const Order &o)
{
    using namespace history;
    bool longLine = false;
    for (const OrderLine &line : o.PLKIgri)
        longLine = longLine || line.NameIgri.size() > kMaxNameIgri;
    return longLine || o.Kod.size() > kMaxKod || o.FIO.size() > kMaxFIO || o.Tel.size() > kMaxTel ||
           o.Naim_Adm.size() > kMaxNaimAdm || o.Prim.size() > kMaxPrim;
}

bool sameOrder(const Order &a, const Order &b)
{
    return a.NChet == b.NChet && a.DT_Opl == b.DT_Opl;
}

} // namespace

QByteArray encode(const HistoryChange &change)
{
    History image = change.state;
    image.orders = change.changedOrders + change.state.orders;
    plain::Writer w(64);
    w.byte(change.replaceAll ? kReplaceAll : 0);
    w.int32(int32_t(change.changedOrders.size()));
    return w.take() + buildHistoryImage(std::as_const(image));
}

std::optional<HistoryChange> decodeChange(const QByteArray &payload)
{
    plain::Reader r(payload);
    HistoryChange change;
    change.replaceAll = r.byte() & kReplaceAll;
    const int32_t changed = r.int32();
    if (!r.ok() || changed < 0 || !parseHistoryImage(payload.mid(r.pos()), change.state) ||
        changed > change.state.orders.size())
        return std::nullopt;
    change.changedOrders = change.state.orders.mid(0, changed);
    change.state.orders.remove(0, changed);
    return change;
}

void apply(const HistoryChange &change, History &history)
{
    history.cashTotal = change.state.cashTotal;
    history.cashInDrawer = change.state.cashInDrawer;
    history.invoiceCounter = change.state.invoiceCounter;
    if (change.replaceAll) {
        history.orders = change.state.orders;
        history.cashDays = change.state.cashDays;
        return;
    }
    for (const Order &order : change.changedOrders) {
        for (qsizetype i = history.orders.size() - 1; i >= 0; --i) {
            if (sameOrder(history.orders[i], order)) {
                history.orders[i] = order;
                break;
            }
        }
    }
    history.orders.append(change.state.orders);
    history.cashDays.append(change.state.cashDays);
}

QByteArray encode(const Checkpoint &checkpoint)
{
    QByteArray out = checkpoint.fileHash;
    plain::Writer w(16);
    w.int32(int32_t(checkpoint.through & 0xffffffffu));
    w.int32(int32_t(checkpoint.through >> 32));
    return w.take() + out;
}

std::optional<Checkpoint> decodeCheckpoint(const QByteArray &payload)
{
    plain::Reader r(payload);
    const quint64 low = quint32(r.int32());
    const quint64 high = quint32(r.int32());
    if (!r.ok())
        return std::nullopt;
    return Checkpoint{payload.mid(r.pos()), low | (high << 32)};
}

QByteArray fileHash(const QByteArray &fileBytes)
{
    return QCryptographicHash::hash(fileBytes, QCryptographicHash::Sha256);
}

void ChangeTracker::reset(const History &history)
{
    m_orders = history.orders.size();
    m_days = history.cashDays.size();
    m_cashTotal = history.cashTotal;
    m_cashInDrawer = history.cashInDrawer;
    m_invoiceCounter = history.invoiceCounter;
    m_lastOrder = history.orders.isEmpty() ? QByteArray() : orderFields(history.orders.constLast());
    m_lastOrderId = history.orders.isEmpty() ? Order() : history.orders.constLast();
    m_lastOrderId.PLKIgri.clear();
    m_changed.clear();
}

void ChangeTracker::cutNewTexts(History &history) const
{
    // Only what is too long is touched: the lists may be shared with a rewrite's snapshot,
    // and a change would copy them (and move the orders callers still point at).
    const auto cutOrder = [&history](qsizetype i) {
        if (i < history.orders.size() && needsCut(history.orders.at(i)))
            history::cutTexts(history.orders[i]);
    };
    for (qsizetype i = std::max<qsizetype>(0, m_orders - 1); i < history.orders.size(); ++i)
        cutOrder(i);
    for (qsizetype index : m_changed)
        cutOrder(index);
    for (qsizetype i = m_days; i < history.cashDays.size(); ++i) {
        if (history.cashDays.at(i).Zakril.size() > history::kMaxZakril)
            history::cutTexts(history.cashDays[i]);
    }
}

void ChangeTracker::markChanged(qsizetype orderIndex)
{
    if (orderIndex >= 0 && !m_changed.contains(orderIndex))
        m_changed.append(orderIndex);
}

std::optional<HistoryChange> ChangeTracker::changes(const History &history) const
{
    HistoryChange change;
    change.state.cashTotal = history.cashTotal;
    change.state.cashInDrawer = history.cashInDrawer;
    change.state.invoiceCounter = history.invoiceCounter;

    // Orders and days are only ever added at the end, or all dropped by a clearing: any
    // other shape is stored whole rather than guessed at.
    const bool shrunk = history.orders.size() < m_orders || history.cashDays.size() < m_days;
    if (shrunk || (m_orders > 0 && !sameOrder(history.orders[m_orders - 1], m_lastOrderId))) {
        change.replaceAll = true;
        change.state.orders = history.orders;
        change.state.cashDays = history.cashDays;
        return change;
    }
    for (qsizetype index : m_changed) {
        if (index < m_orders - 1)
            change.changedOrders.append(history.orders[index]);
    }
    if (m_orders > 0 && orderFields(history.orders[m_orders - 1]) != m_lastOrder)
        change.changedOrders.append(history.orders[m_orders - 1]);
    change.state.orders = history.orders.mid(m_orders);
    change.state.cashDays = history.cashDays.mid(m_days);

    const bool same = change.changedOrders.isEmpty() && change.state.orders.isEmpty() &&
                      change.state.cashDays.isEmpty() && history.cashTotal == m_cashTotal &&
                      history.cashInDrawer == m_cashInDrawer && history.invoiceCounter == m_invoiceCounter;
    if (same)
        return std::nullopt;
    return change;
}

} // namespace historyjournal
