#pragma once

#include <QString>

class EventLog;
class ModePasswords;
class PasswordQuestions;
class Prompter;
struct SettingsData;

/// The administrator log-in of the game window (AdministratorLogin): while log-in is on
/// and the list is not empty, the current staff member is logged out and the password
/// is asked until a listed one (or the service password) is entered; the loop cannot be
/// cancelled. The window runs the timers: the log-in 300 ms after entering the game
/// window and the automatic log-out, whose tick is autoLogOutTick().
class AdministratorLogin
{
public:
    static constexpr int kAdministratorLogIn = 93;  // event code
    static constexpr int kAdministratorLogOut = 94; // event code
    static constexpr int kStaffObject = 6;          // object kind of a staff member
    static constexpr int kDelayAfterGameWindowMs = 300;

    AdministratorLogin(const SettingsData &settings, ModePasswords &passwords, PasswordQuestions &questions,
                       EventLog &log, Prompter &prompter);

    // Log-in is asked only in the game window, with log-in on and a non-empty list.
    bool active(bool inGameWindow) const;
    // Runs the loop; returns true when the current administrator changed.
    bool logIn(bool writeLogOut, bool inGameWindow);
    // The automatic log-out's tick: logs out and asks again.
    bool autoLogOutTick(bool inGameWindow) { return logIn(true, inGameWindow); }
    // Entering the game window forgets the current administrator (no log entry).
    void clear();

    int currentId() const { return m_id; }
    const QString &currentName() const { return m_name; }
    bool autoLogOutArmed() const { return m_autoLogOutArmed; }
    int autoLogOutIntervalMs() const;

private:
    const SettingsData &m_settings;
    ModePasswords &m_passwords;
    PasswordQuestions &m_questions;
    EventLog &m_log;
    Prompter &m_prompter;
    int m_id = 0;
    QString m_name;
    bool m_autoLogOutArmed = false;
};
