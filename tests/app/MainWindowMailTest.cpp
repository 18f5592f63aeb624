// E-mail and the close-of-cash workbook through the main window's controls, with the
// test mail server of scripts/services/smtp.sh (the test fails without it): the card
// page's test e-mail button, the mail port and recipient rules of the settings page,
// and Button_PokZD showing a closed day's workbook again.
#include "app/HallMail.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SettingsControls.h"
#include "app/ui/SettingsPages.h"
#include "cashdesk/Orders.h"
#include "core/DateTime.h"
#include "core/EventLog.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "db/InstallSettings.h"
#include "mail/MailSender.h"
#include "mail/MailSettings.h"
#include "reports/CloseOfCashWorkbook.h"
#include "reports/WorkbookOutput.h"
#include "storage/SettingsFile.h"
#include "support/OneGameHall.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMailServer.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct NoLog : EventLog
{
    void logEvent(int, int, int, const QString &) override {}
};

class MainWindowMailTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QTemporaryDir home;
    ManualClock clock{datetime::fromQDateTime(QDateTime(QDate(2026, 12, 15), QTime(12, 0)))};
    NoLog log;
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;
    QStringList opened;

    void SetUp() override
    {
        ASSERT_TRUE(testmail::available()) << testmail::kMissing;
        ASSERT_TRUE(writeOneGameHall(dir.path(), 150, clock.currentTime() - 30));
        InstallSettings ini(dir.path());
        ASSERT_TRUE(ini.set(QLatin1String(mailsettings::kCaFileKey), testmail::env("KIOSK_SMTP_CA")));
        ASSERT_TRUE(
            ini.set(QLatin1String(mailsettings::kReservedAddressKey), QStringLiteral("support@maker.test")));

        SettingsData s;
        s.CheckBox_IspDK = true;
        s.CheckBox_PokPriv = false;
        s.Check_AutRasVesEkran = false;
        s.operatingMode = MainWindow::Settings;
        s.Edit_Name_Zavd = QStringLiteral("Клуб Вымпел");
        s.Edit_Adr_Zavd = QStringLiteral("ул. Ленина, 10");
        testmail::useServer(s);
        s.closeCashExport = 0; // the workbook form
        ASSERT_EQ(saveSettingsFile(dir.filePath(QStringLiteral("Posl.v17")), s), recordfile::WriteStatus::Ok);
        KioskEnvironment env{dir.path(), dir.filePath(QStringLiteral("kiosk.ini")), QSize(1280, 1024)};
        window = std::make_unique<MainWindow>(env, clock, log, &prompter);
        HallMail &mail = window->hall().mail();
        mail.setFolders(home.filePath(QStringLiteral("Documents")), home.filePath(QStringLiteral("Desktop")));
        mail.workbookOutput().setOpener([this](const QString &path) {
            opened.append(path);
            return true;
        });
        window->EnterSettingsMode();
    }
    void TearDown() override { window.reset(); }

    template <typename W> W *control(const char *name)
    {
        auto *w = window->findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void apply() { window->findChild<QAction *>(QStringLiteral("ToolBarEx2_Item0"))->trigger(); }
};

TEST_F(MainWindowMailTest, TheCardPageSendsATestMail)
{
    window->settingsPages()->pages()->setCurrentIndex(int(SettingsPageId::Cards));
    const QString to = testmail::uniqueRecipient(QStringLiteral("card-page"));
    control<QLineEdit>("Edit_EmailKientDK")->setText(to);
    const int clicks = prompter.clicks;
    QTest::mouseClick(control<QPushButton>("Button_TestEmailDK"), Qt::LeftButton);
    EXPECT_EQ(prompter.clicks, clicks + 1); // the click sound
    ASSERT_TRUE(window->hall().mail().sender().waitForIdle(30000));
    const QJsonArray got = testmail::received(to);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].toObject().value("subject").toString(), QStringLiteral("Тест E-mail"));
    EXPECT_TRUE(prompter.warnings.isEmpty());
}

TEST_F(MainWindowMailTest, ThePortAndTheHallRecipientWhenApplied)
{
    // A port above 65535 is refused with its message; nothing is applied.
    control<QSpinBox>("SpinEdit_PNPort")->setValue(70000);
    control<QLineEdit>("Edit_OtprMail")->setText(QStringLiteral("boss@hall.test"));
    apply();
    EXPECT_EQ(prompter.warnings, QStringList{Msg(msg::MailPortOutOfRange)});
    EXPECT_EQ(window->settings().SpinEdit_PNPort, testmail::server().port);
    EXPECT_TRUE(window->settings().Edit_OtprMail.isEmpty());

    // The reserved address in capitals: emptied, the hall's notices off.
    prompter.warnings.clear();
    control<QSpinBox>("SpinEdit_PNPort")->setValue(465);
    control<QLineEdit>("Edit_OtprMail")->setText(QStringLiteral("SUPPORT@maker.test"));
    control<QCheckBox>("CheckBox_OtprOtchMail")->setChecked(true);
    apply();
    EXPECT_TRUE(prompter.warnings.isEmpty()) << prompter.warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window->settings().SpinEdit_PNPort, 465);
    EXPECT_TRUE(window->settings().Edit_OtprMail.isEmpty());
    EXPECT_FALSE(window->settings().CheckBox_OtprOtchMail);
    EXPECT_FALSE(control<QCheckBox>("CheckBox_OtprOtchMail")->isChecked()); // the page shows it
}

TEST_F(MainWindowMailTest, ButtonPokZDShowsAClosedDayAgain)
{
    CashDay day;
    day.KasDen = int32_t(clock.currentTime()) - 1;
    day.VremNach = clock.currentTime() - 1.5;
    day.VremZkr = clock.currentTime() - 0.5;
    day.Zakril = QStringLiteral("Anna");
    window->hall().orders().history().cashDays.append(day);

    window->settingsPages()->pages()->setCurrentIndex(int(SettingsPageId::Receipt));
    control<QDateEdit>("DateEdit_PokZD")->setDate(QDate(1899, 12, 30).addDays(day.KasDen));
    QTest::mouseClick(control<QPushButton>("Button_PokZD"), Qt::LeftButton);
    const QString copy =
        window->hall().mail().workbookFolder() + QLatin1Char('/') + closeofcash::fileName(day.KasDen, false);
    EXPECT_EQ(opened, QStringList{copy});
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_TRUE(prompter.warnings.isEmpty());

    control<QDateEdit>("DateEdit_PokZD")->setDate(QDate(2020, 1, 1));
    QTest::mouseClick(control<QPushButton>("Button_PokZD"), Qt::LeftButton);
    EXPECT_EQ(prompter.warnings, QStringList{Msg(msg::NoSuchClosedDay)});
}

} // namespace
