#pragma once

#include "cards/CardReader.h"

#include <QString>
#include <memory>
#include <optional>

class Prompter;

/// The card reader of the hall, shared by the card dialog and the main window's
/// polling: the reader library "function.dll" or a PC/SC reader, as the settings
/// choose. A missing library, function or PC/SC service is reported once for the run
/// and the reader is then never called.
class CardReaderService
{
public:
    enum class Kind
    {
        Library = 0,
        Pcsc = 1
    };

    CardReaderService(const QString &dataFolder, Prompter &prompter,
                      int limitMs = CardReader::kDefaultLimitMs);
    ~CardReaderService();

    // on: cards and the RFID option are on. Opens (or closes) the chosen reader.
    void configure(bool on, Kind kind, const QString &pcscReaderName = {});
    bool usable() const { return m_reader != nullptr; }
    // One poll: the card code when a card was read.
    std::optional<QString> poll();

private:
    void open();
    void reportOnce(const QString &what);

    QString m_dataFolder;
    Prompter &m_prompter;
    int m_limitMs;
    bool m_on = false;
    Kind m_kind = Kind::Library;
    QString m_pcscName;
    bool m_opened = false;
    bool m_reported = false;
    std::unique_ptr<CardReader> m_reader;
};
