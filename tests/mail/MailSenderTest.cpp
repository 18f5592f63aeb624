// Sending through the test mail servers of scripts/services/smtp.sh: implicit TLS and
// STARTTLS with AUTH, the refusals (no AUTH offered, a certificate not from the CA, a
// wrong password, a server that never answers), the attachment's bytes, and the
// worker thread that leaves the caller free.
#include "mail/MailSender.h"

#include "support/TestMailServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

MailMessage messageTo(const QString &to)
{
    MailMessage m;
    m.fromAddress = QStringLiteral("hall@kiosk.test");
    m.fromName = QStringLiteral("Клуб «Вымпел» — зал №2");
    m.to = to;
    // Longer than one encoded word, with characters of two and three UTF-8 bytes.
    m.subject = QStringLiteral("Закрытие кассового дня 15.12.2026 — отчёт кассы №5 для управляющего залом");
    m.htmlBody = QStringLiteral("<b>Оплачено</b> - 100,00 <br>");
    return m;
}

class MailSenderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(testmail::available()) << testmail::kMissing; }
};

TEST_F(MailSenderTest, SendsThroughImplicitTlsAndStartTlsWithTheLogin)
{
    for (testmail::Kind kind : {testmail::Kind::Auth, testmail::Kind::StartTls}) {
        const MailServer server = testmail::server(kind);
        const QString to = testmail::uniqueRecipient(QStringLiteral("plain"));
        const MailResult r = MailSender::sendNow(server, messageTo(to));
        ASSERT_TRUE(r.sent()) << int(r.outcome) << " " << r.detail.toStdString();

        const QJsonArray got = testmail::received(to);
        ASSERT_EQ(got.size(), 1);
        const QJsonObject m = got.first().toObject();
        EXPECT_EQ(m.value("port").toInt(), server.port);
        EXPECT_EQ(m.value("login").toString(), server.login); // AUTH was used
        EXPECT_EQ(m.value("subject").toString(), messageTo(to).subject);
        // Python's address parser puts a space between two encoded words of a display
        // name (RFC 2047, 6.2 says to drop the folding there): compare without spaces.
        EXPECT_EQ(m.value("from").toString().remove(QLatin1Char(' ')),
                  QStringLiteral("Клуб«Вымпел»—зал№2<hall@kiosk.test>"));
        EXPECT_EQ(m.value("html").toString().trimmed(), messageTo(to).htmlBody);
        EXPECT_TRUE(m.value("attachments").toArray().isEmpty());
    }
}

TEST_F(MailSenderTest, TheAttachmentArrivesByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Закрытие кассового дня 15.12.2026.xlsx"));
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i)
        bytes.append(char((i * 7919) % 256));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    MailMessage m = messageTo(testmail::uniqueRecipient(QStringLiteral("attach")));
    m.attachmentPath = path;
    const MailResult r = MailSender::sendNow(testmail::server(), m);
    ASSERT_TRUE(r.sent()) << r.detail.toStdString();
    const QJsonArray got = testmail::received(m.to);
    ASSERT_EQ(got.size(), 1);
    const QJsonArray attachments = got.first().toObject().value("attachments").toArray();
    ASSERT_EQ(attachments.size(), 1);
    const QJsonObject a = attachments.first().toObject();
    EXPECT_EQ(a.value("name").toString(), QStringLiteral("Закрытие кассового дня 15.12.2026.xlsx"));
    EXPECT_EQ(a.value("type").toString(),
              QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    EXPECT_EQ(QByteArray::fromBase64(a.value("data").toString().toLatin1()), bytes);
}

