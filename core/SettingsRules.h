#pragma once

#include "core/Settings.h"

#include <QString>

/// The rules of applying the settings page, apart from the controls: what must be
/// filled in, what a value turns off, and what changed.
namespace settingsrules {

/// A check that failed: the message line and the field to focus.
struct Refusal
{
    int messageLine = 0; // 0: nothing refused
    const char *field = nullptr;
    explicit operator bool() const { return messageLine != 0; }
};

// The establishment name (longer than 3 characters) and address (longer than 9), as
// typed: checked in this order before anything is applied.
Refusal checkBeforeApply(const QString &establishmentName, const QString &address);

// After the values are taken: a password switch whose password is empty is turned off;
// growing discounts without a ladder become fixed ones.
void afterApply(SettingsData &s);

/// What applying changed beside the values.
struct Changes
{
    bool logSwitchedOn = false;
    bool logSwitchedOff = false;
    bool establishmentChanged = false; // the company or establishment name
    bool databaseChanged = false;      // the mode, server, port or database file
};
Changes compare(const SettingsData &before, const SettingsData &after);

} // namespace settingsrules
