#pragma once

/// Action codes of the event log: the ACTION column of the LOG table and the code of a
/// log.v17 record. The numbers are stored; never renumber.
enum class ActionCode : int
{
    ProgramStarted = 1,
    ProgramEnded = 2,
    LogSwitchedOff = 3,
    LogSwitchedOn = 4,
    SettingsApplied = 5,
    SettingsSaved = 19,
    EstablishmentSwitched = 20,
    CloseOfCashMailed = 45,    // the workbook e-mail of a closed day reached the server
    CloseOfCashNotMailed = 46, // it did not
    ReceiptPrinted = 65,
    TerminalAnswer = 86,
    GameAdded = 101,
    GameEdited = 102,
    GameDeleted = 103,
    PlayStarted = 104,
    PlayEnded = 105,
    // The hall's own lines, beyond the family's shared range.
    PlayInterrupted = 901,       // a paid play a crash or power cut cut off, found at start
    PlayResumed = 902,           // the visitor went on with it
    PlayDismissed = 903,         // the operator settled it otherwise
    HistoryJournalDamaged = 904, // the order history's journal could not be read to its end
    LedgerEntryRefused = 905,    // the shared database kept refusing an order: set aside
};

/// The kind of object an event names (the NTAB column).
enum class LogObject : int
{
    None = 0,
    Terminal = 9,
    CashDays = 11,
    Orders = 15,
    Establishments = 12,
};