TEST_F(MailSenderTest, RefusalsSendNothingAndNeverShowThePassword)
{
    struct Case
    {
        const char *name;
        testmail::Kind kind;
        QString password; // empty: the right one
        QString caFile;   // "-": the system's CAs instead of the test CA
        MailOutcome expected;
    };
    const QString wrong = QStringLiteral("Wr0ng-Pa55word");
    const Case cases[] = {
        {"no AUTH offered", testmail::Kind::NoAuth, {}, {}, MailOutcome::AuthNotOffered},
        {"self-signed certificate", testmail::Kind::SelfSigned, {}, {}, MailOutcome::CertificateRejected},
        {"certificate of an unknown CA",
         testmail::Kind::Auth,
         {},
         QStringLiteral("-"),
         MailOutcome::CertificateRejected},
        {"wrong password", testmail::Kind::Auth, wrong, {}, MailOutcome::LoginRefused},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MailServer server = testmail::server(c.kind);
        if (!c.password.isEmpty())
            server.password = c.password;
        if (c.caFile == QLatin1String("-"))
            server.caFile.clear();
        const QString to = testmail::uniqueRecipient(QStringLiteral("refused"));
        const MailResult r = MailSender::sendNow(server, messageTo(to));
        EXPECT_EQ(r.outcome, c.expected) << r.detail.toStdString();
        EXPECT_FALSE(r.detail.contains(server.password));
        EXPECT_TRUE(testmail::received(to, 1, 500).isEmpty());
    }
}

TEST_F(MailSenderTest, AddressesAndServersThatCouldChangeTheExchangeAreRefused)
{
    const struct
    {
        QString host;
        int port;
        QString to;
        MailOutcome expected;
    } cases[] = {
        {QStringLiteral("localhost"), 70000, QStringLiteral("a@b.test"), MailOutcome::BadServer},
        {QStringLiteral("localhost/x?y"), 465, QStringLiteral("a@b.test"), MailOutcome::BadServer},
        {QStringLiteral("localhost"), 465, QStringLiteral("a@b.test>\r\nRCPT TO:<c@d.test"),
         MailOutcome::BadAddress},
        {QStringLiteral("localhost"), 465, QStringLiteral("a@b.test, c@d.test"), MailOutcome::BadAddress},
    };
    for (const auto &c : cases) {
        MailServer server = testmail::server();
        server.host = c.host;
        server.port = c.port;
        EXPECT_EQ(MailSender::sendNow(server, messageTo(c.to)).outcome, c.expected) << c.to.toStdString();
    }
}

TEST_F(MailSenderTest, AServerThatNeverAnswersEndsAtTheTimeLimit)
{
    // A socket that listens but never accepts: the connection is made, no greeting comes.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(s, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr *>(&addr), &len);

    MailServer server = testmail::server();
    server.host = QStringLiteral("127.0.0.1");
    server.port = ntohs(addr.sin_port);
    server.timeLimit = std::chrono::seconds(1);
    QElapsedTimer t;
    t.start();
    const MailResult r = MailSender::sendNow(server, messageTo(QStringLiteral("nobody@hall.test")));
    ::close(s);
    EXPECT_EQ(r.outcome, MailOutcome::TimedOut) << r.detail.toStdString();
    EXPECT_LT(t.elapsed(), 5000);
}

TEST_F(MailSenderTest, SendingRunsOnTheWorkerAndAnswersOnTheCallersThread)
{
    int argc = 1;
    char name[] = "mail";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    MailSender sender;

    // A server that never answers holds the worker for its whole time limit; the
    // caller is free at once and the next message waits its turn.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(silent, reinterpret_cast<sockaddr *>(&addr), &len);
    MailServer slow = testmail::server();
    slow.host = QStringLiteral("127.0.0.1");
    slow.port = ntohs(addr.sin_port);
    slow.timeLimit = std::chrono::seconds(2);

    const QString to = testmail::uniqueRecipient(QStringLiteral("async"));
    QList<MailOutcome> outcomes;
    Qt::HANDLE answeredOn = nullptr;
    QElapsedTimer t;
    t.start();
    sender.send(slow, messageTo(QStringLiteral("nobody@hall.test")),
                [&](const MailResult &r) { outcomes.append(r.outcome); });
    sender.send(testmail::server(), messageTo(to), [&](const MailResult &r) {
        outcomes.append(r.outcome);
        answeredOn = QThread::currentThreadId();
    });
    EXPECT_LT(t.elapsed(), 500);
    EXPECT_EQ(sender.pending(), 2);
    ASSERT_TRUE(sender.waitForIdle(30000));
    ::close(silent);
    EXPECT_GE(t.elapsed(), 1900);
    EXPECT_EQ(outcomes, (QList<MailOutcome>{MailOutcome::TimedOut, MailOutcome::Sent}));
    EXPECT_EQ(answeredOn, QThread::currentThreadId());
    EXPECT_EQ(testmail::received(to).size(), 1);
}

} // namespace
