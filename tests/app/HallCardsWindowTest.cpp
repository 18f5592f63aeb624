// The discount cards in the main window: the cards page's buttons edit the registry, a
// card laid on the reader fills the holder's code field while the cards page is shown,
// and a paid play opens the card dialog TAForm12.
#include "access/ui/DigitPad.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SettingsControls.h"
#include "cards/CardRegistry.h"
#include "cashdesk/Orders.h"
#include "core/DateTime.h"
#include "core/EventLog.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "games/CatalogueFile.h"
#include "games/GameSession.h"
#include "storage/SettingsFile.h"
#include "support/OneGameHall.h"
#include "support/ScriptedPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

struct NoLog : EventLog
{
    void logEvent(int, int, int, const QString &) override {}
};

class HallCardsWindowTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString previousFolder;
    ManualClock clock{datetime::fromQDateTime(QDateTime(QDate(2026, 3, 10), QTime(12, 0)))};
    NoLog log;
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previousFolder = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(previousFolder);
    }

    // A settings file with cards on and the window opening in the settings.
    void open(const std::function<void(SettingsData &)> &configure = {})
    {
        SettingsData s;
        s.CheckBox_IspDK = true;
        s.CheckBox_PokPriv = false;
        s.Check_AutRasVesEkran = false;
        s.operatingMode = MainWindow::Settings;
        s.SpinEdit_KolCopChek = 0;
        s.CheckBox_IstorZakz = true;
        if (configure)
            configure(s);
        ASSERT_EQ(saveSettingsFile(dir.filePath(QStringLiteral("Posl.v17")), s), recordfile::WriteStatus::Ok);
        KioskEnvironment env;
        env.dataFolder = dir.path();
        env.iniPath = dir.filePath(QStringLiteral("kiosk.ini"));
        env.screen = QSize(1280, 1024);
        window = std::make_unique<MainWindow>(env, clock, log, &prompter);
    }
    template <typename W> W *control(const char *name)
    {
        auto *w = window->findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void showCardsPage()
    {
        window->EnterSettingsMode();
        window->settingsPages()->pages()->setCurrentIndex(int(SettingsPageId::Cards));
    }
};

TEST_F(HallCardsWindowTest, CardsPageButtonsAddEditAndDeleteHolders)
{
    open();
    showCardsPage();
    control<QLineEdit>("Edit_FIOKientDK")->setText(QStringLiteral("Мария Иванова"));
    control<QLineEdit>("Edit_KodKientDK")->setText(QStringLiteral("12-34 56"));
    control<QSpinBox>("SpinEdit_SkidKientDK")->setValue(15);
    control<QLineEdit>("CalcEdit_PredoplKientDK")->setText(QStringLiteral("250"));
    QTest::mouseClick(control<QPushButton>("Button_AddKlientDK"), Qt::LeftButton);
    ASSERT_EQ(window->settings().clients.size(), 1);
    EXPECT_EQ(window->settings().clients.first().Kod, QStringLiteral("123456"));
    EXPECT_EQ(window->settings().clients.first().Avans, 250);
    auto *list = control<QTreeWidget>("ListView_DK");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(8), QStringLiteral("123456"));
    EXPECT_TRUE(control<QLineEdit>("Edit_FIOKientDK")->text().isEmpty()); // emptied after the add
    EXPECT_TRUE(window->settingsChanged());

    // A refused add: the message, nothing added.
    control<QLineEdit>("Edit_FIOKientDK")->setText(QStringLiteral("Пётр"));
    control<QLineEdit>("Edit_KodKientDK")->setText(QStringLiteral("123"));
    QTest::mouseClick(control<QPushButton>("Button_AddKlientDK"), Qt::LeftButton);
    EXPECT_EQ(window->settings().clients.size(), 1);
    EXPECT_FALSE(prompter.warnings.isEmpty());

    // Clicking the row fills the editor; an edit replaces the values.
    list->setCurrentItem(list->topLevelItem(0));
    Q_EMIT list->itemClicked(list->topLevelItem(0), 0);
    EXPECT_EQ(control<QLineEdit>("Edit_FIOKientDK")->text(), QStringLiteral("Мария Иванова"));
    control<QSpinBox>("SpinEdit_SkidKientDK")->setValue(20);
    QTest::mouseClick(control<QPushButton>("Button_RedKlientDK"), Qt::LeftButton);
    EXPECT_EQ(window->settings().clients.first().Skidka, 20);

    // The ladder, with the growing scheme ticked.
    QTest::mouseClick(control<QWidget>("RadioBox_SkidDK2"), Qt::LeftButton, {}, QPoint(5, 5));
    control<QLineEdit>("Calc_SkidNarDK1")->setText(QStringLiteral("1000"));
    control<QSpinBox>("SpinEdit_SkidNarDK2")->setValue(5);
    QTest::mouseClick(control<QPushButton>("Button_AddNarSkidDK"), Qt::LeftButton);
    ASSERT_EQ(window->settings().ladder.size(), 1);
    EXPECT_EQ(control<QTreeWidget>("ListView_DKS")->topLevelItemCount(), 1);

    // A second holder; a header click sorts the registry by name, a second click reverses.
    control<QLineEdit>("Edit_FIOKientDK")->setText(QStringLiteral("Анна Борисова"));
    control<QLineEdit>("Edit_KodKientDK")->setText(QStringLiteral("9999"));
    QTest::mouseClick(control<QPushButton>("Button_AddKlientDK"), Qt::LeftButton);
    ASSERT_EQ(window->settings().clients.size(), 2);
    Q_EMIT list->header()->sectionClicked(2);
    EXPECT_EQ(window->settings().clients.first().FIO, QStringLiteral("Анна Борисова"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("Анна Борисова"));
    Q_EMIT list->header()->sectionClicked(2);
    EXPECT_EQ(window->settings().clients.first().FIO, QStringLiteral("Мария Иванова"));
    prompter.answers = {true};
    QTest::mouseClick(control<QPushButton>("Button_UdalKlientDK"), Qt::LeftButton);
    list->setCurrentItem(list->topLevelItem(0));
    prompter.answers = {true};
    QTest::mouseClick(control<QPushButton>("Button_UdalKlientDK"), Qt::LeftButton);
    EXPECT_TRUE(window->settings().clients.isEmpty());
    EXPECT_EQ(list->topLevelItemCount(), 0);

    // The list report of an empty registry says so.
    prompter.warnings.clear();
    QTest::mouseClick(control<QPushButton>("Button_SpisDK"), Qt::LeftButton);
    EXPECT_EQ(prompter.warnings, QStringList{Msg(msg::EmptyList)});
}

