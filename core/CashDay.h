#pragma once

#include <QString>
#include <cstdint>

/// One closed cash day (record AListZDen).
struct CashDay
{
    int32_t ID = 0;       // database identifier, not stored in the history file
    int32_t KasDen = 0;   // logical cash date, whole days since 30 December 1899
    double VremNach = 0;  // start of the period
    double VremZkr = 0;   // moment of closing
    int32_t Chekov = 0;   // orders in the period, withdrawals and deposits included
    int32_t Gostey = 0;   // sales in the period
    int32_t ChekSkid = 0; // orders with a discount
    int32_t GostSkid = 0; // the same, counted the same way
    double SummSkid = 0;  // total discount
    int32_t ChekObsl = 0; // service-charge counters, always 0 here
    int32_t GostObsl = 0;
    double SummObsl = 0;
    double Summa = 0;  // total of prices before discount
    double Nalich = 0; // cash kept
    double Avans = 0;  // always 0 here
    double CeniK = 0;  // always 0 here
    double CeniB = 0;
    double CeniO = 0;
    double SummaZkr = 0;  // total charged
    int32_t ChekVnes = 0; // deposits counted
    double VnesenDn = 0;  // total deposited
    int32_t ChekIzyt = 0; // withdrawals counted
    double IzyatDn = 0;   // total withdrawn (positive)
    QString Zakril;       // who closed the day, at most 149 in the file
};
