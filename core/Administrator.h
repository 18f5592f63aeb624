#pragma once

#include <QString>
#include <cstdint>

/// One staff member who may log in to the game window (record AListAdm), kept in the settings file.
struct Administrator
{
    int32_t ID = 0;   // 0 for every administrator created on the settings page
    QString Naim;     // full name, at most 119 characters stored
    QString Parol;    // password digits, at most 49 stored
    bool Izm = false; // changed since loading (memory only)

    bool operator==(const Administrator &) const = default;
};
