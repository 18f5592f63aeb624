#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace plain {

inline constexpr char kVersionTag[] = "2.17a"; // version text of every record file

/// Builds the plain image of a record file: the version tag, then fields packed
/// back to back, little-endian, with no padding.
class Writer
{
public:
    explicit Writer(qsizetype reserveBytes = 4096);

    void tag();     // T, the length byte, "2.17a"
    void trailer(); // the same seven bytes at the end of settings and history
    void byte(uint8_t v);
    void flag(bool v) { byte(v ? 1 : 0); }
    void int32(int32_t v);
    void dbl(double v);
    // A counted string: L = 4 × UTF-16 units, the text, a zero unit, filler.
    // Texts longer than maxChars are cut to their first maxChars units.
    void text(const QString &s, int maxChars);

    const QByteArray &bytes() const { return m_bytes; }
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

/// Reads the fields of a plain image. Every read is bounded by the image: a read
/// past its end yields zero or empty and marks the reader as failed.
class Reader
{
public:
    explicit Reader(const QByteArray &image) : m_data(image) {}

    // Checks the version tag at the start and moves to the first field (1 + T).
    bool tag();
    uint8_t byte();
    bool flag() { return byte() != 0; }
    int32_t int32();
    double dbl();
    QString text();
    void skipText() { (void)text(); }
    void skip(qsizetype n);

    bool ok() const { return m_ok; } // no read ran past the end
    qsizetype pos() const { return m_pos; }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }

private:
    bool take(void *dst, qsizetype n);

    const QByteArray &m_data;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

// Cuts a text to its first n UTF-16 units, as every writer does before storing it.
QString cut(const QString &s, int n);
inline void cutInPlace(QString &s, int n)
{
    if (s.size() > n)
        s.truncate(n);
}

} // namespace plain
