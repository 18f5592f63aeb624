#pragma once

#include "cards/SerialSource.h"

#include <QString>
#include <memory>

/// Polls a serial source off the UI thread with a time limit and turns a read serial
/// into a card code. A source that does not answer in time is left to finish on its
/// own thread; no new call starts until it has.
class CardReader
{
public:
    enum class Status
    {
        Card,     // code holds the card code
        NoCard,   // the source answered: no card
        TimedOut, // the source did not answer within the limit (a call is still running)
    };
    struct Poll
    {
        Status status = Status::NoCard;
        QString code;
    };
    static constexpr int kDefaultLimitMs = 500;

    explicit CardReader(std::shared_ptr<SerialSource> source, int limitMs = kDefaultLimitMs);
    ~CardReader();
    CardReader(const CardReader &) = delete;
    CardReader &operator=(const CardReader &) = delete;

    // One poll: fills the buffer with spaces, calls the source, waits up to the limit.
    Poll poll();

private:
    struct Call;
    std::shared_ptr<SerialSource> m_source;
    int m_limitMs;
    std::shared_ptr<Call> m_running; // a call that outlived its limit
};
