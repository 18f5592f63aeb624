#pragma once

#include "core/CardHolder.h"
#include "core/DiscountStep.h"

#include <QImage>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class Database;
class EventLog;
class Money;
class ProgramClock;
class Prompter;
struct SettingsData;

/// What the operator typed into the holder editor of the cards page.
struct HolderInput
{
    QString name;         // Edit_FIOKientDK, as typed
    QString address;      // Edit_AdresKientDK
    QString phone;        // Edit_TelKientDK
    QString email;        // Edit_EmailKientDK
    QString code;         // Edit_KodKientDK, as typed: only its digits count
    QString photoPath;    // Edit_FotoKientDK: a picture anywhere, or the stored photo's file name
    int32_t birthday = 0; // DateEdit_DRKientDK as a day number; 0 = not set
    double advance = 0;   // CalcEdit_PredoplKientDK
    int discount = 0;     // SpinEdit_SkidKientDK
};

/// The field the cards page focuses after a refused change.
enum class HolderField
{
    None,
    Name,
    Code,
    Photo,
    Threshold
};

/// How a change of the registry or the ladder ended.
struct RegistryOutcome
{
    bool done = false;
    HolderField focus = HolderField::None; // the offending field of a refused change
    int row = -1;                          // the row to select afterwards; -1 = none
};

/// The client-card registry and the discount ladder kept in the settings: editing
/// with its checks, the holders' photos, sorting, search and the counter resets. Every
/// change marks the settings changed through the given callback; messages and
/// questions go through the prompter.
class CardRegistry
{
public:
    // Event-log codes of the registry (object kind 3, the card holders).
    static constexpr int kLogHolderDeleted = 28;
    static constexpr int kLogHolderAdded = 29;
    static constexpr int kLogHolderEdited = 30;
    static constexpr int kLogObjectHolders = 3;
    static constexpr int kMaxPhotoHeight = 600; // taller photos are scaled down to this height

    // database: the shared database, or null; server mode is its live mode.
    CardRegistry(SettingsData &settings, const QString &dataFolder, const ProgramClock &clock,
                 Prompter &prompter, EventLog &log, const Money &money, Database *database = nullptr);

    const QList<CardHolder> &holders() const;
    const QList<DiscountStep> &ladder() const;
    QString photoFolder() const;
    bool serverMode() const;
    void setChangedCallback(std::function<void()> changed) { m_changed = std::move(changed); }

    // ---- holders (Button_AddKlientDK, Button_RedKlientDK, Button_UdalKlientDK)
    RegistryOutcome addHolder(const HolderInput &input);
    // row: the selected row, -1 = none (the first row is edited).
    RegistryOutcome editHolder(int row, const HolderInput &input);
    // Asks first; the row to select afterwards, or -1 when nothing was removed.
    RegistryOutcome deleteHolder(int row);
    // The photo of a holder as the list click shows it; a null image when there is none
    // (a missing photo also clears the holder's Foto).
    QImage holderPhoto(int row);

    // Copies a picture into dest as JPEG, scaled down to 600 pixels high when taller.
    // False (dest unwritten) when src is no readable picture.
    static bool copyPhoto(const QString &src, const QString &dest);

    // ---- sorting (ListView_DK column click): column 1..13; the registry is reordered.
    void sortBy(int column, bool descending);

    // ---- search (Button_PoiskDK)
    bool searchInProgress() const { return m_searchPos > 0; }
    const QString &lastSearchText() const { return m_searchText; }
    // Searches for text from the current position on; the found row, or -1 (with the
    // message shown). A find in the last row shows the "search over" message.
    int searchNext(const QString &text);
    void restartSearch() { m_searchPos = 0; }

    // ---- the ladder (Button_AddNarSkidDK, Button_RedNarSkidDK, Button_UdalNarSkidDK)
    RegistryOutcome addStep(double typedThreshold, int percent);
    RegistryOutcome editStep(int row, double typedThreshold, int percent);
    RegistryOutcome deleteStep(int row);

    // ---- counters (Button_SbrosNarDK, and the automatic reset at start)
    bool resetCountersAsked();
    // Once at start: with cards on, the growing scheme and the automatic reset, when the
    // month (or year) of the last reset differs from the current one. True when reset.
    bool resetCountersWhenDue();

private:
    int findName(const QString &name, int except) const;
    int findCode(const QString &code, int except) const;
    bool clearPhotoName(const QString &photoPath, bool ask);
    QString storePhoto(const QString &photoPath);
    bool resetCounters(bool atStart);
    void changed();
    void log(int code, const QString &text);

    SettingsData &m_settings;
    QString m_dataFolder;
    const ProgramClock &m_clock;
    Prompter &m_prompter;
    EventLog &m_log;
    const Money &m_money;
    Database *m_database;
    std::function<void()> m_changed;
    int m_searchPos = 0;
    QString m_searchText;
};
