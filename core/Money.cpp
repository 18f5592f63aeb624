#include "core/Money.h"

#include <QLocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr long double kInt64Limit = 9.2e18L;

// Half up of q: the cut of q, raised by 1 when the dropped fraction is 0.5 or more.
// Negative values never raise, so they are cut toward zero.
int64_t halfUp(double q)
{
    const double n = std::trunc(q);
    return int64_t(n) + ((q - n >= 0.5) ? 1 : 0);
}

// The shortest decimal text of v, never in exponent form, with `separator`.
QString shortestText(double v, QChar separator)
{
    QString s = QString::number(v, 'f', QLocale::FloatingPointShortest);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    if (separator != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), separator);
    return s;
}

} // namespace

Money::Money(int mode, QChar decimalSeparator) : m_mode(mode), m_separator(decimalSeparator) {}

QChar Money::systemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

bool Money::readNumber(const QString &text, double &value) const
{
    // Plain decimal numbers with the system separator and an optional exponent;
    // no group separators, no hexadecimal, no infinities.
    QByteArray t = text.trimmed().toLatin1();
    if (t.isEmpty() || text.trimmed().size() != t.size())
        return false;
    const char sep = m_separator.toLatin1();
    for (char &c : t) {
        if (c == sep) {
            c = '.';
        } else if (c == '.' && sep != '.') {
            return false;
        } else if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E')) {
            return false;
        }
    }
    char *end = nullptr;
    const double v = std::strtod(t.constData(), &end);
    if (end != t.constData() + t.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

QString Money::amountText(double amount) const
{
    const QString failed = QStringLiteral("0");
    if (!std::isfinite(amount))
        return failed;
    switch (m_mode) {
    case 1:
    case 2: {
        // Cut the exact product first: 2.675 is held as 2.67499.. and must give 2.67.
        const long double scale = (m_mode == 1) ? 1000.0L : 100.0L;
        const long double product = (long double)amount * scale;
        if (std::fabs(product) >= kInt64Limit)
            return failed;
        const int64_t h = int64_t(product); // cut toward zero
        const int64_t n = halfUp(double(h) / 10.0);
        const double value = double(n) / ((m_mode == 1) ? 100.0 : 10.0);
        QString s = shortestText(value, m_separator);
        if (m_mode == 1) {
            const int sep = s.indexOf(m_separator);
            if (sep < 0) {
                double check = 0;
                const QString withComma = s + QStringLiteral(",00");
                s = readNumber(withComma, check) ? withComma : s + QStringLiteral(".00");
            } else if (s.size() - sep - 1 == 1) {
                s += QLatin1Char('0');
            }
        }
        return s;
    }
    case 3:
    case 4:
    case 5:
    case 6: {
        static constexpr double kSteps[] = {1, 10, 100, 1000};
        const double step = kSteps[m_mode - 3];
        const double q = amount / step;
        if (std::fabs(q) >= 2147483647.0)
            return failed;
        const int64_t n = halfUp(q) * int64_t(step);
        if (n > std::numeric_limits<int32_t>::max() || n < std::numeric_limits<int32_t>::min())
            return failed;
        return QString::number(n);
    }
    default:
        return failed;
    }
}

double Money::roundAmount(double amount) const
{
    // Read the text back, so the stored amount and the printed amount agree.
    double v = 0;
    return readNumber(amountText(amount), v) ? v : 0.0;
}

double Money::parseAmount(const QString &text) const
{
    double v = 0;
    if (readNumber(text, v))
        return std::fabs(v);
    QString t = text;
    const int comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        t[comma] = QLatin1Char('.');
        if (readNumber(t, v))
            return std::fabs(v);
    }
    const int point = t.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        t[point] = QLatin1Char(',');
        if (readNumber(t, v))
            return std::fabs(v);
    }
    return -1;
}

QString Money::pointForm(double amount) const
{
    QString s = amountText(amount);
    const int comma = s.indexOf(QLatin1Char(','));
    if (comma >= 0)
        s[comma] = QLatin1Char('.');
    return s;
}
