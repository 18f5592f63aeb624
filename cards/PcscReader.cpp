#include "cards/PcscReader.h"

#include "cards/CardCode.h"

#include <PCSC/winscard.h>
#include <PCSC/wintypes.h>
#include <QByteArray>
#include <QStringList>

namespace {

constexpr int32_t kNoCard = 1;
constexpr BYTE kGetUid[] = {0xFF, 0xCA, 0x00, 0x00, 0x00};

QStringList readerNames(SCARDCONTEXT context)
{
    DWORD size = 0;
    if (SCardListReaders(context, nullptr, nullptr, &size) != SCARD_S_SUCCESS || size == 0)
        return {};
    QByteArray names(int(size), '\0');
    if (SCardListReaders(context, nullptr, names.data(), &size) != SCARD_S_SUCCESS)
        return {};
    QStringList out;
    for (const QByteArray &name : names.left(int(size)).split('\0'))
        if (!name.isEmpty())
            out.append(QString::fromLocal8Bit(name));
    return out;
}

} // namespace

PcscReader::PcscReader(const QString &readerName) : m_readerName(readerName)
{
    establish();
}

PcscReader::~PcscReader()
{
    if (m_contextValid)
        SCardReleaseContext(SCARDCONTEXT(m_context));
}

bool PcscReader::establish()
{
    SCARDCONTEXT context = 0;
    m_contextValid = SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context) == SCARD_S_SUCCESS;
    m_context = intptr_t(context);
    return m_contextValid;
}

int32_t PcscReader::request(char16_t *buffer)
{
    // pcscd restarted: a new context.
    if (m_contextValid && SCardIsValidContext(SCARDCONTEXT(m_context)) != SCARD_S_SUCCESS) {
        SCardReleaseContext(SCARDCONTEXT(m_context));
        m_contextValid = false;
    }
    if (!m_contextValid && !establish())
        return kNoCard;
    const SCARDCONTEXT context = SCARDCONTEXT(m_context);
    for (const QString &reader : readerNames(context)) {
        if (!m_readerName.isEmpty() && reader != m_readerName)
            continue;
        SCARDHANDLE card = 0;
        DWORD protocol = 0;
        if (SCardConnect(context, reader.toLocal8Bit().constData(), SCARD_SHARE_SHARED,
                         SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card, &protocol) != SCARD_S_SUCCESS)
            continue; // no card on this reader
        const SCARD_IO_REQUEST *pci = protocol == SCARD_PROTOCOL_T0 ? SCARD_PCI_T0 : SCARD_PCI_T1;
        BYTE response[258] = {};
        DWORD length = sizeof(response);
        const LONG rc = SCardTransmit(card, pci, kGetUid, sizeof(kGetUid), nullptr, response, &length);
        SCardDisconnect(card, SCARD_LEAVE_CARD);
        if (rc != SCARD_S_SUCCESS || length < 3 || response[length - 2] != 0x90 ||
            response[length - 1] != 0x00)
            continue;
        const DWORD uid = std::min<DWORD>(length - 2, DWORD(cardcode::kSerialUnits));
        for (DWORD i = 0; i < uid; ++i)
            buffer[i] = char16_t(response[i]);
        return 0;
    }
    return kNoCard;
}
