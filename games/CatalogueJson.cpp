#include "CatalogueJson.h"

#include <QJsonArray>

namespace {

QJsonObject gameToJson(const Game &g)
{
    QJsonObject o;
    o.insert(QStringLiteral("Ispolz"), g.Ispolz);
    o.insert(QStringLiteral("DT_Dob"), g.DT_Dob);
    o.insert(QStringLiteral("DT_PosIgr"), g.DT_PosIgr);
    o.insert(QStringLiteral("KolZap"), g.KolZap);
    o.insert(QStringLiteral("Name"), g.Name);
    o.insert(QStringLiteral("PutEXE"), g.PutEXE);
    o.insert(QStringLiteral("PutVideo"), g.PutVideo);
    o.insert(QStringLiteral("VremIgr"), g.VremIgr);
    o.insert(QStringLiteral("CenaVrem"), g.CenaVrem);
    o.insert(QStringLiteral("VremZad"), g.VremZad);
    o.insert(QStringLiteral("CenaIgri"), g.CenaIgri);
    o.insert(QStringLiteral("Oplach"), g.Oplach);
    o.insert(QStringLiteral("Prim"), g.Prim);
    o.insert(QStringLiteral("GorKlv"), int(g.GorKlv));
    return o;
}

} // namespace

QJsonObject catalogueToJson(const CatalogueImage &image)
{
    QJsonArray games;
    for (const Game &g : image.games)
        games.append(gameToJson(g));
    QJsonObject o;
    o.insert(QStringLiteral("reserved"), image.reserved);
    o.insert(QStringLiteral("games"), games);
    return o;
}
