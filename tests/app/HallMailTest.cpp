// E-mail and the close-of-cash workbook through the hall's wiring, with the test mail
// server of scripts/services/smtp.sh (the test fails without it): a play sold to a card
// holder with an e-mail (game-start notice to the hall, game e-mail to the visitor), the
// cash day closed with the workbook form and its e-mail on (the mail carries the saved
// workbook, actions 47 and 45), the day shown again (Button_PokZD).
#include "app/HallMail.h"

#include "app/Hall.h"
#include "cards/CardRegistry.h"
#include "cashdesk/CashDesk.h"
#include "cashdesk/CashDeskQuestions.h"
#include "cashdesk/Orders.h"
#include "core/DateTime.h"
#include "core/Helpers.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "db/InstallSettings.h"
#include "games/GameSession.h"
#include "mail/MailNotices.h"
#include "mail/MailSender.h"
#include "mail/MailSettings.h"
#include "reports/CloseOfCashWorkbook.h"
#include "reports/WorkbookOutput.h"
#include "support/OneGameHall.h"
#include "support/OrderScript.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMailServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CloseAsAnna : CashDeskQuestions
{
    bool checkCloseOfDayPassword() override { return true; }
    std::optional<double> askAmount(bool) override { return std::nullopt; }
    QString askComment(bool) override { return {}; }
    std::optional<CloseDay> askCloseDay(int32_t date, const std::function<int(int32_t)> &) override
    {
        return CloseDay{QStringLiteral("Anna"), date};
    }
    void showInformation(const QString &, const QString &) override {}
};

class HallMailTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QTemporaryDir home;
    ManualClock clock{datetime::fromQDateTime(QDateTime(QDate(2026, 12, 15), QTime(12, 0)))};
    RecordingEventLog log;
    ScriptedPrompter prompter;
    ScriptedQuestions questions;
    CloseAsAnna cashQuestions;
    QStringList opened; // workbooks handed to the desktop
    QString hallAddress = testmail::uniqueRecipient(QStringLiteral("hall"));

    void SetUp() override
    {
        ASSERT_TRUE(testmail::available()) << testmail::kMissing;
        ASSERT_TRUE(writeOneGameHall(dir.path(), 150, clock.currentTime() - 30));
        // The game is the sleep itself, so ending the play leaves no child holding the output.
        QFile game(dir.filePath(QStringLiteral("race.sh")));
        ASSERT_TRUE(game.open(QIODevice::WriteOnly | QIODevice::Truncate));
        game.write("#!/bin/sh\nexec sleep 30\n");
        // The installation trusts the test CA.
        ASSERT_TRUE(InstallSettings(dir.path())
                        .set(QLatin1String(mailsettings::kCaFileKey), testmail::env("KIOSK_SMTP_CA")));
    }

    std::unique_ptr<Hall> openHall()
    {
        auto hall = std::make_unique<Hall>(HallEnvironment{dir.path(), QSize(1280, 1024)}, clock, log,
                                           prompter, questions, Hall::Services{});
        hall->loadSettings();
        SettingsData &s = hall->settings();
        s.paymentMoment = uint8_t(OrderSettings::PaymentMoment::BeforePlay);
        s.CheckBox_IspSposOpl = true;
        s.SpinEdit_KolCopChek = 0;
        s.CheckBox_IstorZakz = true;
        s.CheckBox_PokPedpr = false;
        s.CheckBox_IspDK = true;
        s.Edit_Name_Zavd = QStringLiteral("Клуб Вымпел");
        testmail::useServer(s);
        s.Edit_OtprMail = hallAddress;
        s.Check_OtprMailZI = true;      // game start
        s.Check_OtprEmailVV = true;     // the played game to the visitor
        s.CheckBox_OtprOtchMail = true; // the close of cash
        s.closeCashExport = 0;          // the workbook form
        s.reportToScreen = true;
        EXPECT_TRUE(hall->connectDatabase());
        hall->loadCatalogueAndHistory();
        hall->settingsApplied({});
        hall->cashDesk().setQuestions(&cashQuestions);
        hall->mail().setFolders(home.filePath(QStringLiteral("Documents")),
                                home.filePath(QStringLiteral("Desktop")));
        hall->mail().workbookOutput().setOpener([this](const QString &path) {
            opened.append(path);
            return true;
        });
        return hall;
    }
};

