// Arbitrary bytes as a write-ahead journal, then every entry's payload as a change of the
// order history. The reading keeps only whole, sound entries numbered one after another,
// which written again give back the bytes read; a change that decodes applies and
// encodes to a change that decodes the same.
#include "cashdesk/HistoryChanges.h"
#include "storage/Journal.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const journal::Contents c = journal::parse(bytes);
    if (c.goodBytes < 0 || c.goodBytes > bytes.size())
        std::abort();
    if (c.ending == journal::Ending::BadHeader) {
        if (!c.entries.isEmpty() || c.goodBytes != 0)
            std::abort();
        return 0;
    }
    if (size == 0)
        return 0;
    QByteArray again = journal::encodeHeader(c.baseSequence);
    quint64 expected = c.baseSequence + 1;
    for (const journal::Entry &entry : c.entries) {
        if (entry.sequence != expected++)
            std::abort();
        again += journal::encodeEntry(entry);
    }
    if (again != bytes.left(c.goodBytes))
        std::abort();

    for (const journal::Entry &entry : c.entries) {
        const std::optional<historyjournal::HistoryChange> change =
            historyjournal::decodeChange(entry.payload);
        if (!change)
            continue;
        History h;
        historyjournal::apply(*change, h);
        const std::optional<historyjournal::HistoryChange> round =
            historyjournal::decodeChange(historyjournal::encode(*change));
        if (!round || round->replaceAll != change->replaceAll ||
            round->changedOrders.size() != change->changedOrders.size() ||
            round->state.orders.size() != change->state.orders.size())
            std::abort();
    }
    return 0;
}
