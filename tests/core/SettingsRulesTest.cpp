#include "core/SettingsRules.h"

#include "core/MessageNumbers.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsRules, NameAndAddressAreCheckedInOrderAfterCleaning)
{
    struct Case
    {
        const char *name;
        const char *address;
        int line;
        const char *field;
    } cases[] = {
        {"Зал", "ул. Морская, 1", msg::NoEstablishment, "Edit_Name_Zavd"},
        {" 'З'а'л' ", "ул. Морская, 1", msg::NoEstablishment, "Edit_Name_Zavd"}, // 3 letters once cleaned
        {"Зал 1", "ул. Мира", msg::ShortAddress, "Edit_Adr_Zavd"},
        {"Зал", "ул.", msg::NoEstablishment, "Edit_Name_Zavd"}, // the name is checked first
        {"Зал 1", "ул. Мира, 10", 0, nullptr},
    };
    for (const Case &c : cases) {
        const auto refused =
            settingsrules::checkBeforeApply(QString::fromUtf8(c.name), QString::fromUtf8(c.address));
        EXPECT_EQ(refused.messageLine, c.line) << c.name << " / " << c.address;
        EXPECT_STREQ(refused.field, c.field) << c.name << " / " << c.address;
    }
}

TEST(SettingsRules, EmptyPasswordsTurnTheirSwitchesOffAndGrowingDiscountsNeedALadder)
{
    SettingsData s;
    s.CheckBox_ParolN = s.CheckBox_ParolZ = s.CheckBox_ParolZakDen = true;
    s.PasEdit_ParolN = QStringLiteral("1234");
    s.discountKind = 1;
    settingsrules::afterApply(s);
    EXPECT_TRUE(s.CheckBox_ParolN);
    EXPECT_FALSE(s.CheckBox_ParolZ);
    EXPECT_FALSE(s.CheckBox_ParolZakDen);
    EXPECT_EQ(s.discountKind, 0);

    s.discountKind = 1;
    s.ladder.append(DiscountStep{});
    settingsrules::afterApply(s);
    EXPECT_EQ(s.discountKind, 1);
}

TEST(SettingsRules, ChangesSayWhatMoved)
{
    SettingsData before;
    before.CheckBox_VestiLog = true;
    SettingsData after = before;
    EXPECT_FALSE(settingsrules::compare(before, after).databaseChanged);
    after.CheckBox_VestiLog = false;
    after.SpinEdit_Portt = 3051;
    after.Edit_Name_Zavd = QStringLiteral("Зал 2");
    const auto c = settingsrules::compare(before, after);
    EXPECT_TRUE(c.logSwitchedOff);
    EXPECT_FALSE(c.logSwitchedOn);
    EXPECT_TRUE(c.databaseChanged);
    EXPECT_TRUE(c.establishmentChanged);
}

} // namespace