TEST_F(HallCardsWindowTest, ReaderFillsTheCodeFieldWhileTheCardsPageIsShown)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIOSK_READER_CARD), dir.filePath(QStringLiteral("function.dll"))));
    open([](SettingsData &s) { s.Check_IspRFID = true; });
    window->show();
    showCardsPage();
    auto *code = control<QLineEdit>("Edit_KodKientDK");
    // The window's clock polls from its fourth tick, once a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !code->text().isEmpty(); }, 9000))
        << prompter.warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(code->text(), QStringLiteral("04013500128055"));

    // Another settings page: no polling.
    code->clear();
    window->settingsPages()->pages()->setCurrentIndex(int(SettingsPageId::General));
    QTest::qWait(1500);
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(prompter.warnings.filter(QStringLiteral("function.dll")).isEmpty());
}

TEST_F(HallCardsWindowTest, MissingReaderLibraryIsReportedOnce)
{
    open([](SettingsData &s) { s.Check_IspRFID = true; });
    window->show();
    showCardsPage();
    QTest::qWait(6500);
    EXPECT_EQ(prompter.warnings.filter(QStringLiteral("function.dll")).size(), 1);
}

void writeGame(const QString &folder)
{
    const QString game = QDir(folder).filePath(QStringLiteral("race.sh"));
    QFile script(game);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nsleep 30\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CatalogueImage image;
    Game g;
    g.Name = QStringLiteral("Гонки");
    g.PutEXE = game;
    g.VremIgr = 600;
    g.CenaVrem = 300;
    image.games.append(g);
    ASSERT_EQ(writeCatalogueFile(QDir(folder).filePath(QStringLiteral("Igri.v17")), image),
              recordfile::WriteStatus::Ok);
}

