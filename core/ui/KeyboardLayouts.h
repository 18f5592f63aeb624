#pragma once

#include <QString>
#include <array>

/// The letter tables of the on-screen keyboard: four rows of character keys for each
/// keyboard layout, lower case and with Shift.
namespace keyboardlayouts {

// Layout numbers; the system's numbers for these languages, also stored as such.
inline constexpr int kEnglish = 1033;
inline constexpr int kRussian = 1049;
inline constexpr int kUkrainian = 1058;
inline constexpr int kBelarusian = 1059;
inline constexpr int kKazakh = 1087;

inline constexpr int kRowCount = 4;
// Character keys per row: the digit row, then the three letter rows.
inline constexpr std::array<int, kRowCount> kRowLengths{13, 13, 11, 10};

struct Row
{
    const char *plain;   // UTF-8, one character per key
    const char *shifted; // the same keys with Shift
};

struct Table
{
    int number;
    std::array<Row, kRowCount> rows;
};

// The table of a layout number; an unknown number gives the Russian table.
const Table &table(int layoutNumber);
// The character of one key (row 0..3, column within kRowLengths).
QString character(int layoutNumber, int row, int column, bool shift);
// Whether the number names a table of its own.
bool known(int layoutNumber);

// The national layout the keyboard switches back to from English, for the interface
// language: Belarusian and Ukrainian as the language list asks, Kazakh letters for
// the Kazakh language (index 8), otherwise Russian. A national active layout stays.
int nationalLayout(int languageIndex, int activeLayout);

} // namespace keyboardlayouts
