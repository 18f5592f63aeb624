#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class EventLog;
class PasswordQuestions;
struct SettingsData;

/// The mode passwords (CheckModePassword): settings mode, cash mode, game start,
/// program close and close of day, asked through the entry way the settings choose.
/// After kMaxWrongTries wrong passwords in a row every check is refused for
/// kLockoutSeconds without asking, and the lockout is logged once.
class ModePasswords
{
public:
    static constexpr int kMaxWrongTries = 5;
    static constexpr int kLockoutSeconds = 30;
    // Event code of a lockout: a code the report describes with an empty line.
    static constexpr int kLockoutEvent = 91;
    using MonotonicMs = std::function<int64_t()>;
    // Keys of kiosk.ini (readable by its owner only): the service password and the
    // command that switches the computer off (empty: systemd-logind).
    static constexpr char kServicePasswordKey[] = "access/service_password";
    static constexpr char kPowerOffCommandKey[] = "access/power_off_command";

    // servicePassword: the installation's service password ("" opens nothing).
    // now: a monotonic clock in milliseconds (a steady clock when empty).
    ModePasswords(const SettingsData &settings, PasswordQuestions &questions, EventLog &log,
                  QString servicePassword = {}, MonotonicMs now = {});

    // True when the entry is refused: asks only when required and a password is stored.
    bool CheckModePassword(bool required, const QString &password);

    bool settingsModeDenied(); // the settings password or the service password opens
    bool cashModeDenied();
    bool gameStartDenied();
    bool programCloseDenied();
    bool closeOfDayDenied();

    // Reads one password through the entry way the settings choose; "" when cancelled.
    QString readPassword(bool allowDigitPad);
    bool lockedOut() const;
    int wrongTries() const { return m_wrongTries; }
    const QString &servicePassword() const { return m_servicePassword; }

private:
    bool check(bool required, const QString &password, bool serviceOpens);
    void countWrong();

    const SettingsData &m_settings;
    PasswordQuestions &m_questions;
    EventLog &m_log;
    QString m_servicePassword;
    MonotonicMs m_now;
    int m_wrongTries = 0;
    int64_t m_lockedUntilMs = -1;
};