TEST_F(HallCardsWindowTest, OnATouchScreenTheCodeFieldOpensTheDigitPad)
{
    writeGame(dir.path());
    open([](SettingsData &s) {
        s.paymentMoment = uint8_t(OrderSettings::PaymentMoment::BeforePlay);
        s.CheckBox_IspSposOpl = false;
        s.CheckBox_ZakrDanDK = false;
        s.CheckBox_AutEntrDK = false;
        s.CheckBox_IspSensor = true;
        s.CheckBox_EkranKL = true;
        CardHolder h;
        h.FIO = QStringLiteral("Клиент");
        h.Kod = QStringLiteral("1234");
        h.Skidka = 50;
        s.clients.append(h);
    });
    bool padSeen = false;
    QTimer::singleShot(200, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->objectName(), QStringLiteral("TAForm12"));
        QTimer::singleShot(200, [&] {
            auto *pad = qobject_cast<DigitPad *>(QApplication::activeModalWidget());
            ASSERT_NE(pad, nullptr);
            padSeen = true;
            for (int d : {1, 2, 3, 4})
                pad->pressDigit(d);
            QTest::mouseClick(pad->button(QStringLiteral("OK")), Qt::LeftButton);
            QTimer::singleShot(100, [dialog] {
                // Enter does not confirm on a touch screen with the screen keyboard: the button does.
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button_OK")),
                                  Qt::LeftButton);
            });
        });
        QTest::mouseClick(dialog->findChild<QLineEdit *>(QStringLiteral("PasswordEdit_KodDK")),
                          Qt::LeftButton);
    });
    ASSERT_TRUE(window->session().launchFromTile(0));
    EXPECT_TRUE(padSeen);
    ASSERT_EQ(window->orders().history().orders.size(), 1);
    EXPECT_EQ(window->orders().history().orders.first().StoimItg, 150);
    window->session().stopGames(true);
}

TEST_F(HallCardsWindowTest, PaidPlayOpensTheCardDialogAndAppliesTheCard)
{
    // One game of price 300, paid before the play without the payment dialog.
    ASSERT_TRUE(writeOneGameHall(dir.path(), 300, 0));
    open([](SettingsData &s) {
        s.paymentMoment = uint8_t(OrderSettings::PaymentMoment::BeforePlay);
        s.CheckBox_IspSposOpl = false;
        s.CheckBox_ZakrDanDK = false;
        CardHolder h;
        h.FIO = QStringLiteral("Клиент");
        h.Kod = QStringLiteral("123456");
        h.Skidka = 10;
        h.Avans = 200;
        s.clients.append(h);
    });

    bool dialogSeen = false;
    QTimer::singleShot(200, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("TAForm12"));
        dialogSeen = true;
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("PasswordEdit_KodDK")),
                         QStringLiteral("123456"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button_OK")), Qt::LeftButton);
    });
    ASSERT_TRUE(window->session().launchFromTile(0));
    EXPECT_TRUE(dialogSeen);
    ASSERT_EQ(window->orders().history().orders.size(), 1);
    const Order &order = window->orders().history().orders.first();
    EXPECT_EQ(order.SumSk, 30);
    EXPECT_EQ(order.StoimItg, 70);
    EXPECT_EQ(window->settings().clients.first().Avans, 0);
    EXPECT_EQ(window->settings().clients.first().Summa, 70);
    window->session().stopGames(true);
}

TEST_F(HallCardsWindowTest, GameWindowCardFieldTakesTheFocusAndTheKeysOfAKeyboardReader)
{
    open([](SettingsData &s) {
        s.CheckBox_IspAutoVvodDK = true;
        s.operatingMode = MainWindow::GameWindow;
    });
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->EnterGameWindowMode();
    auto *field = control<QLineEdit>("Edit_VvodDK");
    EXPECT_EQ(QApplication::focusWidget(), field);
    // A key typed while another control has the focus lands in the field.
    window->setFocus();
    QTest::keyClick(window.get(), Qt::Key_0);
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("401")); // the next keys reach the focus
    EXPECT_EQ(field->text(), QStringLiteral("0401"));

    // With the RFID reader in use the field stays out of the way.
    field->clear();
    window->settings().Check_IspRFID = true;
    window->setFocus();
    QTest::keyClicks(window.get(), QStringLiteral("12"));
    EXPECT_TRUE(field->text().isEmpty());
}

