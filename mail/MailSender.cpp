#include "mail/MailSender.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QUuid>
#include <cstring>
#include <curl/curl.h>
#include <mutex>

namespace {

void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// The state of one exchange, shared with libcurl's callbacks.
struct Exchange
{
    QByteArray data;
    qsizetype offset = 0;
    bool loginRequired = false;
    bool authSent = false;       // an AUTH command went out
    bool refusedForAuth = false; // the body was held back: no AUTH before DATA
    const std::atomic_bool *cancel = nullptr;
};

// libcurl leaves the login out when the server offers no AUTH and sends anyway; the
// body is only asked for after DATA, so holding it back there sends nothing.
size_t readBody(char *buffer, size_t size, size_t count, void *user)
{
    auto *x = static_cast<Exchange *>(user);
    if (x->loginRequired && !x->authSent) {
        x->refusedForAuth = true;
        return CURL_READFUNC_ABORT;
    }
    const size_t n = std::min(size * count, size_t(x->data.size() - x->offset));
    std::memcpy(buffer, x->data.constData() + x->offset, n);
    x->offset += qsizetype(n);
    return n;
}

// Watches the commands that go out for AUTH (only their first word is looked at: the
// rest carries the credentials).
int watchCommands(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    auto *x = static_cast<Exchange *>(user);
    if (type == CURLINFO_HEADER_OUT && size >= 5 && strncasecmp(data, "AUTH ", 5) == 0)
        x->authSent = true;
    return 0;
}

int progress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *x = static_cast<Exchange *>(user);
    return x->cancel && x->cancel->load() ? 1 : 0;
}

MailOutcome outcomeOf(CURLcode code, const Exchange &x)
{
    switch (code) {
    case CURLE_OK:
        return MailOutcome::Sent;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return MailOutcome::CertificateRejected;
    case CURLE_LOGIN_DENIED:
        return MailOutcome::LoginRefused;
    case CURLE_OPERATION_TIMEDOUT:
        return MailOutcome::TimedOut;
    case CURLE_ABORTED_BY_CALLBACK:
        return x.refusedForAuth ? MailOutcome::AuthNotOffered : MailOutcome::Cancelled;
    case CURLE_SEND_ERROR:
        return MailOutcome::Refused; // MAIL FROM or RCPT TO answered with an error
    default:
        return MailOutcome::ConnectionFailed;
    }
}

QByteArray envelopeAddress(const QString &address)
{
    return '<' + address.toLatin1() + '>';
}

} // namespace

MailSender::MailSender(QObject *parent) : QObject(parent)
{
    m_worker.setMaxThreadCount(1); // one message after the other, in the order queued
}

MailSender::~MailSender()
{
    m_cancel = true;
    m_worker.clear();
    m_worker.waitForDone();
}

void MailSender::send(const MailServer &server, const MailMessage &message, Done done)
{
    ++m_pending;
    m_worker.start([this, server, message, done = std::move(done)] {
        const MailResult result = sendNow(server, message, &m_cancel);
        QMetaObject::invokeMethod(
            this,
            [this, result, done] {
                --m_pending;
                if (done)
                    done(result);
                Q_EMIT finished(result);
            },
            Qt::QueuedConnection);
    });
}

bool MailSender::waitForIdle(int ms)
{
    QDeadlineTimer deadline(ms);
    while (m_pending > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return m_pending == 0;
}

MailResult MailSender::sendNow(const MailServer &server, const MailMessage &message,
                               const std::atomic_bool *cancel)
{
    if (!MailServer::isValidHost(server.host) || !MailServer::isValidPort(server.port))
        return {MailOutcome::BadServer, {}};
    if (!mailtext::isPlainAddress(message.to) || !mailtext::isPlainAddress(message.fromAddress))
        return {MailOutcome::BadAddress, {}};
    QByteArray attachment;
    if (!message.attachmentPath.isEmpty()) {
        QFile file(message.attachmentPath);
        if (!file.open(QIODevice::ReadOnly))
            return {MailOutcome::AttachmentUnreadable, message.attachmentPath};
        attachment = file.readAll();
    }

    initialiseCurl();
    Exchange x;
    x.data = mailtext::compose(message, attachment, QDateTime::currentDateTime(),
                               "=_kiosk_" + QUuid::createUuid().toByteArray(QUuid::Id128));
    x.loginRequired = !server.login.isEmpty();
    x.cancel = cancel;

    CURL *curl = curl_easy_init();
    if (!curl)
        return {MailOutcome::ConnectionFailed, QStringLiteral("curl_easy_init")};
    const bool implicit = server.security == MailSecurity::ImplicitTls;
    const QByteArray url =
        (implicit ? "smtps://" : "smtp://") + server.host.toLatin1() + ':' + QByteArray::number(server.port);
    const QByteArray from = envelopeAddress(message.fromAddress);
    const QByteArray login = server.login.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray caFile = QFile::encodeName(server.caFile);
    curl_slist *recipients = curl_slist_append(nullptr, envelopeAddress(message.to).constData());
    char error[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // Encrypted from the start, or STARTTLS demanded before anything else is said.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    if (x.loginRequired) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, login.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(x.data.size()));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readBody);
    curl_easy_setopt(curl, CURLOPT_READDATA, &x);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L); // only for watchCommands: nothing is printed
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, watchCommands);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &x);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &x);
    const long seconds = long(std::max<qint64>(1, server.timeLimit.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, seconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(seconds, 20L));

    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);

    MailResult result;
    result.outcome = outcomeOf(code, x);
    if (code != CURLE_OK) {
        result.detail = QString::fromUtf8(error[0] ? error : curl_easy_strerror(code)).trimmed();
        if (!server.password.isEmpty()) // no mail library should echo it; make sure
            result.detail.replace(server.password, QStringLiteral("***"));
    }
    return result;
}
