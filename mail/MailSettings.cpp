#include "mail/MailSettings.h"

#include "core/Settings.h"

bool mailsettings::complete(const SettingsData &s)
{
    return !s.Edit_PNLogin.isEmpty() && !s.PasswordEdit_PNParol.isEmpty() && !s.Edit_PNEmail.isEmpty() &&
           !s.Edit_PNHost.isEmpty();
}

bool mailsettings::isReserved(const QString &address, const QString &reserved)
{
    const QString r = reserved.trimmed();
    return !r.isEmpty() && address.trimmed().compare(r, Qt::CaseInsensitive) == 0;
}

bool mailsettings::applyRecipientRule(SettingsData &s, const QString &reserved)
{
    if (s.Edit_OtprMail.size() >= kMinHallRecipientLength && !isReserved(s.Edit_OtprMail, reserved))
        return false;
    s.Edit_OtprMail.clear();
    s.Check_OtprMailZP = false;
    s.Check_OtprMailZI = false;
    s.CheckBox_OtprOtchMail = false;
    return true;
}

bool mailsettings::portAcceptable(int port)
{
    return MailServer::isValidPort(port);
}

MailServer mailsettings::serverOf(const SettingsData &s, const QString &caFile)
{
    MailServer server;
    server.host = s.Edit_PNHost.trimmed();
    server.port = s.SpinEdit_PNPort;
    server.login = s.Edit_PNLogin;
    server.password = s.PasswordEdit_PNParol;
    server.caFile = caFile;
    server.security = MailServer::securityForPort(s.SpinEdit_PNPort);
    return server;
}
