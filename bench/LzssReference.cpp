#include "LzssReference.h"

#include <algorithm>

namespace lzssref {
namespace {

struct Node
{
    uint32_t pos; // input position
    Node *next;
};

class Compressor
{
public:
    int run(const uint8_t *data, uint32_t size, int level, std::vector<uint8_t> &out);

private:
    void setLevel(int level);
    void writeBits(uint32_t value, int count);
    int compressData();
    uint32_t hash(uint32_t p) const;
    void findMatch(uint32_t p, uint32_t &distance, uint32_t &length);
    void pruneChain(uint32_t h, uint32_t lowest);
    void addToChain(uint32_t p);
    void freeChains();

    const uint8_t *m_data = nullptr;
    uint32_t m_size = 0;
    std::vector<uint8_t> *m_out = nullptr;
    uint32_t m_written = 0;
    uint32_t m_acc = 0;
    int32_t m_pending = 0;
    uint32_t m_windowBits = 0;
    uint32_t m_window = 0;
    uint32_t m_matchBits = 0;
    uint32_t m_maxMatch = 0;
    uint32_t m_minMatch = 0;
    uint32_t m_chainLimit = 0;
    Node *m_heads[4096] = {};
};

void Compressor::setLevel(int level)
{
    switch (level) {
    case 1:
        m_windowBits = 13;
        m_chainLimit = 8;
        break;
    case 2:
        m_windowBits = 13;
        m_chainLimit = 16;
        break;
    case 3:
        m_windowBits = 14;
        m_chainLimit = 32;
        break;
    case 4:
        m_windowBits = 14;
        m_chainLimit = 128;
        break;
    default:
        m_windowBits = 10;
        m_chainLimit = 2;
        break;
    }
    m_matchBits = 4;
    m_minMatch = std::max<uint32_t>(3, (m_windowBits + m_matchBits) / 9 + 1);
    m_maxMatch = (1u << m_matchBits) - 1 + m_minMatch;
    m_window = (1u << m_windowBits) - 1 + m_minMatch;
}

void Compressor::writeBits(uint32_t value, int count)
{
    if (count == 0) {
        m_acc <<= (32 - m_pending);
        for (int shift = 24; shift >= 0; shift -= 8)
            m_out->push_back(uint8_t(m_acc >> shift));
        m_written += 4;
        m_pending = 0;
        return;
    }
    for (int b = count - 1; b >= 0; --b) {
        m_acc = (m_acc << 1) | ((value >> b) & 1);
        if (++m_pending == 32) {
            m_out->push_back(uint8_t(m_acc >> 24));
            m_out->push_back(uint8_t(m_acc >> 16));
            m_written += 2;
            m_pending = 16;
        }
    }
}

uint32_t Compressor::hash(uint32_t p) const
{
    const uint32_t a = m_data[p];
    const uint32_t b = p + 1 < m_size ? m_data[p + 1] : 0;
    const uint32_t c = p + 2 < m_size ? m_data[p + 2] : 0;
    return ((((a << 4) ^ b) << 4 ^ c) * 40543u >> 4) & 4095u;
}

void Compressor::pruneChain(uint32_t h, uint32_t lowest)
{
    Node **link = &m_heads[h];
    while (*link) {
        Node *node = *link;
        if (node->pos < lowest) {
            *link = node->next;
            delete node;
        } else {
            link = &node->next;
        }
    }
}

void Compressor::findMatch(uint32_t p, uint32_t &distance, uint32_t &length)
{
    const uint32_t lowest = p < m_window ? 0 : p - m_window;
    const uint32_t h = hash(p);
    pruneChain(h, lowest);
    uint32_t best = m_minMatch - 1;
    distance = 0;
    for (Node *node = m_heads[h]; node; node = node->next) {
        const uint32_t q = node->pos;
        uint32_t n = 0;
        while (q + n < p && p + n < m_size && m_data[q + n] == m_data[p + n])
            ++n;
        if (n > best) {
            best = n;
            distance = p - q;
            if (n >= m_maxMatch) {
                best = m_maxMatch;
                break;
            }
        }
    }
    length = best;
}

void Compressor::addToChain(uint32_t p)
{
    const uint32_t h = hash(p);
    if (!m_heads[h]) {
        m_heads[h] = new Node{p, nullptr};
        return;
    }
    Node *node = m_heads[h];
    for (uint32_t walked = 1; walked < m_chainLimit && node->next; ++walked)
        node = node->next;
    if (!node->next) {
        node->next = new Node{p, nullptr};
        return;
    }
    Node *oldest = m_heads[h];
    for (Node *n = m_heads[h]; n; n = n->next) {
        if (n->pos < oldest->pos)
            oldest = n;
    }
    oldest->pos = p;
}

void Compressor::freeChains()
{
    for (Node *&head : m_heads) {
        while (head) {
            Node *next = head->next;
            delete head;
            head = next;
        }
    }
}

int Compressor::compressData()
{
    uint32_t i = 0;
    while (i < m_size) {
        if (m_written >= m_size - 16)
            return 1;
        uint32_t d1, l1, d2 = 0, l2 = 0;
        findMatch(i, d1, l1);
        if (i + 1 < m_size)
            findMatch(i + 1, d2, l2);
        uint32_t next;
        if (d1 == 0 && d2 == 0) {
            writeBits(0, 1);
            writeBits(m_data[i], 8);
            next = i + 1;
        } else if (l1 < l2) {
            writeBits(0, 1);
            writeBits(m_data[i], 8);
            writeBits(1, 1);
            writeBits(d2 - m_minMatch, int(m_windowBits));
            writeBits(l2 - m_minMatch, int(m_matchBits));
            next = i + 1 + l2;
        } else {
            writeBits(1, 1);
            writeBits(d1 - m_minMatch, int(m_windowBits));
            writeBits(l1 - m_minMatch, int(m_matchBits));
            next = i + l1;
        }
        for (uint32_t k = i; k < next; ++k)
            addToChain(k);
        i = next;
    }
    return 0;
}

int Compressor::run(const uint8_t *data, uint32_t size, int level, std::vector<uint8_t> &out)
{
    out.clear();
    if (size < 32)
        return 1;
    m_data = data;
    m_size = size;
    m_out = &out;
    setLevel(level);
    for (char c : {'L', 'Z', 'S', 'S'})
        writeBits(uint8_t(c), 8);
    writeBits(size >> 16, 16);
    writeBits(size & 0xFFFF, 16);
    writeBits(m_windowBits, 8);
    writeBits(m_matchBits, 8);
    const int result = compressData();
    if (result != 0) {
        freeChains();
        out.clear();
        return 1;
    }
    writeBits(0, 16);
    writeBits(0, 0);
    freeChains();
    return 0;
}

} // namespace

int compress(const uint8_t *data, uint32_t size, int level, std::vector<uint8_t> &out)
{
    Compressor c;
    return c.run(data, size, level, out);
}

} // namespace lzssref
