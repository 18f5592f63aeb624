#pragma once

#include "storage/Journal.h"

#include <QString>
#include <cstdint>
#include <optional>

/// A paid play as it stands: what a restart needs to let the visitor play the rest.
struct PaidPlay
{
    QString gameName;
    QString gameProgram;       // the game's file (PutEXE) at the launch
    int32_t invoice = 0;       // the play's order: its invoice number
    double paidAt = 0;         // and its moment of payment
    double startedAt = 0;      // program clock at the game's start; 0 during the start delay
    int32_t paidSeconds = 0;   // the time paid for; 0 for a play priced by the game
    int32_t playedSeconds = 0; // played so far (before a restart, and up to the last note)
    int8_t priceKind = 0;      // 0 by time, 1 by game
    double price = 0;          // the amount charged
};

/// The running paid play kept in a journal of its own (play.journal in the data
/// folder): written when it is paid, noted every few seconds while it runs, closed at
/// its end. What is open at the next start is a play that a crash or a power cut cut off.
class PlayJournal
{
public:
    // Opens the journal and finds the play left open by the last run, if any.
    bool open(const QString &path);
    bool isOpen() const { return m_open; }
    const std::optional<PaidPlay> &leftOpen() const { return m_leftOpen; }
    const journal::Contents &recovered() const { return m_journal.recovered(); }

    // The play is paid: from here on it survives a restart.
    void begin(const PaidPlay &play);
    // The game started at `startedAt`, or has been played for `playedSeconds` by now.
    void note(double startedAt, int32_t playedSeconds);
    // The play is over (or the interrupted one was dismissed): nothing is left open.
    void end();

private:
    journal::Journal m_journal;
    bool m_open = false;
    bool m_playOpen = false;
    std::optional<PaidPlay> m_leftOpen;
};
