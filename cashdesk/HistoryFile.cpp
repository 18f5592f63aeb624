#include "HistoryFile.h"

#include "storage/Lzss.h"
#include "storage/PlainImage.h"

#include <QFileInfo>

namespace history {

void cutTexts(Order &order)
{
    plain::cutInPlace(order.Kod, kMaxKod);
    plain::cutInPlace(order.FIO, kMaxFIO);
    plain::cutInPlace(order.Tel, kMaxTel);
    plain::cutInPlace(order.Naim_Adm, kMaxNaimAdm);
    plain::cutInPlace(order.Prim, kMaxPrim);
    for (OrderLine &line : order.PLKIgri)
        plain::cutInPlace(line.NameIgri, kMaxNameIgri);
}

void cutTexts(CashDay &day)
{
    plain::cutInPlace(day.Zakril, kMaxZakril);
}

} // namespace history

namespace {

// Smallest encodings, with every text empty: a count larger than the bytes left
// could hold is damage, found before anything is allocated.
constexpr qsizetype kMinLineBytes = 8 + 2 + 4 + 4 + 8;
constexpr qsizetype kMinOrderBytes = 4 + 4 + 2 + 4 + 2 + 2 + 6 * 8 + 8 + 1 + 4 + 2 + 2 + 4;
constexpr qsizetype kMinDayBytes = history::kCashDayFixedBytes + 2;

// Reads "count − 1" and checks it against the bytes left; -1 when impossible.
int64_t readCount(plain::Reader &r, qsizetype minBytes)
{
    const int64_t count = int64_t(r.int32()) + 1;
    if (!r.ok() || count < 0 || count > r.remaining() / minBytes)
        return -1;
    return count;
}

bool readLine(plain::Reader &r, OrderLine &line)
{
    line.DT_Zap = r.dbl();
    line.NameIgri = r.text();
    line.VremIgr = r.int32();
    line.Kol = r.int32();
    line.Stoim = r.dbl();
    return r.ok();
}

bool readOrder(plain::Reader &r, Order &o)
{
    o.ID = r.int32();
    o.NChet = r.int32();
    o.Kod = r.text();
    o.IDKL = r.int32();
    o.FIO = r.text();
    o.Tel = r.text();
    o.DT_Opl = r.dbl();
    o.Stoim = r.dbl();
    o.Skidka = r.byte();
    o.SumSk = r.dbl();
    o.Avans = r.dbl();
    o.StoimItg = r.dbl();
    o.Nalich = r.dbl();
    o.Sdacha = r.dbl();
    o.ID_Adm = r.int32();
    o.Naim_Adm = r.text();
    o.Prim = r.text();
    const int64_t lines = readCount(r, kMinLineBytes);
    if (lines < 0)
        return false;
    for (int64_t i = 0; i < lines; ++i) {
        OrderLine line;
        if (!readLine(r, line))
            return false;
        o.PLKIgri.append(std::move(line));
    }
    return r.ok();
}

bool readDay(plain::Reader &r, CashDay &d)
{
    d.KasDen = r.int32();
    d.VremNach = r.dbl();
    d.VremZkr = r.dbl();
    d.Chekov = r.int32();
    d.Gostey = r.int32();
    d.ChekSkid = r.int32();
    d.GostSkid = r.int32();
    d.SummSkid = r.dbl();
    d.ChekObsl = r.int32();
    d.GostObsl = r.int32();
    d.SummObsl = r.dbl();
    d.Summa = r.dbl();
    d.Nalich = r.dbl();
    d.Avans = r.dbl();
    d.CeniK = r.dbl();
    d.CeniB = r.dbl();
    d.CeniO = r.dbl();
    d.SummaZkr = r.dbl();
    d.ChekVnes = r.int32();
    d.VnesenDn = r.dbl();
    d.ChekIzyt = r.int32();
    d.IzyatDn = r.dbl();
    d.Zakril = r.text();
    return r.ok();
}

void writeOrder(plain::Writer &w, const Order &o)
{
    w.int32(o.ID);
    w.int32(o.NChet);
    w.text(o.Kod, history::kMaxKod);
    w.int32(o.IDKL);
    w.text(o.FIO, history::kMaxFIO);
    w.text(o.Tel, history::kMaxTel);
    w.dbl(o.DT_Opl);
    w.dbl(o.Stoim);
    w.byte(o.Skidka);
    w.dbl(o.SumSk);
    w.dbl(o.Avans);
    w.dbl(o.StoimItg);
    w.dbl(o.Nalich);
    w.dbl(o.Sdacha);
    w.int32(o.ID_Adm);
    w.text(o.Naim_Adm, history::kMaxNaimAdm);
    w.text(o.Prim, history::kMaxPrim);
    w.int32(int32_t(o.PLKIgri.size()) - 1);
    for (const OrderLine &line : o.PLKIgri) {
        w.dbl(line.DT_Zap);
        w.text(line.NameIgri, history::kMaxNameIgri);
        w.int32(line.VremIgr);
        w.int32(line.Kol);
        w.dbl(line.Stoim);
    }
}

void writeDay(plain::Writer &w, const CashDay &d)
{
    w.int32(d.KasDen);
    w.dbl(d.VremNach);
    w.dbl(d.VremZkr);
    w.int32(d.Chekov);
    w.int32(d.Gostey);
    w.int32(d.ChekSkid);
    w.int32(d.GostSkid);
    w.dbl(d.SummSkid);
    w.int32(d.ChekObsl);
    w.int32(d.GostObsl);
    w.dbl(d.SummObsl);
    w.dbl(d.Summa);
    w.dbl(d.Nalich);
    w.dbl(d.Avans);
    w.dbl(d.CeniK);
    w.dbl(d.CeniB);
    w.dbl(d.CeniO);
    w.dbl(d.SummaZkr);
    w.int32(d.ChekVnes);
    w.dbl(d.VnesenDn);
    w.int32(d.ChekIzyt);
    w.dbl(d.IzyatDn);
    w.text(d.Zakril, history::kMaxZakril);
}

} // namespace

