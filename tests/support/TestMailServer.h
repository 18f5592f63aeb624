#pragma once

#include "core/Settings.h"
#include "mail/MailServer.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

/// The test mail servers of scripts/services/smtp.sh and the messages they received.
/// Without the service the test fails (it never skips).
namespace testmail {

inline QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// True when the service's variables are set; the caller asserts it.
inline bool available()
{
    return !env("KIOSK_SMTP_PORT").isEmpty() && !env("KIOSK_SMTP_SPOOL").isEmpty() &&
           !env("KIOSK_SMTP_CA").isEmpty();
}
inline const char *kMissing = "the test mail servers are not running (scripts/services/smtp.sh start)";

enum class Kind
{
    Auth,       // implicit TLS, AUTH required
    StartTls,   // STARTTLS required, then AUTH
    NoAuth,     // implicit TLS, no AUTH offered
    SelfSigned, // a certificate not from the test CA
};

inline MailServer server(Kind kind = Kind::Auth)
{
    MailServer s;
    s.host = env("KIOSK_SMTP_HOST").isEmpty() ? QStringLiteral("localhost") : env("KIOSK_SMTP_HOST");
    const char *port = kind == Kind::Auth       ? "KIOSK_SMTP_PORT"
                       : kind == Kind::StartTls ? "KIOSK_SMTP_STARTTLS_PORT"
                       : kind == Kind::NoAuth   ? "KIOSK_SMTP_NOAUTH_PORT"
                                                : "KIOSK_SMTP_SELFSIGNED_PORT";
    s.port = env(port).toInt();
    s.login = env("KIOSK_SMTP_LOGIN");
    s.password = env("KIOSK_SMTP_PASSWORD");
    s.caFile = env("KIOSK_SMTP_CA");
    s.security = kind == Kind::StartTls ? MailSecurity::StartTls : MailSecurity::ImplicitTls;
    s.timeLimit = std::chrono::seconds(20);
    return s;
}

// The mail settings of the hall pointed at a test server (the sender address too).
inline void useServer(SettingsData &s, Kind kind = Kind::Auth)
{
    const MailServer m = server(kind);
    s.Edit_PNHost = m.host;
    s.SpinEdit_PNPort = m.port;
    s.Edit_PNLogin = m.login;
    s.PasswordEdit_PNParol = m.password;
    s.Edit_PNEmail = QStringLiteral("hall@kiosk.test");
}

// A recipient no other test uses.
inline QString uniqueRecipient(const QString &tag)
{
    return tag + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(12) +
           QStringLiteral("@hall.test");
}

// The messages received for `recipient`, read with Python's email module; waits up to
// `waitMs` for at least `atLeast` of them.
inline QJsonArray received(const QString &recipient, int atLeast = 1, int waitMs = 5000)
{
    QDeadlineTimer deadline(waitMs);
    QJsonArray found;
    do {
        QProcess p;
        p.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(KIOSK_TEST_SOURCE_DIR "/mail/read_mail.py"), env("KIOSK_SMTP_SPOOL"), recipient});
        p.waitForFinished(30000);
        found = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
        if (found.size() >= atLeast)
            break;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return found;
}

} // namespace testmail
