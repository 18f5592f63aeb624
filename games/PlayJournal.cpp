#include "games/PlayJournal.h"

#include <QDataStream>
#include <QIODevice>

namespace {

enum class EntryType : quint16
{
    Begun = 1, // a PaidPlay
    Noted = 2, // start time and seconds played
    Ended = 3,
};

constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

QByteArray encode(const PaidPlay &p)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(kStreamVersion);
    s << p.gameName << p.gameProgram << p.invoice << p.paidAt << p.startedAt << p.paidSeconds
      << p.playedSeconds << p.priceKind << p.price;
    return out;
}

std::optional<PaidPlay> decodePlay(const QByteArray &bytes)
{
    QDataStream s(bytes);
    s.setVersion(kStreamVersion);
    PaidPlay p;
    s >> p.gameName >> p.gameProgram >> p.invoice >> p.paidAt >> p.startedAt >> p.paidSeconds >>
        p.playedSeconds >> p.priceKind >> p.price;
    if (s.status() != QDataStream::Ok)
        return std::nullopt;
    return p;
}

QByteArray encodeNote(double startedAt, int32_t playedSeconds)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(kStreamVersion);
    s << startedAt << playedSeconds;
    return out;
}

} // namespace

bool PlayJournal::open(const QString &path)
{
    m_open = m_journal.open(path);
    m_leftOpen.reset();
    if (!m_open)
        return false;
    for (const journal::Entry &entry : m_journal.recovered().entries) {
        switch (EntryType(entry.type)) {
        case EntryType::Begun:
            m_leftOpen = decodePlay(entry.payload);
            break;
        case EntryType::Noted:
            if (m_leftOpen) {
                QDataStream s(entry.payload);
                s.setVersion(kStreamVersion);
                double startedAt = 0;
                int32_t played = 0;
                s >> startedAt >> played;
                if (s.status() == QDataStream::Ok) {
                    m_leftOpen->startedAt = startedAt;
                    m_leftOpen->playedSeconds = played;
                }
            }
            break;
        case EntryType::Ended:
            m_leftOpen.reset();
            break;
        }
    }
    m_playOpen = m_leftOpen.has_value();
    return true;
}

void PlayJournal::begin(const PaidPlay &play)
{
    if (!m_open)
        return;
    m_journal.dropThrough(m_journal.lastSequence()); // an earlier play is over by now
    m_playOpen = bool(m_journal.append(quint16(EntryType::Begun), encode(play)));
}

void PlayJournal::note(double startedAt, int32_t playedSeconds)
{
    if (m_open && m_playOpen)
        m_journal.append(quint16(EntryType::Noted), encodeNote(startedAt, playedSeconds));
}

void PlayJournal::end()
{
    if (!m_open)
        return;
    m_journal.append(quint16(EntryType::Ended), QByteArray());
    m_journal.dropThrough(m_journal.lastSequence());
    m_playOpen = false;
}
