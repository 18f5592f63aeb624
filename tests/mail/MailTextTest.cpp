// The text of the hall's e-mails without a server: header encoding, addresses, the
// message layout, the game e-mail, the footer, and the settings' mail rules.
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Order.h"
#include "core/Settings.h"
#include "mail/GameMailText.h"
#include "mail/MailMessage.h"
#include "mail/MailNotices.h"
#include "mail/MailSettings.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Decodes what encodeHeaderText made (UTF-8 Q words, folded), to check round trips.
QString decodeWords(const QByteArray &header)
{
    QByteArray out;
    const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?Q\\?([^?]*)\\?="));
    auto it = word.globalMatch(QString::fromLatin1(header));
    while (it.hasNext()) {
        const QByteArray q = it.next().captured(1).toLatin1();
        for (qsizetype i = 0; i < q.size(); ++i) {
            if (q[i] == '_')
                out += ' ';
            else if (q[i] == '=') {
                out += QByteArray::fromHex(q.mid(i + 1, 2));
                i += 2;
            } else
                out += q[i];
        }
    }
    return QString::fromUtf8(out);
}

TEST(MailText, HeaderTextIsEncodedInWordsOfAtMost75Characters)
{
    const QString texts[] = {
        QStringLiteral("Тест E-mail"),
        QStringLiteral(
            "Закрытие кассового дня 15.12.2026 — отчёт кассы №5 для управляющего залом и бухгалтерии"),
        QStringLiteral("Subject\r\nBcc: someone@else.test"), // no line break survives
        QStringLiteral("=?UTF-8?Q?looks_encoded?="),         // taken as text, not as a word
        QStringLiteral("ქართული 😀 — ✓"),                     // four-byte characters kept whole
    };
    for (const QString &text : texts) {
        const QByteArray h = mailtext::encodeHeaderText(text);
        EXPECT_FALSE(h.contains("\r\n") && !h.contains("\r\n =?")) << h.constData();
        for (const QByteArray &line : h.split('\n')) {
            EXPECT_LE(line.trimmed().size(), 75) << line.constData();
            EXPECT_TRUE(line.trimmed().startsWith("=?UTF-8?Q?")) << line.constData();
        }
        EXPECT_EQ(decodeWords(h), text);
    }
    EXPECT_EQ(mailtext::encodeHeaderText(QStringLiteral("Game started")), QByteArray("Game started"));
}

TEST(MailText, OnlyPlainAddressesAreAccepted)
{
    const struct
    {
        const char *address;
        bool ok;
    } cases[] = {
        {"hall@kiosk.test", true},
        {"a.b+c@d-e.test", true},
        {"@kiosk.test", false},
        {"hall@", false},
        {"hall kiosk@test", false},
        {"a@b.test>\r\nDATA", false},
        {"a@b.test,c@d.test", false},
        {"<a@b.test>", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mailtext::isPlainAddress(QString::fromUtf8(c.address)), c.ok) << c.address;
}

TEST(MailText, AMessageWithoutAttachmentIsOneHtmlPart)
{
    MailMessage m;
    m.fromAddress = QStringLiteral("hall@kiosk.test");
    m.to = QStringLiteral("boss@kiosk.test");
    m.subject = QStringLiteral("Вход в программу");
    m.htmlBody = QStringLiteral("Вход в программу <br>");
    const QByteArray text = mailtext::compose(m, {}, QDateTime::currentDateTime(), "b");
    const qsizetype split = text.indexOf("\r\n\r\n");
    ASSERT_GT(split, 0);
    const QByteArray head = text.left(split);
    EXPECT_TRUE(head.contains("From: hall@kiosk.test\r\n"));
    EXPECT_TRUE(head.contains("To: <boss@kiosk.test>\r\n"));
    EXPECT_TRUE(head.contains("Content-Type: text/html; charset=UTF-8\r\n"));
    EXPECT_FALSE(head.contains("multipart"));
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(text.mid(split + 4))), m.htmlBody);
}

TEST(MailText, EveryNoticeEndsWithTheFooter)
{
    EXPECT_EQ(MailNotices::withFooter(QStringLiteral("Тест E-mail")),
              QStringLiteral("Тест E-mail <br> <br> <br>") + Msg(msg::MailFooter) + QStringLiteral(" <br>"));
    EXPECT_EQ(Msg(msg::MailFooter),
              QStringLiteral("Рассылка создана и отправлена автоматически. Отвечать не нужно."));
}

GameMailContext context()
{
    GameMailContext c;
    c.establishment = QStringLiteral("Клуб Вымпел");
    c.lastLine = QStringLiteral("Приходите к нам ещё");
    c.unit = QStringLiteral(" руб.");
    c.paymentChoice = true;
    c.amountText = [](double v) {
        return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    };
    c.invoiceText = [](int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); };
    return c;
}

