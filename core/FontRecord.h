#pragma once

#include <QString>
#include <cstdint>

/// A font description as the settings file keeps it (record TFon; the game-window fonts).
struct FontRecord
{
    uint8_t Ch = 0;  // character set
    int32_t Co = 0;  // colour, red in the low byte
    int32_t He = 14; // height; raised to at least 10 before writing
    QString Na;      // face name, at most 69 characters stored
    uint8_t Pi = 1;  // pitch: 1 default, 2 variable, 4 fixed
    int32_t Si = 0;  // point size; raised to at least 10 on reading
    uint8_t St = 0;  // style bits: 1 bold, 2 italic, 4 underline, 8 strike-out

    bool operator==(const FontRecord &) const = default;
};
