#include "cards/CardCode.h"

#include <algorithm>

namespace cardcode {

QString fromSerial(const char16_t *buffer, std::size_t units)
{
    QString hex;
    for (std::size_t i = 0; i < std::min(units, kSerialCodeUnits); ++i)
        hex += QString::number(uint(buffer[i]), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    QString code;
    for (QChar c : hex) {
        if (c.isDigit())
            code += c;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            code += QString::number(c.unicode() - u'A');
    }
    return code;
}

} // namespace cardcode
