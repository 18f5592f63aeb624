#pragma once

#include "cards/SerialSource.h"

#include <QString>
#include <cstdint>

/// A contactless reader through PC/SC (pcsc-lite): the card's UID read with the
/// standard GET DATA command FF CA 00 00 00, one byte per code unit of the reader
/// buffer, so the card code follows from it as from the reader library's serial.
class PcscReader : public SerialSource
{
public:
    // readerName: the PC/SC reader to use; empty = every reader, the first with a card.
    explicit PcscReader(const QString &readerName = {});
    ~PcscReader() override;
    PcscReader(const PcscReader &) = delete;
    PcscReader &operator=(const PcscReader &) = delete;

    // False when the PC/SC service (pcscd) cannot be reached.
    bool serviceAvailable() const { return m_contextValid; }
    int32_t request(char16_t *buffer) override;

private:
    bool establish();

    QString m_readerName;
    intptr_t m_context = 0; // SCARDCONTEXT
    bool m_contextValid = false;
};