TEST_F(HallMailTest, APlayAndTheCloseOfTheDaySendTheirMails)
{
    auto hall = openHall();
    HolderInput holder;
    holder.name = QStringLiteral("Иванов");
    holder.code = QStringLiteral("5555");
    holder.email = testmail::uniqueRecipient(QStringLiteral("visitor"));
    ASSERT_TRUE(hall->cards().addHolder(holder).done);

    questions.cards.append({true, QStringLiteral("5555")});
    questions.payments.append(OrderQuestions::Payment{150, 0, 0});
    ASSERT_TRUE(hall->session().launchFromTile(0));
    hall->session().startDelayTick(); // the game's program starts: the game-start notice
    hall->session().stopGames(true);
    clock.advanceSeconds(600);

    prompter.answers = {true}; // "close the cash day?"
    hall->runCashOperation(QStringLiteral("Zakrit_Kassa"));
    ASSERT_TRUE(hall->mail().sender().waitForIdle(60000));
    EXPECT_TRUE(prompter.warnings.isEmpty()) << prompter.warnings.join(QLatin1Char('\n')).toStdString();

    // The visitor's game e-mail.
    const QJsonArray visitor = testmail::received(holder.email);
    ASSERT_EQ(visitor.size(), 1);
    EXPECT_EQ(visitor[0].toObject().value("subject").toString(), QStringLiteral("Игра"));
    EXPECT_TRUE(visitor[0].toObject().value("html").toString().contains(QStringLiteral("Гонки  |  1  |")));

    // The hall: the game start, then the close with the workbook attached.
    const QJsonArray toHall = testmail::received(hallAddress, 2);
    ASSERT_EQ(toHall.size(), 2);
    EXPECT_EQ(toHall[0].toObject().value("subject").toString(), QStringLiteral("Запущена Игра - Гонки"));
    const CashDay &day = hall->orders().history().cashDays.last();
    const QJsonObject close = toHall[1].toObject();
    EXPECT_EQ(close.value("subject").toString(),
              QStringLiteral("Закрытие кассового дня ") + FormatDate(day.KasDen));
    EXPECT_EQ(close.value("login").toString(), testmail::env("KIOSK_SMTP_LOGIN"));

    const QString workbook =
        hall->mail().workbookFolder() + QLatin1Char('/') + closeofcash::fileName(day.KasDen, true);
    EXPECT_EQ(opened, QStringList{workbook}); // shown, reports go to the screen
    QFile file(workbook);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray attachments = close.value("attachments").toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments[0].toObject().value("name").toString(), closeofcash::fileName(day.KasDen, true));
    EXPECT_EQ(QByteArray::fromBase64(attachments[0].toObject().value("data").toString().toLatin1()),
              file.readAll());
    // the desktop entry of the new workbook folder
    EXPECT_TRUE(
        QFile::exists(home.filePath(QStringLiteral("Desktop/Закрытие кассы и Отчёты Vimbo 2.17.desktop"))));

    // Day closed (47), then its workbook mailed (45) with the day's takings.
    const QList<int> codes = log.codes();
    const qsizetype closed = codes.indexOf(CashDesk::kDayClosedAction);
    ASSERT_GE(closed, 0);
    EXPECT_EQ(codes.indexOf(int(ActionCode::CloseOfCashMailed)), codes.size() - 1);
    EXPECT_GT(codes.size() - 1, closed);
    EXPECT_EQ(log.entries.last().object, int(LogObject::CashDays));
    EXPECT_EQ(log.entries.last().text, hall->money().amountText(150));

    // Button_PokZD: the same day again as "_copy"; a date without a closed day: message 513.
    hall->mail().showClosedDay(day.KasDen);
    const QString copy =
        hall->mail().workbookFolder() + QLatin1Char('/') + closeofcash::fileName(day.KasDen, false);
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(opened.last(), copy);
    hall->mail().showClosedDay(day.KasDen - 1);
    EXPECT_EQ(prompter.warnings, QStringList{Msg(msg::NoSuchClosedDay)});
    hall->stop();
}

TEST_F(HallMailTest, AWorkbookThatCannotBeSavedIsToldAndTheDayStaysClosed)
{
    auto hall = openHall();
    // The documents "folder" is a file: the workbook folder cannot be made.
    QFile blocker(home.filePath(QStringLiteral("Documents")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    questions.payments.append(OrderQuestions::Payment{150, 0, 0});
    ASSERT_TRUE(hall->session().launchFromTile(0));
    hall->session().startDelayTick();
    hall->session().stopGames(true);

    prompter.answers = {true};
    hall->runCashOperation(QStringLiteral("Zakrit_Kassa"));
    ASSERT_TRUE(hall->mail().sender().waitForIdle(60000));
    EXPECT_EQ(hall->orders().history().cashDays.size(), 1);
    ASSERT_EQ(prompter.warnings.size(), 1);
    EXPECT_EQ(prompter.warnings[0],
              Msg(msg::FolderNotCreated) + QLatin1Char(' ') + hall->mail().workbookFolder());
    // Nothing to attach: the mail is not sent, action 46 says so.
    EXPECT_EQ(log.codes().last(), int(ActionCode::CloseOfCashNotMailed));
    EXPECT_EQ(testmail::received(hallAddress, 2, 300).size(), 1); // only the game start
    EXPECT_TRUE(opened.isEmpty());
    hall->stop();
}

} // namespace
