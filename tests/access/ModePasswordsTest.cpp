#include "access/ModePasswords.h"

#include "ScriptedPasswordQuestions.h"
#include "core/Settings.h"
#include "support/RecordingEventLog.h"

#include <gtest/gtest.h>

namespace {

struct Fixture
{
    SettingsData settings;
    ScriptedPasswordQuestions questions;
    RecordingEventLog log;
    int64_t nowMs = 1000;
    ModePasswords passwords(const QString &service = {})
    {
        return ModePasswords(settings, questions, log, service, [this] { return nowMs; });
    }
};

TEST(ModePasswordsTest, EachModeOpensOnlyWithItsOwnPassword)
{
    struct Row
    {
        const char *mode;
        bool SettingsData::*on;
        QString SettingsData::*password;
        bool (ModePasswords::*denied)();
    };
    const Row rows[] = {
        {"settings", &SettingsData::CheckBox_ParolN, &SettingsData::PasEdit_ParolN,
         &ModePasswords::settingsModeDenied},
        {"cash", &SettingsData::CheckBox_ParolZ, &SettingsData::PasEdit_ParolZ,
         &ModePasswords::cashModeDenied},
        {"game start", &SettingsData::CheckBox_ParolZapIgr, &SettingsData::Password_ParolZapIgr,
         &ModePasswords::gameStartDenied},
        {"program close", &SettingsData::CheckBox_ParolZakProg, &SettingsData::Password_ParolZakProg,
         &ModePasswords::programCloseDenied},
        {"close of day", &SettingsData::CheckBox_ParolZakDen, &SettingsData::Password_ParolZakDen,
         &ModePasswords::closeOfDayDenied},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.mode);
        Fixture f;
        f.settings.*row.on = true;
        f.settings.*row.password = QStringLiteral("4711");
        ModePasswords p = f.passwords();
        // Right (non-digits dropped), wrong, cancelled.
        f.questions.answers = {QStringLiteral("47-11"), QStringLiteral("4712"), std::nullopt};
        EXPECT_FALSE((p.*row.denied)());
        EXPECT_TRUE((p.*row.denied)());
        EXPECT_TRUE((p.*row.denied)());
        EXPECT_EQ(f.questions.asked.size(), 3);
        // Switched off, or on with an empty password: nothing is asked.
        f.settings.*row.on = false;
        EXPECT_FALSE((p.*row.denied)());
        f.settings.*row.on = true;
        (f.settings.*row.password).clear();
        EXPECT_FALSE((p.*row.denied)());
        EXPECT_EQ(f.questions.asked.size(), 3);
    }
}

TEST(ModePasswordsTest, TheSettingEntryWayIsUsed)
{
    struct Row
    {
        bool touch;
        bool staffCards;
        const char *way;
    };
    for (const Row &row : {Row{false, false, "dialog"}, Row{true, false, "pad"}, Row{false, true, "card"},
                           Row{true, true, "pad"}}) {
        SCOPED_TRACE(row.way);
        Fixture f;
        f.settings.CheckBox_IspSensor = row.touch;
        f.settings.CheckBox_IspPaswPK = row.staffCards;
        f.settings.CheckBox_ParolZ = true;
        f.settings.PasEdit_ParolZ = QStringLiteral("12");
        f.questions.answers = {QStringLiteral("12")};
        EXPECT_FALSE(f.passwords().cashModeDenied());
        EXPECT_EQ(f.questions.asked, QStringList{QLatin1String(row.way)});
    }
}

TEST(ModePasswordsTest, ServicePasswordOpensSettingsModeOnlyWhenSet)
{
    Fixture f;
    f.settings.CheckBox_ParolN = true;
    f.settings.PasEdit_ParolN = QStringLiteral("1111");
    f.settings.CheckBox_ParolZ = true;
    f.settings.PasEdit_ParolZ = QStringLiteral("2222");
    ModePasswords withService = f.passwords(QStringLiteral("9090"));
    f.questions.answers = {QStringLiteral("9090"), QStringLiteral("9090")};
    EXPECT_FALSE(withService.settingsModeDenied());
    EXPECT_TRUE(withService.cashModeDenied()); // the service password opens settings mode only

    // Without a service password an empty entry never opens.
    ModePasswords without = f.passwords();
    f.questions.answers = {QString()};
    EXPECT_TRUE(without.settingsModeDenied());
}

TEST(ModePasswordsTest, FiveWrongTriesLockEveryEntryFor30SecondsAndLogOnce)
{
    Fixture f;
    f.settings.CheckBox_ParolZ = true;
    f.settings.PasEdit_ParolZ = QStringLiteral("555");
    f.settings.CheckBox_ParolN = true;
    f.settings.PasEdit_ParolN = QStringLiteral("666");
    ModePasswords p = f.passwords();
    for (int i = 0; i < 4; ++i)
        f.questions.answers.append(QStringLiteral("1"));
    f.questions.answers.append(QStringLiteral("555")); // a right one resets the count
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p.cashModeDenied(), i < 4);
    EXPECT_FALSE(p.lockedOut());
    for (int i = 0; i < 5; ++i)
        f.questions.answers.append(QStringLiteral("2"));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(p.cashModeDenied());
    EXPECT_TRUE(p.lockedOut());
    EXPECT_EQ(f.log.codes(), QList<int>{ModePasswords::kLockoutEvent});

    // Locked: even the right password of another mode is not asked for.
    const qsizetype askedBefore = f.questions.asked.size();
    f.questions.answers = {QStringLiteral("666")};
    f.nowMs += 29'999;
    EXPECT_TRUE(p.settingsModeDenied());
    EXPECT_EQ(f.questions.asked.size(), askedBefore);
    EXPECT_EQ(f.log.entries.size(), 1);
    // 30 seconds later it opens again.
    f.nowMs += 1;
    EXPECT_FALSE(p.settingsModeDenied());
    EXPECT_FALSE(p.lockedOut());
}

} // namespace
