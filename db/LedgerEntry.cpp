#include "db/LedgerEntry.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr quint8 kFormat = 1; // first byte of every entry
constexpr qint32 kMaxLines = 1000;

void writeOrder(QDataStream &s, const Order &o)
{
    s << o.ID << o.NChet << o.Kod << o.IDKL << o.FIO << o.Tel << o.Email << o.DT_Opl << o.Stoim
      << quint8(o.Skidka) << o.SumSk << o.Avans << o.StoimItg << o.Nalich << o.Sdacha << o.ID_Adm
      << o.Naim_Adm << o.Prim << qint32(o.PLKIgri.size());
    for (const OrderLine &l : o.PLKIgri)
        s << l.DT_Zap << l.NameIgri << l.VremIgr << l.Kol << l.Stoim;
}

bool readOrder(QDataStream &s, Order &o)
{
    quint8 skidka = 0;
    qint32 lines = 0;
    s >> o.ID >> o.NChet >> o.Kod >> o.IDKL >> o.FIO >> o.Tel >> o.Email >> o.DT_Opl >> o.Stoim >> skidka >>
        o.SumSk >> o.Avans >> o.StoimItg >> o.Nalich >> o.Sdacha >> o.ID_Adm >> o.Naim_Adm >> o.Prim >> lines;
    o.Skidka = skidka;
    if (s.status() != QDataStream::Ok || lines < 0 || lines > kMaxLines)
        return false;
    for (qint32 i = 0; i < lines; ++i) {
        OrderLine l;
        s >> l.DT_Zap >> l.NameIgri >> l.VremIgr >> l.Kol >> l.Stoim;
        o.PLKIgri.append(l);
    }
    return s.status() == QDataStream::Ok;
}

} // namespace

QByteArray LedgerEntry::encode() const
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_0);
    s << kFormat << quint8(kind) << establishment << workstation;
    if (kind == Kind::Order)
        writeOrder(s, order);
    else
        s << order.NChet << order.DT_Opl << lineIndex << seconds;
    return bytes;
}

std::optional<LedgerEntry> LedgerEntry::decode(const QByteArray &bytes)
{
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_6_0);
    quint8 format = 0;
    quint8 kind = 0;
    LedgerEntry e;
    s >> format >> kind >> e.establishment >> e.workstation;
    if (s.status() != QDataStream::Ok || format != kFormat)
        return std::nullopt;
    if (kind == quint8(Kind::Order)) {
        e.kind = Kind::Order;
        if (!readOrder(s, e.order))
            return std::nullopt;
    } else if (kind == quint8(Kind::PlayedTime)) {
        e.kind = Kind::PlayedTime;
        s >> e.order.NChet >> e.order.DT_Opl >> e.lineIndex >> e.seconds;
    } else {
        return std::nullopt;
    }
    if (s.status() != QDataStream::Ok || !s.atEnd())
        return std::nullopt;
    return e;
}
