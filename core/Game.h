#pragma once

#include <QString>
#include <cstdint>

/// One game of the catalogue (record AListIgri).
struct Game
{
    bool Ispolz = true;   // in use: shown in the game window, reachable by hot key
    double DT_Dob = 0;    // added to the catalogue (date-time)
    double DT_PosIgr = 0; // last launched; 0 = never
    int32_t KolZap = 0;   // number of launches
    QString Name;         // unique without regard to case, at most 199 characters
    QString PutEXE;       // file that starts the game, at most 299
    QString PutVideo;     // preview video, at most 299; empty = none
    int32_t VremIgr = 0;  // play time in seconds the time price buys, 0..9999
    double CenaVrem = 0;  // price of the play time
    int32_t VremZad = 0;  // start delay in seconds, 0..999
    double CenaIgri = 0;  // price of one game
    double Oplach = 0;    // money taken for this game so far
    QString Prim;         // note, at most 199 characters
    uint8_t GorKlv = 0;   // hot key: 0 none, 1..12 = F1..F12
    bool Hit = false;     // carries the HIT mark (computed at load, not stored)
    int32_t KoefZap = 0;  // rating (computed at load, not stored)
};

namespace igri {
inline constexpr int kMaxName = 199;
inline constexpr int kMaxPath = 299;
inline constexpr int kMaxPrim = 199;
} // namespace igri
