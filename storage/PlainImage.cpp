#include "PlainImage.h"

#include <QtEndian>

#include <cstring>

namespace plain {

namespace {
constexpr int kTagLength = sizeof(kVersionTag) - 1;
}

Writer::Writer(qsizetype reserveBytes)
{
    m_bytes.reserve(reserveBytes);
}

void Writer::tag()
{
    byte(kTagLength + 1);
    byte(kTagLength);
    m_bytes.append(kVersionTag, kTagLength);
}

void Writer::trailer()
{
    tag();
}

void Writer::byte(uint8_t v)
{
    m_bytes.append(char(v));
}

void Writer::int32(int32_t v)
{
    char b[4];
    qToLittleEndian<int32_t>(v, b);
    m_bytes.append(b, 4);
}

void Writer::dbl(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    char b[8];
    qToLittleEndian<uint64_t>(bits, b);
    m_bytes.append(b, 8);
}

void Writer::text(const QString &s, int maxChars)
{
    const qsizetype n = std::min<qsizetype>(s.size(), std::min(maxChars, 16383));
    const uint16_t L = uint16_t(4 * n);
    char b[2];
    qToLittleEndian<uint16_t>(L, b);
    m_bytes.append(b, 2);
    if (n == 0)
        return;
    for (qsizetype i = 0; i < n; ++i) {
        qToLittleEndian<uint16_t>(s.at(i).unicode(), b);
        m_bytes.append(b, 2);
    }
    // terminator, then 2n - 2 bytes of filler (zeros)
    m_bytes.append(QByteArray(2 + 2 * n - 2, '\0'));
}

bool Reader::take(void *dst, qsizetype n)
{
    if (!m_ok || n < 0 || m_data.size() - m_pos < n) {
        m_ok = false;
        m_pos = m_data.size();
        std::memset(dst, 0, size_t(std::max<qsizetype>(n, 0)));
        return false;
    }
    std::memcpy(dst, m_data.constData() + m_pos, size_t(n));
    m_pos += n;
    return true;
}

bool Reader::tag()
{
    m_pos = 0;
    if (m_data.size() < 2)
        return false;
    const uint8_t t = uint8_t(m_data.at(0));
    const uint8_t len = uint8_t(m_data.at(1));
    if (len != kTagLength || m_data.size() < 2 + len)
        return false;
    if (std::memcmp(m_data.constData() + 2, kVersionTag, kTagLength) != 0)
        return false;
    // Readers trust byte 0, not the length byte, to find the first field.
    skip(1 + t);
    return m_ok;
}

uint8_t Reader::byte()
{
    uint8_t v = 0;
    take(&v, 1);
    return v;
}

int32_t Reader::int32()
{
    char b[4];
    take(b, 4);
    return qFromLittleEndian<int32_t>(b);
}

double Reader::dbl()
{
    char b[8];
    take(b, 8);
    const uint64_t bits = qFromLittleEndian<uint64_t>(b);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

QString Reader::text()
{
    char b[2];
    if (!take(b, 2))
        return {};
    const uint16_t L = qFromLittleEndian<uint16_t>(b);
    if (L == 0)
        return {};
    if (remaining() < L) {
        m_ok = false;
        m_pos = m_data.size();
        return {};
    }
    const char *area = m_data.constData() + m_pos;
    QString s;
    for (qsizetype i = 0; i + 1 < L; i += 2) {
        const uint16_t unit = qFromLittleEndian<uint16_t>(area + i);
        if (unit == 0)
            break;
        s.append(QChar(unit));
    }
    m_pos += L;
    return s;
}

void Reader::skip(qsizetype n)
{
    if (!m_ok || n < 0 || remaining() < n) {
        m_ok = false;
        m_pos = m_data.size();
        return;
    }
    m_pos += n;
}

QString cut(const QString &s, int n)
{
    return s.size() > n ? s.left(n) : s;
}

} // namespace plain
