#pragma once

#include <QString>

// Removes characters with codes up to 32 from both ends of a text.
QString trimControl(const QString &text);

// Cleans a text typed into a field before it is stored: characters with codes up to
// 32 are trimmed from both ends, then every apostrophe is removed.
QString cleanText(const QString &text);

// Keeps only the decimal digits of a text (card codes, passwords).
QString digitsOnly(const QString &text);
