#pragma once

#include "mail/MailMessage.h"
#include "mail/MailServer.h"

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <functional>

/// What became of one message.
enum class MailOutcome
{
    Sent,       // the server accepted it
    BadAddress, // the sender or the recipient is no plain address
    BadServer,  // no usable host or port
    AttachmentUnreadable,
    ConnectionFailed,    // no connection, or the server broke it off
    CertificateRejected, // the server's certificate could not be verified
    AuthNotOffered,      // a login is set but the server offers no AUTH: nothing is sent
    LoginRefused,
    Refused, // the server refused the sender, the recipient or the message
    TimedOut,
    Cancelled // the hall is closing
};

struct MailResult
{
    MailOutcome outcome = MailOutcome::Sent;
    QString detail; // what the mail library said; never holds the password
    bool sent() const { return outcome == MailOutcome::Sent; }
};

/// Sends e-mails through an SMTP server with TLS (libcurl), one after the other on a
/// worker thread of its own, each within the server's time limit; the window never
/// waits for the network. Each result comes back on the thread that owns the sender.
class MailSender : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const MailResult &)>;

    explicit MailSender(QObject *parent = nullptr);
    ~MailSender() override; // aborts what is under way and waits for the worker

    // Queues the message; `done` (may be empty) runs on this object's thread.
    void send(const MailServer &server, const MailMessage &message, Done done = {});
    // Sends on the calling thread and returns when the exchange is over.
    static MailResult sendNow(const MailServer &server, const MailMessage &message,
                              const std::atomic_bool *cancel = nullptr);

    int pending() const { return m_pending; }
    // Runs the event loop until every queued message has its result, at most `ms`.
    bool waitForIdle(int ms);

Q_SIGNALS:
    void finished(const MailResult &result);

private:
    QThreadPool m_worker;
    std::atomic_bool m_cancel{false};
    int m_pending = 0;
};
