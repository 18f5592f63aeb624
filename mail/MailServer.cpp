#include "mail/MailServer.h"

MailSecurity MailServer::securityForPort(int port)
{
    switch (port) {
    case 25:
    case 587:
    case 2525:
        return MailSecurity::StartTls;
    default:
        return MailSecurity::ImplicitTls;
    }
}

bool MailServer::isValidHost(const QString &host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    for (QChar c : host) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                        u == '.' || u == '-';
        if (!ok)
            return false;
    }
    return true;
}
