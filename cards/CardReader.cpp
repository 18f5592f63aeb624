#include "cards/CardReader.h"

#include "cards/CardCode.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// The state of one call, shared by the poller and the thread that makes it, so a call
// that returns late writes into memory that still exists.
struct CardReader::Call
{
    std::shared_ptr<SerialSource> source; // kept alive (a library stays loaded) until the call returns
    std::array<char16_t, cardcode::kSerialUnits> buffer{};
    int32_t result = -1;
    bool done = false;
    std::mutex mutex;
    std::condition_variable finished;
};

CardReader::CardReader(std::shared_ptr<SerialSource> source, int limitMs)
    : m_source(std::move(source)), m_limitMs(limitMs)
{
}

CardReader::~CardReader() = default;

CardReader::Poll CardReader::poll()
{
    if (m_running) {
        std::lock_guard lock(m_running->mutex);
        if (!m_running->done)
            return {Status::TimedOut, {}};
    }
    m_running.reset();

    auto call = std::make_shared<Call>();
    call->source = m_source;
    call->buffer.fill(u' ');
    std::thread([call] {
        std::array<char16_t, cardcode::kSerialUnits> buffer;
        buffer.fill(u' ');
        const int32_t result = call->source->request(buffer.data());
        std::lock_guard lock(call->mutex);
        call->buffer = buffer;
        call->result = result;
        call->done = true;
        call->source.reset();
        call->finished.notify_all();
    }).detach();

    std::unique_lock lock(call->mutex);
    if (!call->finished.wait_for(lock, std::chrono::milliseconds(m_limitMs), [&] { return call->done; })) {
        m_running = call;
        return {Status::TimedOut, {}};
    }
    if (call->result != 0)
        return {Status::NoCard, {}};
    return {Status::Card, cardcode::fromSerial(call->buffer.data())};
}
