#include "ModePasswords.h"

#include "PasswordQuestions.h"
#include "core/EventLog.h"
#include "core/Settings.h"
#include "core/TextClean.h"

#include <chrono>

ModePasswords::ModePasswords(const SettingsData &settings, PasswordQuestions &questions, EventLog &log,
                             QString servicePassword, MonotonicMs now)
    : m_settings(settings), m_questions(questions), m_log(log),
      m_servicePassword(digitsOnly(servicePassword)), m_now(std::move(now))
{
    if (!m_now)
        m_now = [] {
            return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count());
        };
}

QString ModePasswords::readPassword(bool allowDigitPad)
{
    std::optional<QString> typed;
    if (allowDigitPad && m_settings.CheckBox_IspSensor)
        typed = m_questions.askDigitPad();
    else if (m_settings.CheckBox_IspPaswPK)
        return m_questions.askStaffCard().value_or(QString()); // the card code as read
    else
        typed = m_questions.askPasswordDialog();
    return digitsOnly(typed.value_or(QString()));
}

bool ModePasswords::lockedOut() const
{
    return m_lockedUntilMs >= 0 && m_now() < m_lockedUntilMs;
}

void ModePasswords::countWrong()
{
    if (++m_wrongTries < kMaxWrongTries)
        return;
    m_wrongTries = 0;
    m_lockedUntilMs = m_now() + int64_t(kLockoutSeconds) * 1000;
    m_log.logEvent(kLockoutEvent);
}

bool ModePasswords::check(bool required, const QString &password, bool serviceOpens)
{
    // A switch without a password guards nothing (the settings page turns it off).
    if (!required || password.isEmpty())
        return false;
    if (lockedOut())
        return true;
    const QString typed = readPassword(true);
    const bool opens =
        !typed.isEmpty() && (typed == password.toUpper() || (serviceOpens && typed == m_servicePassword));
    if (opens) {
        m_wrongTries = 0;
        return false;
    }
    countWrong();
    return true;
}

bool ModePasswords::CheckModePassword(bool required, const QString &password)
{
    return check(required, password, false);
}

bool ModePasswords::settingsModeDenied()
{
    return check(m_settings.CheckBox_ParolN, m_settings.PasEdit_ParolN, !m_servicePassword.isEmpty());
}

bool ModePasswords::cashModeDenied()
{
    return check(m_settings.CheckBox_ParolZ, m_settings.PasEdit_ParolZ, false);
}

bool ModePasswords::gameStartDenied()
{
    return check(m_settings.CheckBox_ParolZapIgr, m_settings.Password_ParolZapIgr, false);
}

bool ModePasswords::programCloseDenied()
{
    return check(m_settings.CheckBox_ParolZakProg, m_settings.Password_ParolZakProg, false);
}

bool ModePasswords::closeOfDayDenied()
{
    return check(m_settings.CheckBox_ParolZakDen, m_settings.Password_ParolZakDen, false);
}