bool parseHistoryImage(const QByteArray &plain, History &history)
{
    plain::Reader r(plain);
    if (!r.tag())
        return false;
    History parsed;
    parsed.cashTotal = r.dbl();
    parsed.cashInDrawer = r.dbl();
    parsed.invoiceCounter = r.int32();
    const int64_t orders = readCount(r, kMinOrderBytes);
    if (orders < 0)
        return false;
    for (int64_t i = 0; i < orders; ++i) {
        Order o;
        if (!readOrder(r, o))
            return false;
        parsed.orders.append(std::move(o));
    }
    const int64_t days = readCount(r, kMinDayBytes);
    if (days < 0)
        return false;
    for (int64_t i = 0; i < days; ++i) {
        CashDay d;
        if (!readDay(r, d))
            return false;
        parsed.cashDays.append(std::move(d));
    }
    history = std::move(parsed);
    return true;
}

QByteArray buildHistoryImage(History &history)
{
    for (Order &o : history.orders)
        history::cutTexts(o);
    for (CashDay &d : history.cashDays)
        history::cutTexts(d);
    return buildHistoryImage(std::as_const(history));
}

QByteArray buildHistoryImage(const History &history)
{
    plain::Writer w(64 + history.orders.size() * 512 + history.cashDays.size() * 256);
    w.tag();
    w.dbl(history.cashTotal);
    w.dbl(history.cashInDrawer);
    w.int32(history.invoiceCounter);
    w.int32(int32_t(history.orders.size()) - 1);
    for (const Order &o : history.orders)
        writeOrder(w, o);
    w.int32(int32_t(history.cashDays.size()) - 1);
    for (const CashDay &d : history.cashDays)
        writeDay(w, d);
    w.trailer();
    return w.take();
}

history::ReadStatus readHistoryFile(const QString &path, History &history)
{
    using history::ReadStatus;
    const QFileInfo info(path);
    if (!info.isFile())
        return ReadStatus::Missing;
    if (info.size() < history::kMinFileBytes)
        return ReadStatus::TooSmall;
    const recordfile::ReadResult file = recordfile::read(path);
    switch (file.status) {
    case recordfile::ReadStatus::Missing:
        return ReadStatus::Missing;
    case recordfile::ReadStatus::Damaged:
        return ReadStatus::Damaged;
    case recordfile::ReadStatus::ForeignTag:
        return ReadStatus::ForeignTag;
    case recordfile::ReadStatus::Ok:
        break;
    }
    return parseHistoryImage(file.plain, history) ? ReadStatus::Ok : ReadStatus::Damaged;
}

QByteArray historyFileBytes(const History &history)
{
    // An emptied history is stored as a zero-length file; a history with content is
    // never dropped, even when the compressor finds it not worth compressing.
    const QByteArray plain = buildHistoryImage(history);
    std::optional<QByteArray> stream = lzss::compress(plain, lzss::kRecordFileLevel);
    if (stream)
        return *std::move(stream);
    if (history.orders.isEmpty() && history.cashDays.isEmpty())
        return QByteArray();
    return recordfile::literalStream(plain);
}

recordfile::WriteStatus writeHistoryFile(const QString &path, History &history)
{
    for (Order &o : history.orders)
        history::cutTexts(o);
    for (CashDay &d : history.cashDays)
        history::cutTexts(d);
    return platform::replaceFileAtomically(path, historyFileBytes(history))
               ? recordfile::WriteStatus::Ok
               : recordfile::WriteStatus::IoError;
}
