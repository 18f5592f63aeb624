#include "access/AdministratorLogin.h"

#include "ScriptedPasswordQuestions.h"
#include "access/ModePasswords.h"
#include "core/Settings.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

class AdministratorLoginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings.Panel_IspDanAdm = true;
        m_settings.Check_AutVihRP = true;
        m_settings.SpinEdit_AutVihRPI = 45;
        m_settings.administrators = {{3, QStringLiteral("Ann"), QStringLiteral("111"), false},
                                     {4, QStringLiteral("Bob"), QStringLiteral("222"), false}};
    }
    AdministratorLogin &login(const QString &service = {})
    {
        m_passwords = std::make_unique<ModePasswords>(m_settings, m_questions, m_log, service);
        m_login =
            std::make_unique<AdministratorLogin>(m_settings, *m_passwords, m_questions, m_log, m_prompter);
        return *m_login;
    }

    SettingsData m_settings;
    ScriptedPasswordQuestions m_questions;
    RecordingEventLog m_log;
    ScriptedPrompter m_prompter;
    std::unique_ptr<ModePasswords> m_passwords;
    std::unique_ptr<AdministratorLogin> m_login;
};

TEST_F(AdministratorLoginTest, WrongAndCancelledEntriesRepeatUntilAListedPassword)
{
    AdministratorLogin &l = login();
    m_questions.answers = {QStringLiteral("999"), std::nullopt, QStringLiteral("2-2-2")};
    EXPECT_TRUE(l.logIn(false, true));
    EXPECT_FALSE(m_questions.exhausted);
    EXPECT_EQ(m_questions.asked.size(), 3);
    EXPECT_EQ(l.currentId(), 4);
    EXPECT_EQ(l.currentName(), QStringLiteral("Bob"));
    ASSERT_EQ(m_log.entries.size(), 1);
    EXPECT_EQ(m_log.entries[0].code, AdministratorLogin::kAdministratorLogIn);
    EXPECT_EQ(m_log.entries[0].object, AdministratorLogin::kStaffObject);
    EXPECT_EQ(m_log.entries[0].id, 4);
    EXPECT_TRUE(l.autoLogOutArmed());
    EXPECT_EQ(l.autoLogOutIntervalMs(), 45000);
    EXPECT_EQ(m_prompter.clicks, 1);

    // The automatic log-out writes the log-out of Bob, then Ann logs in.
    m_questions.answers = {QStringLiteral("111")};
    EXPECT_TRUE(l.autoLogOutTick(true));
    ASSERT_EQ(m_log.entries.size(), 3);
    EXPECT_EQ(m_log.entries[1].code, AdministratorLogin::kAdministratorLogOut);
    EXPECT_EQ(m_log.entries[1].id, 4);
    EXPECT_EQ(l.currentName(), QStringLiteral("Ann"));
}

TEST_F(AdministratorLoginTest, ServicePasswordEndsTheLoopWithoutAnAdministrator)
{
    AdministratorLogin &l = login(QStringLiteral("7777"));
    m_questions.answers = {QString(), QStringLiteral("7777")};
    EXPECT_TRUE(l.logIn(false, true));
    EXPECT_EQ(l.currentId(), 0);
    EXPECT_TRUE(l.currentName().isEmpty());
    EXPECT_EQ(m_questions.asked.size(), 2); // an empty entry is not the (unset) service password
}

TEST_F(AdministratorLoginTest, StaffCardsReplaceThePasswordDialog)
{
    m_settings.CheckBox_IspPaswPK = true;
    m_settings.CheckBox_IspSensor = true; // the digit pad is for mode passwords only
    AdministratorLogin &l = login();
    m_questions.answers = {QStringLiteral("111")};
    EXPECT_TRUE(l.logIn(false, true));
    EXPECT_EQ(m_questions.asked, QStringList{QStringLiteral("card")});
    EXPECT_EQ(l.currentId(), 3);
}

TEST_F(AdministratorLoginTest, NothingIsAskedOutsideTheGameWindowOrWithoutLogIn)
{
    struct Row
    {
        const char *why;
        bool logInOn;
        bool inGameWindow;
        bool emptyList;
    };
    for (const Row &row : {Row{"log-in off", false, true, false}, Row{"cash mode", true, false, false},
                           Row{"empty list", true, true, true}}) {
        SCOPED_TRACE(row.why);
        SetUp();
        m_settings.Panel_IspDanAdm = row.logInOn;
        if (row.emptyList)
            m_settings.administrators.clear();
        m_questions.asked.clear();
        AdministratorLogin &l = login();
        EXPECT_FALSE(l.logIn(true, row.inGameWindow));
        EXPECT_TRUE(m_questions.asked.isEmpty());
        EXPECT_FALSE(l.autoLogOutArmed());
    }
    EXPECT_TRUE(m_log.entries.isEmpty());
}

TEST_F(AdministratorLoginTest, AStopEndsTheLoop)
{
    AdministratorLogin &l = login();
    m_questions.answers = {QStringLiteral("5")}; // then the script runs out: the program stops
    EXPECT_TRUE(l.logIn(false, true));
    EXPECT_EQ(l.currentId(), 0);
    EXPECT_TRUE(m_log.entries.isEmpty());
}

} // namespace