Order playedOrder(const QString &email)
{
    Order o;
    o.Email = email;
    o.NChet = 42;
    o.Kod = QStringLiteral("1234");
    o.FIO = QStringLiteral("Иванов");
    o.Naim_Adm = QStringLiteral("Петров");
    o.DT_Opl = 46000.5;
    o.Stoim = 200;
    o.Skidka = 10;
    o.SumSk = 20;
    o.StoimItg = 180;
    o.Nalich = 200;
    o.Sdacha = 20;
    o.PLKIgri.append(OrderLine{46000.5, QStringLiteral("Гонки"), 0, 1, 200});
    return o;
}

TEST(MailText, TheGameMailGoesToAddressesOfSixCharactersAndMore)
{
    EXPECT_TRUE(gameMailText(playedOrder(QStringLiteral("a@b.r")), context()).isEmpty()); // 5 characters
    EXPECT_FALSE(gameMailText(playedOrder(QStringLiteral("a@b.ru")), context()).isEmpty());
    EXPECT_TRUE(gameMailText(playedOrder(QStringLiteral("   a@b.r  ")), context()).isEmpty());
}

TEST(MailText, TheGameMailListsTheOrderAndEndsWithTheLastLine)
{
    const QString text = gameMailText(playedOrder(QStringLiteral("visitor@kiosk.test")), context());
    const QStringList lines = text.split(QStringLiteral(" <br>"));
    ASSERT_GE(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("Клуб Вымпел"));
    EXPECT_EQ(lines[1], QStringLiteral("Администратор: Петров"));
    EXPECT_EQ(lines[2], QStringLiteral("Счёт № 000042"));
    EXPECT_EQ(lines[4], QStringLiteral("Дисконтная Карта: 1234"));
    EXPECT_EQ(lines[5], QStringLiteral("Посетитель: Иванов"));
    EXPECT_EQ(lines[6], QString());
    EXPECT_EQ(lines[7], QStringLiteral("Гонки  |  1  |  200,00  |  200,00"));
    EXPECT_TRUE(text.contains(QStringLiteral("Сумма: 200,00 руб. <br>Скидка: 10%  20,00 руб. <br>")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("К оплате: 180,00 руб. <br>Наличные: 200,00 руб. <br>Сдача: 20,00 руб.")));
    EXPECT_FALSE(text.contains(Msg(msg::AdvanceLabel))); // no advance left
    EXPECT_TRUE(text.endsWith(QStringLiteral(" <br> <br>Приходите к нам ещё")));
}

TEST(MailText, TheHallRecipientRule)
{
    const struct
    {
        const char *recipient;
        const char *reserved;
        bool emptied;
    } cases[] = {
        {"a@b.ru", "", true},                               // 6 characters
        {"ab@c.ru", "", false},                             // 7
        {"SUPPORT@MAKER.TEST", "support@maker.test", true}, // the reserved address in capitals
        {"boss@hall.test", "support@maker.test", false},
        {"boss@hall.test", "", false}, // nothing reserved
    };
    for (const auto &c : cases) {
        SettingsData s;
        s.Edit_OtprMail = QString::fromUtf8(c.recipient);
        s.Check_OtprMailZP = s.Check_OtprMailZI = s.CheckBox_OtprOtchMail = true;
        EXPECT_EQ(mailsettings::applyRecipientRule(s, QString::fromUtf8(c.reserved)), c.emptied)
            << c.recipient;
        EXPECT_EQ(s.Edit_OtprMail.isEmpty(), c.emptied);
        EXPECT_EQ(s.Check_OtprMailZP, !c.emptied);
        EXPECT_EQ(s.Check_OtprMailZI, !c.emptied);
        EXPECT_EQ(s.CheckBox_OtprOtchMail, !c.emptied);
    }
}

TEST(MailText, PortsAndTheirProtection)
{
    EXPECT_FALSE(mailsettings::portAcceptable(0));
    EXPECT_TRUE(mailsettings::portAcceptable(1));
    EXPECT_TRUE(mailsettings::portAcceptable(65535));
    EXPECT_FALSE(mailsettings::portAcceptable(65536));
    EXPECT_FALSE(mailsettings::portAcceptable(99999));
    EXPECT_EQ(MailServer::securityForPort(465), MailSecurity::ImplicitTls);
    EXPECT_EQ(MailServer::securityForPort(587), MailSecurity::StartTls);
    EXPECT_EQ(MailServer::securityForPort(25), MailSecurity::StartTls);
    EXPECT_EQ(MailServer::securityForPort(8465), MailSecurity::ImplicitTls);
}

TEST(MailText, CompleteSettingsNeedLoginPasswordSenderAndHost)
{
    SettingsData s;
    s.Edit_PNLogin = QStringLiteral("login");
    s.PasswordEdit_PNParol = QStringLiteral("secret");
    s.Edit_PNEmail = QStringLiteral("hall@kiosk.test");
    s.Edit_PNHost = QStringLiteral("smtp.kiosk.test");
    EXPECT_TRUE(mailsettings::complete(s));
    for (QString SettingsData::*field : {&SettingsData::Edit_PNLogin, &SettingsData::PasswordEdit_PNParol,
                                         &SettingsData::Edit_PNEmail, &SettingsData::Edit_PNHost}) {
        SettingsData t = s;
        (t.*field).clear();
        EXPECT_FALSE(mailsettings::complete(t));
    }
}

} // namespace
