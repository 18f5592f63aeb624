#pragma once

#include <QByteArray>
#include <QString>

/// Windows-1251, the system's ANSI code page of the local log (Qt 6.4's
/// QStringConverter has no single-byte Cyrillic code pages).
namespace cp1251 {
// Characters without a code in the page become '?', as the Windows converter does.
QByteArray fromUnicode(const QString &text);
QString toUnicode(const QByteArray &bytes);
} // namespace cp1251
