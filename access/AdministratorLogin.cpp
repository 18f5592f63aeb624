#include "AdministratorLogin.h"

#include "AdministratorList.h"
#include "ModePasswords.h"
#include "PasswordQuestions.h"
#include "core/EventLog.h"
#include "core/Prompter.h"
#include "core/Settings.h"

AdministratorLogin::AdministratorLogin(const SettingsData &settings, ModePasswords &passwords,
                                       PasswordQuestions &questions, EventLog &log, Prompter &prompter)
    : m_settings(settings), m_passwords(passwords), m_questions(questions), m_log(log), m_prompter(prompter)
{
}

bool AdministratorLogin::active(bool inGameWindow) const
{
    return m_settings.Panel_IspDanAdm && inGameWindow && !m_settings.administrators.isEmpty();
}

int AdministratorLogin::autoLogOutIntervalMs() const
{
    return qMax(1, m_settings.SpinEdit_AutVihRPI) * 1000;
}

void AdministratorLogin::clear()
{
    m_id = 0;
    m_name.clear();
}

bool AdministratorLogin::logIn(bool writeLogOut, bool inGameWindow)
{
    m_autoLogOutArmed = false;
    if (!active(inGameWindow))
        return false;
    if (writeLogOut)
        m_log.logEvent(kAdministratorLogOut, kStaffObject, m_id, m_name);
    clear();
    // The list is read-only here; the rules class only looks the password up.
    QList<Administrator> list = m_settings.administrators;
    const AdministratorList admins(list);
    for (;;) {
        if (m_questions.stopRequested())
            return true; // the program is stopping: nobody is logged in
        const QString typed = m_passwords.readPassword(false);
        if (const int row = admins.findByPassword(typed); row >= 0) {
            m_id = list[row].ID;
            m_name = list[row].Naim;
            break;
        }
        if (!typed.isEmpty() && typed == m_passwords.servicePassword())
            break;
    }
    m_log.logEvent(kAdministratorLogIn, kStaffObject, m_id, m_name);
    m_autoLogOutArmed = m_settings.Check_AutVihRP;
    m_prompter.ClickSound();
    return true;
}
