#include "cards/CardReaderService.h"

#include "cards/PcscReader.h"
#include "cards/ReaderLibrary.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Prompter.h"

CardReaderService::CardReaderService(const QString &dataFolder, Prompter &prompter, int limitMs)
    : m_dataFolder(dataFolder), m_prompter(prompter), m_limitMs(limitMs)
{
}

CardReaderService::~CardReaderService() = default;

void CardReaderService::configure(bool on, Kind kind, const QString &pcscReaderName)
{
    if (m_opened && on == m_on && kind == m_kind && pcscReaderName == m_pcscName)
        return;
    m_on = on;
    m_kind = kind;
    m_pcscName = pcscReaderName;
    m_reader.reset();
    m_opened = false;
    if (on)
        open();
}

void CardReaderService::open()
{
    m_opened = true;
    if (m_kind == Kind::Pcsc) {
        auto pcsc = std::make_shared<PcscReader>(m_pcscName);
        if (!pcsc->serviceAvailable()) {
            reportOnce(QStringLiteral("PC/SC (pcscd)"));
            return;
        }
        m_reader = std::make_unique<CardReader>(std::move(pcsc), m_limitMs);
        return;
    }
    auto library = std::make_shared<ReaderLibrary>(m_dataFolder);
    switch (library->problem()) {
    case ReaderLibrary::Problem::LibraryMissing:
        reportOnce(library->path());
        return;
    case ReaderLibrary::Problem::FunctionMissing:
        reportOnce(library->path() + QStringLiteral(": ") + QLatin1String(ReaderLibrary::kFunctionName));
        return;
    case ReaderLibrary::Problem::None:
        break;
    }
    m_reader = std::make_unique<CardReader>(std::move(library), m_limitMs);
}

void CardReaderService::reportOnce(const QString &what)
{
    if (m_reported)
        return;
    m_reported = true;
    m_prompter.ShowWarning(Msg(msg::CardReaderMissing) + QStringLiteral("\n") + what);
}

std::optional<QString> CardReaderService::poll()
{
    if (!m_reader)
        return std::nullopt;
    const CardReader::Poll p = m_reader->poll();
    if (p.status != CardReader::Status::Card || p.code.isEmpty())
        return std::nullopt;
    return p.code;
}
