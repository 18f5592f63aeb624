#pragma once

#include <QString>
#include <cstdint>

/// One holder of the client-card registry (record AListKlSkid), kept in the settings file.
struct CardHolder
{
    int32_t ID = 0;     // card ID in the shared database; 0 for entries created or loaded here (not stored)
    double DatS = 0;    // when the entry was created (day serial)
    QString FIO;        // holder's full name
    QString Adres;      // address
    QString Foto;       // photo file inside the client-photo folder; under 5 characters counts as none
    QString Tel;        // phone
    QString Email;      // e-mail
    QString Kod;        // card code, decimal digits, unique in the registry
    double Avans = 0;   // advance balance
    uint8_t Skidka = 0; // discount percent 0..100
    double SmSkid = 0;  // total of all discounts granted
    int32_t DR = 0;     // birthday as a day number; below 10000 means not set
    double Summa = 0;   // growing-discount counter since the last reset
    double UtogSm = 0;  // total paid beyond the advance, never reset
    bool Izm = false;   // changed since loading (memory only)

    bool operator==(const CardHolder &) const = default;
};
