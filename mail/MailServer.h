#pragma once

#include <QString>
#include <chrono>

/// How the connection to the mail server is protected.
enum class MailSecurity
{
    ImplicitTls, // encrypted from the first byte (smtps, port 465 and any unusual port)
    StartTls     // plain greeting, then STARTTLS required before anything else (ports 25, 587, 2525)
};

/// The mail server and the account the hall sends with.
struct MailServer
{
    QString host;
    int port = 465;
    QString login;
    QString password; // never logged, never part of an error text
    QString caFile;   // the certificate authorities to trust; empty: the system's
    MailSecurity security = MailSecurity::ImplicitTls;
    std::chrono::seconds timeLimit{60}; // the whole exchange, connection included

    // The submission ports that speak plain SMTP first use STARTTLS; every other port
    // is implicit TLS, as the hall has always connected.
    static MailSecurity securityForPort(int port);
    // A host name or an IPv4 address: letters, digits, dots and hyphens only, so the
    // host cannot change the rest of the server's address.
    static bool isValidHost(const QString &host);
    static bool isValidPort(int port) { return port >= 1 && port <= 65535; }
};
