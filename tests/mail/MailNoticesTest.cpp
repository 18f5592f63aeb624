// The hall's notices through the test mail server: what each sends (subject, body,
// footer, attachment), when it sends nothing, actions 45/46 and message 877.
#include "mail/MailNotices.h"

#include "core/ActionCode.h"
#include "core/CashDay.h"
#include "core/Helpers.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Order.h"
#include "core/Settings.h"
#include "support/ApplicationEnvironment.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMailServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const auto *const g_env = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QCoreApplication>);

class MailNoticesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testmail::available()) << testmail::kMissing;
        testmail::useServer(s);
        s.Edit_Name_Zavd = QStringLiteral("Клуб Вымпел");
        s.Edit_OtprMail = testmail::uniqueRecipient(QStringLiteral("hall"));
        s.CheckBox_Dob_DE = true;
        s.Edit_Dob_DES = QStringLiteral("руб.");
    }
    MailNotices::Sources sources()
    {
        MailNotices::Sources src;
        src.reservedAddress = [this] { return reserved; };
        src.caFile = [] { return testmail::env("KIOSK_SMTP_CA"); };
        src.amountText = [](double v) { return QString::number(v, 'f', 2); };
        src.invoiceText = [](int n) { return QString::number(n); };
        return src;
    }
    void waitForMail() { ASSERT_TRUE(sender.waitForIdle(30000)); }
    QJsonObject onlyMailTo(const QString &to)
    {
        const QJsonArray got = testmail::received(to);
        EXPECT_EQ(got.size(), 1);
        return got.isEmpty() ? QJsonObject() : got.first().toObject();
    }

    SettingsData s;
    QString reserved = QStringLiteral("support@maker.test");
    MailSender sender;
    ScriptedPrompter prompter;
    RecordingEventLog log;
    MailNotices notices{s, sender, prompter, log, sources()};
};

TEST_F(MailNoticesTest, StartAndGameStartNoticesGoToTheHall)
{
    s.Check_OtprMailZP = true;
    s.Check_OtprMailZI = true;
    notices.programStarted();
    waitForMail();
    QJsonObject m = onlyMailTo(s.Edit_OtprMail);
    EXPECT_EQ(m.value("subject").toString(), QStringLiteral("Вход в программу"));
    EXPECT_EQ(m.value("html").toString().trimmed(),
              MailNotices::withFooter(QStringLiteral("Вход в программу")));
    EXPECT_EQ(m.value("from").toString(), QStringLiteral("Клуб Вымпел <hall@kiosk.test>"));

    s.Edit_OtprMail = testmail::uniqueRecipient(QStringLiteral("game"));
    notices.gameStarting(QStringLiteral("Гонки"));
    waitForMail();
    m = onlyMailTo(s.Edit_OtprMail);
    EXPECT_EQ(m.value("subject").toString(), QStringLiteral("Запущена Игра - Гонки"));
    EXPECT_TRUE(
        m.value("html").toString().trimmed().endsWith(Msg(msg::MailFooter) + QStringLiteral(" <br>")));
    EXPECT_TRUE(prompter.warnings.isEmpty());
}

TEST_F(MailNoticesTest, IncompleteSettingsSwitchANoticeOffForTheRun)
{
    s.Check_OtprMailZP = true;
    s.Edit_PNLogin.clear();
    notices.programStarted(); // switched off for the run
    s.Edit_PNLogin = testmail::env("KIOSK_SMTP_LOGIN");
    notices.programStarted();
    waitForMail();
    EXPECT_TRUE(testmail::received(s.Edit_OtprMail, 1, 500).isEmpty());
    EXPECT_TRUE(s.Check_OtprMailZP); // the stored setting is unchanged

    // Off, or a hall recipient of 5 characters: nothing either.
    s.Check_OtprMailZI = false;
    notices.gameStarting(QStringLiteral("Гонки"));
    s.Check_OtprMailZI = true;
    s.Edit_OtprMail = QStringLiteral("a@b.r");
    notices.gameStarting(QStringLiteral("Гонки"));
    EXPECT_EQ(sender.pending(), 0);
    // The send routine itself refuses fewer than 5 characters, and takes 5.
    EXPECT_FALSE(notices.send(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral(" a@bc ")));
    EXPECT_EQ(sender.pending(), 0);
    bool sent = false;
    EXPECT_TRUE(notices.send(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral(" a@b.r "),
                             [&](bool ok) { sent = ok; }));
    waitForMail();
    EXPECT_TRUE(sent);
}

TEST_F(MailNoticesTest, ThePlayedGameGoesToTheVisitor)
{
    Order o;
    o.Email = testmail::uniqueRecipient(QStringLiteral("visitor"));
    o.NChet = 7;
    o.Stoim = o.StoimItg = 150;
    o.PLKIgri.append(OrderLine{0, QStringLiteral("Гонки"), 0, 1, 150});
    s.Edit_PoslNadp = QStringLiteral("Приходите к нам ещё");
    notices.gameMail(o);
    waitForMail();
    const QJsonObject m = onlyMailTo(o.Email);
    EXPECT_EQ(m.value("subject").toString(), QStringLiteral("Игра"));
    const QString html = m.value("html").toString();
    EXPECT_TRUE(html.contains(QStringLiteral("Гонки  |  1  |  150.00  |  150.00 <br>")));
    EXPECT_TRUE(html.contains(QStringLiteral("К оплате: 150.00 руб. <br>")));
    EXPECT_TRUE(
        html.contains(QStringLiteral(" <br>Приходите к нам ещё <br> <br> <br>") + Msg(msg::MailFooter)));
}