TEST_F(HallCardsWindowTest, CameraSnapshotBecomesTheHolderPhoto)
{
    // The photo-log camera: a test pipeline named in kiosk.ini.
    QSettings ini(dir.filePath(QStringLiteral("kiosk.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("cameras/Entrance"),
                 QStringLiteral("videotestsrc is-live=true pattern=ball"));
    ini.sync();
    open([](SettingsData &s) { s.photoLogCamera = QStringLiteral("Entrance"); });
    showCardsPage();
    auto *snapshot = control<QPushButton>("Button_FotoSKam");
    EXPECT_FALSE(snapshot->isEnabled()); // only with the camera on
    control<QCheckBox>("Check_VklKamera")->setChecked(true);
    ASSERT_TRUE(snapshot->isEnabled());
    QTest::mouseClick(snapshot, Qt::LeftButton);
    const QString path = control<QLineEdit>("Edit_FotoKientDK")->text();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral(".jpg")));
    EXPECT_FALSE(QImage(path).isNull());

    control<QLineEdit>("Edit_FIOKientDK")->setText(QStringLiteral("С камеры"));
    control<QLineEdit>("Edit_KodKientDK")->setText(QStringLiteral("7777"));
    QTest::mouseClick(control<QPushButton>("Button_AddKlientDK"), Qt::LeftButton);
    ASSERT_EQ(window->settings().clients.size(), 1);
    const QString stored =
        QDir(dir.filePath(QStringLiteral("foto"))).filePath(window->settings().clients.first().Foto);
    EXPECT_FALSE(QImage(stored).isNull());
    control<QCheckBox>("Check_VklKamera")->setChecked(false);
    EXPECT_FALSE(snapshot->isEnabled());
}

TEST_F(HallCardsWindowTest, PcscReaderChosenInTheSettingsFillsTheCodeField)
{
    const QString cardFile = qEnvironmentVariable("KIOSK_PCSC_CARD");
    ASSERT_FALSE(cardFile.isEmpty()) << "start scripts/services/pcscd.sh and source its environment";
    QFile card(cardFile);
    ASSERT_TRUE(card.open(QIODevice::WriteOnly | QIODevice::Truncate));
    card.write("04A13F00128055");
    card.close();
    open([](SettingsData &s) { s.Check_IspRFID = true; });
    window->show();
    showCardsPage();
    auto *kind = control<QComboBox>("ComboBox_RFIDReader");
    kind->setCurrentIndex(1); // PC/SC
    Q_EMIT window->settingsPages()->applyRequested();
    EXPECT_EQ(QSettings(dir.filePath(QStringLiteral("kiosk.ini")), QSettings::IniFormat)
                  .value(QStringLiteral("cards/reader"))
                  .toInt(),
              1);
    auto *code = control<QLineEdit>("Edit_KodKientDK");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !code->text().isEmpty(); }, 9000));
    EXPECT_EQ(code->text(), QStringLiteral("04013500128055"));
    ASSERT_TRUE(card.open(QIODevice::WriteOnly | QIODevice::Truncate)); // the card is taken away
    card.close();
}

TEST_F(HallCardsWindowTest, CardControlsAreEnabledByTheirOptions)
{
    open([](SettingsData &s) { s.paymentMoment = uint8_t(OrderSettings::PaymentMoment::BeforePlay); });
    showCardsPage();
    auto *cardsOn = control<QCheckBox>("CheckBox_IspDK");
    auto *growing = control<QAbstractButton>("RadioBox_SkidDK2");
    EXPECT_TRUE(control<QWidget>("Button_AddKlientDK")->isEnabled());
    EXPECT_TRUE(control<QWidget>("Check_IgrpoDK")->isEnabled());
    EXPECT_FALSE(control<QWidget>("Button_AddNarSkidDK")->isEnabled()); // the fixed scheme
    EXPECT_FALSE(control<QWidget>("CheckBox_SbosAutoNarDK")->isEnabled());
    growing->click();
    EXPECT_TRUE(control<QWidget>("Button_AddNarSkidDK")->isEnabled());
    EXPECT_TRUE(control<QWidget>("Button_SbrosNarDK")->isEnabled());
    EXPECT_TRUE(control<QWidget>("CheckBox_SbosAutoNarDK")->isEnabled());
    EXPECT_FALSE(control<QWidget>("RadioBox_SbosNarDK1")->isEnabled());
    control<QCheckBox>("CheckBox_SbosAutoNarDK")->setChecked(true);
    EXPECT_TRUE(control<QWidget>("RadioBox_SbosNarDK1")->isEnabled());
    control<QAbstractButton>("Radio_ProizvOpl0")->click(); // payment after the game
    EXPECT_FALSE(control<QWidget>("Check_IgrpoDK")->isEnabled());
    EXPECT_FALSE(control<QWidget>("Check_ZapIgrMenAvans")->isEnabled());
    cardsOn->setChecked(false);
    for (const char *name : {"Button_AddKlientDK", "ListView_DK", "Button_AddNarSkidDK", "Check_IspRFID",
                             "CheckBox_SbosAutoNarDK", "SpinEdit_ZakrDanSekDK"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
}

} // namespace
