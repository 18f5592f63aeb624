#pragma once

#include <QList>
#include <QString>
#include <cstdint>

/// One game line of an order (record AListKIgri).
struct OrderLine
{
    double DT_Zap = 0;   // start of the play; the order's DT_Opl while not started
    QString NameIgri;    // game name (or the cash operation's title), at most 149
    int32_t VremIgr = 0; // played seconds, 0 until the play has ended
    int32_t Kol = 1;     // quantity, always 1
    double Stoim = 0;    // unit price before discount
};

/// One payment (record AListOplIIgri): an order with its game lines; withdrawals and deposits too.
struct Order
{
    int32_t ID = 0;           // database identifier, 0 for orders made here
    int32_t NChet = 0;        // invoice number
    QString Kod;              // discount-card code, at most 29 in the file
    int32_t IDKL = 0;         // client identifier, 0 without a card
    QString FIO;              // client's name, or the cash operation's title; at most 149
    QString Tel;              // at most 49
    QString Email;            // not kept in the history file
    double DT_Opl = 0;        // moment of payment
    double Stoim = 0;         // price before discount and advance
    uint8_t Skidka = 0;       // discount percent
    double SumSk = 0;         // discount amount
    double Avans = 0;         // client's advance left after this order
    double StoimItg = 0;      // amount charged
    double Nalich = 0;        // cash handed over (including change)
    double Sdacha = 0;        // change given back
    int32_t ID_Adm = 0;       // administrator; -2 withdrawal, -5 deposit
    QString Naim_Adm;         // administrator's name, at most 149
    QString Prim;             // note, at most 249
    QList<OrderLine> PLKIgri; // the order's game lines
};

namespace opl {
inline constexpr int32_t kWithdrawal = -2; // ID_Adm of a withdrawal from the cash desk
inline constexpr int32_t kDeposit = -5;    // ID_Adm of a deposit into the cash desk
} // namespace opl
