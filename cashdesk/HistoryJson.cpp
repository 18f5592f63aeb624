#include "HistoryJson.h"

#include <QJsonArray>

namespace {

QJsonObject lineToJson(const OrderLine &l)
{
    QJsonObject o;
    o.insert(QStringLiteral("DT_Zap"), l.DT_Zap);
    o.insert(QStringLiteral("NameIgri"), l.NameIgri);
    o.insert(QStringLiteral("VremIgr"), l.VremIgr);
    o.insert(QStringLiteral("Kol"), l.Kol);
    o.insert(QStringLiteral("Stoim"), l.Stoim);
    return o;
}

QJsonObject orderToJson(const Order &r)
{
    QJsonObject o;
    o.insert(QStringLiteral("ID"), r.ID);
    o.insert(QStringLiteral("NChet"), r.NChet);
    o.insert(QStringLiteral("Kod"), r.Kod);
    o.insert(QStringLiteral("IDKL"), r.IDKL);
    o.insert(QStringLiteral("FIO"), r.FIO);
    o.insert(QStringLiteral("Tel"), r.Tel);
    o.insert(QStringLiteral("DT_Opl"), r.DT_Opl);
    o.insert(QStringLiteral("Stoim"), r.Stoim);
    o.insert(QStringLiteral("Skidka"), int(r.Skidka));
    o.insert(QStringLiteral("SumSk"), r.SumSk);
    o.insert(QStringLiteral("Avans"), r.Avans);
    o.insert(QStringLiteral("StoimItg"), r.StoimItg);
    o.insert(QStringLiteral("Nalich"), r.Nalich);
    o.insert(QStringLiteral("Sdacha"), r.Sdacha);
    o.insert(QStringLiteral("ID_Adm"), r.ID_Adm);
    o.insert(QStringLiteral("Naim_Adm"), r.Naim_Adm);
    o.insert(QStringLiteral("Prim"), r.Prim);
    QJsonArray lines;
    for (const OrderLine &l : r.PLKIgri)
        lines.append(lineToJson(l));
    o.insert(QStringLiteral("PLKIgri"), lines);
    return o;
}

QJsonObject dayToJson(const CashDay &d)
{
    QJsonObject o;
    o.insert(QStringLiteral("KasDen"), d.KasDen);
    o.insert(QStringLiteral("VremNach"), d.VremNach);
    o.insert(QStringLiteral("VremZkr"), d.VremZkr);
    o.insert(QStringLiteral("Chekov"), d.Chekov);
    o.insert(QStringLiteral("Gostey"), d.Gostey);
    o.insert(QStringLiteral("ChekSkid"), d.ChekSkid);
    o.insert(QStringLiteral("GostSkid"), d.GostSkid);
    o.insert(QStringLiteral("SummSkid"), d.SummSkid);
    o.insert(QStringLiteral("ChekObsl"), d.ChekObsl);
    o.insert(QStringLiteral("GostObsl"), d.GostObsl);
    o.insert(QStringLiteral("SummObsl"), d.SummObsl);
    o.insert(QStringLiteral("Summa"), d.Summa);
    o.insert(QStringLiteral("Nalich"), d.Nalich);
    o.insert(QStringLiteral("Avans"), d.Avans);
    o.insert(QStringLiteral("CeniK"), d.CeniK);
    o.insert(QStringLiteral("CeniB"), d.CeniB);
    o.insert(QStringLiteral("CeniO"), d.CeniO);
    o.insert(QStringLiteral("SummaZkr"), d.SummaZkr);
    o.insert(QStringLiteral("ChekVnes"), d.ChekVnes);
    o.insert(QStringLiteral("VnesenDn"), d.VnesenDn);
    o.insert(QStringLiteral("ChekIzyt"), d.ChekIzyt);
    o.insert(QStringLiteral("IzyatDn"), d.IzyatDn);
    o.insert(QStringLiteral("Zakril"), d.Zakril);
    return o;
}

} // namespace

QJsonObject historyToJson(const History &history)
{
    QJsonArray orders;
    for (const Order &o : history.orders)
        orders.append(orderToJson(o));
    QJsonArray days;
    for (const CashDay &d : history.cashDays)
        days.append(dayToJson(d));
    QJsonObject o;
    o.insert(QStringLiteral("cashTotal"), history.cashTotal);
    o.insert(QStringLiteral("cashInDrawer"), history.cashInDrawer);
    o.insert(QStringLiteral("invoiceCounter"), history.invoiceCounter);
    o.insert(QStringLiteral("orders"), orders);
    o.insert(QStringLiteral("cashDays"), days);
    return o;
}