TEST_F(MailNoticesTest, TheTestMailOfTheCardPage)
{
    const QString to = testmail::uniqueRecipient(QStringLiteral("card"));
    EXPECT_TRUE(notices.testMail(QStringLiteral("  ") + to + QStringLiteral("  ")));
    waitForMail();
    EXPECT_EQ(onlyMailTo(to).value("subject").toString(), QStringLiteral("Тест E-mail"));

    int switchedOff = 0;
    QObject::connect(&notices, &MailNotices::visitorMailSwitchedOff, [&] { ++switchedOff; });
    s.Edit_PNHost.clear();
    EXPECT_FALSE(notices.testMail(to));
    EXPECT_TRUE(notices.visitorMailOff());
    EXPECT_EQ(switchedOff, 1);
    EXPECT_EQ(sender.pending(), 0);
}

CashDay closedDay()
{
    CashDay d;
    d.ID = 0;
    d.KasDen = 46006; // 15.12.2025
    d.Summa = 200;
    d.SummSkid = 10;
    d.VnesenDn = 50;
    d.IzyatDn = 30;
    d.SummaZkr = 210;
    d.Nalich = 110;
    d.Zakril = QStringLiteral("Петров");
    return d;
}

TEST_F(MailNoticesTest, TheCloseOfCashSummary)
{
    s.CheckBox_OtprOtchMail = true;
    notices.closeOfCash(closedDay(), false, {});
    waitForMail();
    const QJsonObject m = onlyMailTo(s.Edit_OtprMail);
    EXPECT_EQ(m.value("subject").toString(), QStringLiteral("Закрытие кассового дня ") + FormatDate(46006));
    EXPECT_EQ(
        m.value("html").toString().trimmed(),
        MailNotices::withFooter(QStringLiteral("Оплачено - 200.00 руб. <br>Скидки на чек - 10.00 руб. <br>"
                                               "Наценки на чек - 0.00 руб. <br>"
                                               "Внесение денег в кассу - 50.00 руб. <br>"
                                               "Изъятие денег из кассы - 30.00 руб. <br> <br>"
                                               "В кассе - 210.00 руб. <br>Наличные - 110.00 руб. <br>"
                                               "Безналичные - 100.00 руб. <br>Аванс / Бонус - 0.00 руб. <br>"
                                               "Закрыл кассу:Петров <br>")));
    EXPECT_TRUE(log.entries.isEmpty()); // only the workbook form logs its e-mail
}

TEST_F(MailNoticesTest, TheWorkbookMailCarriesTheFileAndIsLogged)
{
    s.CheckBox_OtprOtchMail = true;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Закрытие кассового дня 15.12.2025.xlsx"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(5000, 'x') + "PK");
    f.close();

    notices.closeOfCash(closedDay(), true, path);
    waitForMail();
    const QJsonObject m = onlyMailTo(s.Edit_OtprMail);
    const QString subject = QStringLiteral("Закрытие кассового дня ") + FormatDate(46006);
    EXPECT_EQ(m.value("subject").toString(), subject);
    EXPECT_EQ(m.value("html").toString().trimmed(),
              subject + QStringLiteral(" <br> <br>Закрыл кассу: Петров <br> <br>210.00 руб.")); // no footer
    const QJsonArray a = m.value("attachments").toArray();
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(QByteArray::fromBase64(a.first().toObject().value("data").toString().toLatin1()),
              QByteArray(5000, 'x') + "PK");
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_EQ(log.entries[0].code, int(ActionCode::CloseOfCashMailed));
    EXPECT_EQ(log.entries[0].object, 11);
    EXPECT_EQ(log.entries[0].text, QStringLiteral("200.00"));
}

TEST_F(MailNoticesTest, AFailedWorkbookMailIsLoggedAndShownWithoutThePassword)
{
    s.CheckBox_OtprOtchMail = true;
    testmail::useServer(s, testmail::Kind::SelfSigned);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("day.xlsx"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK");
    f.close();
    notices.closeOfCash(closedDay(), true, path);
    waitForMail();
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_EQ(log.entries[0].code, int(ActionCode::CloseOfCashNotMailed));
    ASSERT_EQ(prompter.warnings.size(), 1);
    EXPECT_TRUE(prompter.warnings[0].startsWith(Msg(msg::MailNotSent) + QLatin1Char('\n') +
                                                Msg(msg::MailCertificateRejected)));
    EXPECT_FALSE(prompter.warnings[0].contains(s.PasswordEdit_PNParol));
    EXPECT_TRUE(testmail::received(s.Edit_OtprMail, 1, 300).isEmpty());
}

TEST_F(MailNoticesTest, TheReservedAddressNeverGetsTheCloseOfCash)
{
    s.CheckBox_OtprOtchMail = true;
    s.Edit_OtprMail = QStringLiteral("Support@Maker.TEST");
    notices.closeOfCash(closedDay(), false, {});
    EXPECT_EQ(sender.pending(), 0);
    s.Edit_OtprMail = testmail::uniqueRecipient(QStringLiteral("off"));
    s.CheckBox_OtprOtchMail = false;
    notices.closeOfCash(closedDay(), false, {});
    EXPECT_EQ(sender.pending(), 0);
}

} // namespace
