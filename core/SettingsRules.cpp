#include "core/SettingsRules.h"

#include "core/MessageNumbers.h"
#include "core/TextClean.h"

#include <utility>

namespace {
constexpr int kMinEstablishmentName = 4; // longer than 3 characters
constexpr int kMinAddress = 10;          // longer than 9 characters
} // namespace

settingsrules::Refusal settingsrules::checkBeforeApply(const QString &establishmentName,
                                                       const QString &address)
{
    if (cleanText(establishmentName).size() < kMinEstablishmentName)
        return Refusal{msg::NoEstablishment, "Edit_Name_Zavd"};
    if (cleanText(address).size() < kMinAddress)
        return Refusal{msg::ShortAddress, "Edit_Adr_Zavd"};
    return {};
}

void settingsrules::afterApply(SettingsData &s)
{
    const std::pair<bool SettingsData::*, QString SettingsData::*> passwords[] = {
        {&SettingsData::CheckBox_ParolN, &SettingsData::PasEdit_ParolN},
        {&SettingsData::CheckBox_ParolZ, &SettingsData::PasEdit_ParolZ},
        {&SettingsData::CheckBox_ParolZapIgr, &SettingsData::Password_ParolZapIgr},
        {&SettingsData::CheckBox_ParolZakProg, &SettingsData::Password_ParolZakProg},
        {&SettingsData::CheckBox_ParolZakDen, &SettingsData::Password_ParolZakDen},
    };
    for (const auto &[on, password] : passwords)
        if ((s.*password).isEmpty())
            s.*on = false;
    if (s.discountKind == 1 && s.ladder.isEmpty())
        s.discountKind = 0;
}

settingsrules::Changes settingsrules::compare(const SettingsData &before, const SettingsData &after)
{
    Changes c;
    c.logSwitchedOn = !before.CheckBox_VestiLog && after.CheckBox_VestiLog;
    c.logSwitchedOff = before.CheckBox_VestiLog && !after.CheckBox_VestiLog;
    c.establishmentChanged =
        before.Edit_Name_Firm != after.Edit_Name_Firm || before.Edit_Name_Zavd != after.Edit_Name_Zavd;
    c.databaseChanged =
        before.databaseMode != after.databaseMode || before.Edit_IPServer != after.Edit_IPServer ||
        before.Edit_FileBD != after.Edit_FileBD || before.SpinEdit_Portt != after.SpinEdit_Portt;
    return c;
}
