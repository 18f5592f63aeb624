#include "PlainImage.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace plain {

namespace {
constexpr int kTagLength = sizeof(kVersionTag) - 1;

// Makes room for n more bytes at the end and returns where they start. The
// capacity at least doubles when it runs out, so a long run of small fields costs
// amortised constant time each, without the bookkeeping of QByteArray::append.
char *grow(QByteArray &bytes, qsizetype n)
{
    const qsizetype old = bytes.size();
    const qsizetype need = old + n;
    if (need > bytes.capacity())
        bytes.reserve(std::max(need, 2 * bytes.capacity()));
    bytes.resize(need);
    return bytes.data() + old;
}
} // namespace

Writer::Writer(qsizetype reserveBytes)
{
    m_bytes.reserve(reserveBytes);
}

void Writer::tag()
{
    char *p = grow(m_bytes, 2 + kTagLength);
    p[0] = char(kTagLength + 1);
    p[1] = char(kTagLength);
    std::memcpy(p + 2, kVersionTag, kTagLength);
}

void Writer::trailer()
{
    tag();
}

void Writer::byte(uint8_t v)
{
    *grow(m_bytes, 1) = char(v);
}

void Writer::int32(int32_t v)
{
    qToLittleEndian<int32_t>(v, grow(m_bytes, 4));
}

void Writer::dbl(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    qToLittleEndian<uint64_t>(bits, grow(m_bytes, 8));
}

void Writer::text(const QString &s, int maxChars)
{
    const qsizetype n = std::min<qsizetype>(s.size(), std::min(maxChars, 16383));
    const uint16_t L = uint16_t(4 * n);
    char *p = grow(m_bytes, 2 + 4 * n);
    qToLittleEndian<uint16_t>(L, p);
    if (n == 0)
        return;
    // the text in UTF-16LE, then the terminator and 2n - 2 bytes of filler (zeros)
    qToLittleEndian<uint16_t>(s.utf16(), n, p + 2);
    std::memset(p + 2 + 2 * n, 0, size_t(2 * n));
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
    // the text runs up to the first zero unit among the L / 2 whole units
    const char *area = m_data.constData() + m_pos;
    const qsizetype units = L / 2;
    qsizetype n = 0;
    while (n < units && qFromLittleEndian<uint16_t>(area + 2 * n) != 0)
        ++n;
    m_pos += L;
    if (n == 0)
        return {};
    QString s(n, Qt::Uninitialized);
    qFromLittleEndian<uint16_t>(area, n, s.data());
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
