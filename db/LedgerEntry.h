#pragma once

#include "core/Order.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

/// One change of a server-mode kiosk on its way to the shared database: an order made
/// here (a sale, a withdrawal or a deposit) or the played seconds of one of its game
/// lines. The order's key, the same at every try, is (establishment, workstation,
/// invoice number, payment time).
struct LedgerEntry
{
    enum class Kind : std::uint8_t
    {
        Order = 1,
        PlayedTime = 2,
    };
    Kind kind = Kind::Order;
    qint32 establishment = 0;
    QString workstation;
    Order order;          // the whole order; for played time only its NChet and DT_Opl count
    qint32 lineIndex = 0; // played time: the game line
    qint32 seconds = 0;   // played time: the seconds played

    // Its bytes in the outbox journal, and back; nullopt for bytes it cannot read.
    QByteArray encode() const;
    static std::optional<LedgerEntry> decode(const QByteArray &bytes);
};
