#include "app/ui/MainWindow.h"

#include "app/ui/SettingsPages.h"
#include "core/Captions.h"
#include "core/DateTime.h"
#include "core/EventLog.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "platform/SingleInstance.h"
#include "storage/SettingsFile.h"
#include "storage/SettingsJson.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using RecordingLog = RecordingEventLog;

// Names the settings fields that differ, so a failure says which.
std::string differences(const SettingsData &a, const SettingsData &b)
{
    const QJsonObject ja = settingsToJson(a);
    const QJsonObject jb = settingsToJson(b);
    std::string out;
    for (auto it = ja.begin(); it != ja.end(); ++it)
        if (jb.value(it.key()) != it.value())
            out += it.key().toStdString() + ": " +
                   QJsonDocument(QJsonObject{{QStringLiteral("a"), it.value()},
                                             {QStringLiteral("b"), jb.value(it.key())}})
                       .toJson(QJsonDocument::Compact)
                       .toStdString() +
                   "\n";
    return out;
}

/// A window in a fresh data folder, with the program clock fixed.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(m_dir.path()); // "yazik.txt" is read from the current folder
        m_clock.set(datetime::fromQDateTime(QDateTime(QDate(2026, 12, 15), QTime(12, 0))));
    }
    void TearDown() override
    {
        m_window.reset();
        QDir::setCurrent(m_previousFolder);
    }

    MainWindow &open()
    {
        KioskEnvironment env{m_dir.path(), m_dir.filePath(QStringLiteral("kiosk.ini")), QSize(1280, 1024)};
        m_window = std::make_unique<MainWindow>(env, m_clock, m_log, &m_prompter);
        return *m_window;
    }
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("Posl.v17")); }
    void writeSettings(SettingsData s)
    {
        ASSERT_EQ(saveSettingsFile(settingsPath(), s), recordfile::WriteStatus::Ok);
    }
    SettingsData readSettings() const
    {
        SettingsData s;
        EXPECT_EQ(loadSettingsFile(settingsPath(), SettingsLoadContext{m_dir.path(), QSize(1280, 1024)}, s),
                  recordfile::ReadStatus::Ok);
        return s;
    }
    template <typename W> W *control(const char *name)
    {
        auto *w = m_window->findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    int page() { return control<QStackedWidget>("PageControl1")->currentIndex(); }

    QTemporaryDir m_dir;
    QString m_previousFolder;
    ManualClock m_clock;
    RecordingLog m_log;
    ScriptedPrompter m_prompter;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(MainWindowTest, FirstStartShowsTheWelcomePageAndSavesTheDefaults)
{
    MainWindow &w = open();
    // No catalogue yet: the operator is told it cannot be opened.
    EXPECT_TRUE(m_prompter.warnings.contains(Msg(68)));
    EXPECT_EQ(w.mode(), MainWindow::Welcome);
    EXPECT_EQ(page(), MainWindow::PageWelcome);
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral(" Vimbo 2.17 - ")));

    w.EnterSettingsMode();
    EXPECT_EQ(page(), MainWindow::PageSettings);
    // The pages show the stored defaults.
    EXPECT_EQ(control<QLineEdit>("Edit_IPServer")->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(control<QSpinBox>("SpinEdit_IstorZakz")->value(), 60);
    EXPECT_TRUE(control<QRadioButton>("RadioBox1")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Radio_ProizvOpl2")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("RadioBox_PoluSoob1")->isChecked());
    EXPECT_EQ(control<QLineEdit>("Edit_PoslNadp")->text(), QString::fromUtf8("Приходите к нам ещё"));

    ASSERT_TRUE(w.SaveSettings(false));
    EXPECT_FALSE(w.settingsChanged());
    EXPECT_EQ(differences(readSettings(), w.settings()), std::string());
}

TEST_F(MainWindowTest, ControlPanelSwitchesModesAndHomeOnlyWorksInVisitorModes)
{
    MainWindow &w = open();
    QSignalSpy home(&w, &MainWindow::actionChoiceRequested);
    QAction *homeAction = w.findChild<QAction *>(QStringLiteral("ActionHome"));
    ASSERT_NE(homeAction, nullptr);

    struct Step
    {
        const char *item;
        uint8_t mode;
        int page;
        int homeSignals;
    };
    const Step steps[] = {
        {nullptr, MainWindow::Welcome, MainWindow::PageWelcome, 1},
        {"ToolBarEx1_Item2", MainWindow::Settings, MainWindow::PageSettings, 0},
        {"ToolBarEx1_Item1", MainWindow::Cash, MainWindow::PageCash, 0},
        {"ToolBarEx1_Item0", MainWindow::GameWindow, MainWindow::PageGameWindow, 1},
    };
    for (const Step &s : steps) {
        if (s.item)
            w.findChild<QAction *>(QLatin1String(s.item))->trigger();
        EXPECT_EQ(w.mode(), s.mode) << (s.item ? s.item : "start");
        EXPECT_EQ(page(), s.page);
        home.clear();
        homeAction->trigger();
        EXPECT_EQ(home.count(), s.homeSignals) << "Home in mode " << int(s.mode);
    }
}

TEST_F(MainWindowTest, SavedModeReopensUnlessWelcomeOrFullScreenOverrides)
{
    struct Case
    {
        bool welcome;
        bool fullScreen;
        uint8_t saved;
        uint8_t expected;
    };
    const Case cases[] = {
        {false, false, MainWindow::Cash, MainWindow::Cash},
        {false, false, MainWindow::Settings, MainWindow::Settings},
        {true, false, MainWindow::Cash, MainWindow::Welcome},
        {false, true, MainWindow::Cash, MainWindow::GameWindow},
    };
    for (const Case &c : cases) {
        SettingsData s;
        s.CheckBox_PokPriv = c.welcome;
        s.Check_AutRasVesEkran = c.fullScreen;
        s.operatingMode = c.saved;
        writeSettings(s);
        MainWindow &w = open();
        EXPECT_EQ(w.mode(), c.expected) << "welcome " << c.welcome << " full screen " << c.fullScreen;
        m_window.reset();
    }
}

TEST_F(MainWindowTest, ClosingFromAnyModeSavesTheSettingsAndLogsTheEnd)
{
    for (const char *item : {"ToolBarEx1_Item0", "ToolBarEx1_Item1", "ToolBarEx1_Item2"}) {
        QFile::remove(settingsPath());
        m_log.entries.clear();
        MainWindow &w = open();
        w.findChild<QAction *>(QLatin1String(item))->trigger();
        const uint8_t mode = w.mode();
        w.settings().Edit_Name_Zavd = QStringLiteral("Зал ") + QLatin1String(item);
        w.close();
        EXPECT_TRUE(m_log.codes().contains(2)) << item;
        const SettingsData stored = readSettings();
        EXPECT_EQ(stored.Edit_Name_Zavd, QStringLiteral("Зал ") + QLatin1String(item));
        EXPECT_EQ(stored.operatingMode, mode);
        m_window.reset();
    }
}

TEST_F(MainWindowTest, SettingsRoundTripThroughEveryKindOfControl)
{
    MainWindow &w = open();
    w.EnterSettingsMode();
    m_prompter.warnings.clear();
    control<QLineEdit>("Edit_Name_Zavd")->setText(QStringLiteral("  Клуб 'Вега'  "));
    control<QLineEdit>("Edit_Adr_Zavd")->setText(QStringLiteral("ул. Ленина, 10"));
    control<QCheckBox>("CheckBox_IspDK")->setChecked(true);
    control<QCheckBox>("IspolZvuk")->setChecked(false);
    control<QSpinBox>("Spin_KolVDpoGor")->setValue(4);
    control<QSpinBox>("SpinEdit_NomCheta")->setValue(999999);
    control<QRadioButton>("RadioBox3")->setChecked(true);
    control<QRadioButton>("Radio_ProizvOpl1")->setChecked(true);
    control<QRadioButton>("RadioBox_SbosNarDK2")->setChecked(true);
    control<QCheckBox>("CheckBox_ParolN")->setChecked(true);
    control<QLineEdit>("PasEdit_ParolN")->setText(QStringLiteral("12a34"));
    control<QCheckBox>("CheckBox_ParolZ")->setChecked(true);
    control<QLineEdit>("PasEdit_ParolZ")->setText(QStringLiteral("abc"));
    control<QComboBox>("OfficeComboBox_lang")->setCurrentIndex(1); // English
    control<QComboBox>("ComboBox_PrinterChek")->setCurrentText(QStringLiteral("Kassa"));

    QAction *apply = w.findChild<QAction *>(QStringLiteral("ToolBarEx2_Item0"));
    apply->trigger();
    EXPECT_TRUE(m_prompter.warnings.isEmpty()) << m_prompter.warnings.join(QLatin1Char('|')).toStdString();

    const SettingsData &s = w.settings();
    EXPECT_EQ(s.Edit_Name_Zavd, QStringLiteral("Клуб Вега")); // trimmed, apostrophes gone
    EXPECT_TRUE(s.CheckBox_IspDK);
    EXPECT_FALSE(s.IspolZvuk);
    EXPECT_EQ(s.Spin_KolVDpoGor, 4);
    EXPECT_EQ(s.SpinEdit_NomCheta, 999999);
    EXPECT_EQ(s.priceRounding, 3);
    EXPECT_EQ(s.paymentMoment, 1);
    EXPECT_EQ(s.counterResetPeriod, 1);
    EXPECT_EQ(s.discountKind, 0); // radios of another field in the same box stay as they were
    EXPECT_EQ(s.PasEdit_ParolN, QStringLiteral("1234"));
    EXPECT_TRUE(s.CheckBox_ParolN);
    EXPECT_EQ(s.PasEdit_ParolZ, QString()); // no digits: the password and its switch are off
    EXPECT_FALSE(s.CheckBox_ParolZ);
    EXPECT_EQ(s.languageIndex, 1);
    EXPECT_EQ(s.receiptPrinter, QStringLiteral("Kassa"));
    EXPECT_TRUE(m_log.codes().contains(19)); // saved with a log entry
    EXPECT_EQ(differences(readSettings(), s), std::string());
    // The pages show what was stored.
    EXPECT_FALSE(control<QCheckBox>("CheckBox_ParolZ")->isChecked());
    EXPECT_EQ(control<QLineEdit>("Edit_Name_Zavd")->text(), QStringLiteral("Клуб Вега"));
}

TEST_F(MainWindowTest, ApplyRefusesAShortEstablishmentNameOrAddress)
{
    struct Case
    {
        const char *name;
        const char *address;
        int warningLine;
    };
    const Case cases[] = {
        {"Бар", "ул. Ленина, 10", 352},
        {"Клуб", "ул. Мира", 700},
    };
    for (const Case &c : cases) {
        MainWindow &w = open();
        w.EnterSettingsMode();
        m_prompter.warnings.clear();
        control<QLineEdit>("Edit_Name_Zavd")->setText(QString::fromUtf8(c.name));
        control<QLineEdit>("Edit_Adr_Zavd")->setText(QString::fromUtf8(c.address));
        control<QSpinBox>("Spin_KolVDpoGor")->setValue(5);
        AppliedChanges changes;
        EXPECT_FALSE(w.settingsPages()->ApplySettingsPage(w.settings(), m_prompter, changes));
        ASSERT_EQ(m_prompter.warnings.size(), 1);
        EXPECT_EQ(m_prompter.warnings[0], Msg(c.warningLine));
        EXPECT_EQ(w.settings().Spin_KolVDpoGor, 2); // nothing applied
        m_window.reset();
    }
}

TEST_F(MainWindowTest, DependentControlsFollowTheirSwitch)
{
    MainWindow &w = open();
    w.EnterSettingsMode();
    auto *digits = control<QCheckBox>("Check_Kol_SchetB");
    auto *count = control<QSpinBox>("SpinEdit_Kol_Schet");
    digits->setChecked(false);
    EXPECT_FALSE(count->isEnabled());
    digits->setChecked(true);
    EXPECT_TRUE(count->isEnabled());

    // Touch off: the cursor and keyboard options are disabled and ticked.
    auto *sensor = control<QCheckBox>("CheckBox_IspSensor");
    sensor->setChecked(true);
    control<QCheckBox>("CheckBox_Kursor")->setChecked(false);
    sensor->setChecked(false);
    EXPECT_FALSE(control<QCheckBox>("CheckBox_Kursor")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>("CheckBox_Kursor")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("CheckBox_EkranKL")->isChecked());

    // Log-out seconds need both the log-in and the automatic log-out.
    control<QCheckBox>("Check_AutVihRP")->setChecked(true);
    control<QCheckBox>("Panel_IspDanAdm")->setChecked(false);
    EXPECT_FALSE(control<QSpinBox>("SpinEdit_AutVihRPI")->isEnabled());
    control<QCheckBox>("Panel_IspDanAdm")->setChecked(true);
    EXPECT_TRUE(control<QSpinBox>("SpinEdit_AutVihRPI")->isEnabled());

    // The close-of-cash template belongs to the report choice.
    control<QRadioButton>("RadioBox_ZK1")->setChecked(true);
    EXPECT_FALSE(control<QLineEdit>("EditF_ZK")->isEnabled());
    control<QRadioButton>("RadioBox_ZK2")->setChecked(true);
    EXPECT_TRUE(control<QLineEdit>("EditF_ZK")->isEnabled());
}

TEST_F(MainWindowTest, DatabasePageKeepsServerControlsOffWithoutAServer)
{
    // A stored server mode without a connected server runs locally for the whole run:
    // the server-only controls follow the live mode, not the stored one.
    struct Case
    {
        uint8_t mode;
        bool serverControls;
    };
    for (const Case c : {Case{0, false}, Case{2, false}}) {
        SettingsData s;
        s.databaseMode = c.mode;
        s.CheckBox_PokPriv = false;
        s.operatingMode = MainWindow::Settings;
        writeSettings(s);
        MainWindow &w = open();
        ASSERT_EQ(w.mode(), MainWindow::Settings);
        EXPECT_FALSE(control<QRadioButton>("RadioBox_Seti")->isEnabled()); // never chosen on the page
        for (const char *name : {"Edit_IPServer", "Button_ProvSoed", "Button_FileBD", "DateEdit_ClearBD"})
            EXPECT_EQ(control<QWidget>(name)->isEnabled(), c.serverControls)
                << name << " mode " << int(c.mode);
        // Clearing needs a date more than three days back.
        auto *date = control<QDateEdit>("DateEdit_ClearBD");
        const QDate today = datetime::toQDateTime(m_clock.currentTime()).date();
        date->setDate(today.addDays(-2));
        EXPECT_FALSE(control<QWidget>("Button_ClearBD")->isEnabled());
        date->setDate(today.addDays(-10));
        EXPECT_EQ(control<QWidget>("Button_ClearBD")->isEnabled(), c.serverControls);
        m_window.reset();
    }
}

TEST_F(MainWindowTest, GameListOfAnEmptyCatalogueSaysTheListIsEmpty)
{
    MainWindow &w = open();
    w.EnterSettingsMode();
    m_prompter.warnings.clear();
    auto *list = w.findChild<QPushButton *>(QStringLiteral("Button_Igri_Spisok"));
    ASSERT_NE(list, nullptr);
    list->click();
    EXPECT_EQ(m_prompter.warnings, QStringList{Msg(674)});
    // The designers of both templates are on the receipt page.
    EXPECT_NE(w.findChild<QPushButton *>(QStringLiteral("Button_Disin_Chek")), nullptr);
    EXPECT_NE(w.findChild<QPushButton *>(QStringLiteral("Button_Disin_ZK")), nullptr);
}

TEST_F(MainWindowTest, LanguageFileErrorsFallBackToTheBuiltInTable)
{
    // Line 300 (from 0) is one character too long.
    QStringList lines = MessageTable::builtIn(1);
    for (QString &l : lines)
        if (l.isEmpty())
            l = QStringLiteral("-");
    lines[300] = QString(121, QLatin1Char('x'));
    QFile f(m_dir.filePath(QStringLiteral("bad.lng")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xff\xfe");
    const QString text = lines.join(QStringLiteral("\r\n"));
    f.write(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    f.close();

    SettingsData s;
    s.languageIndex = 1;
    s.Edit_lang = QStringLiteral("bad.lng"); // a bare name is taken from the data folder
    writeSettings(s);
    MainWindow &w = open();
    ASSERT_FALSE(m_prompter.warnings.isEmpty());
    EXPECT_TRUE(m_prompter.warnings.last().contains(QStringLiteral("301")));
    EXPECT_EQ(w.settings().Edit_lang, QString());
    EXPECT_EQ(Msg(66), MessageTable::builtIn(1).at(66)); // English built-in table in use
    // Captions follow the language, list columns included.
    int nameColumnLine = -1;
    for (const CaptionEntry &e : captionEntries())
        if (QLatin1String(e.objectName) == QLatin1String("ListView_Igri#1"))
            nameColumnLine = e.line;
    ASSERT_GE(nameColumnLine, 0);
    auto *games = control<QTreeWidget>("ListView_Igri");
    EXPECT_EQ(games->headerItem()->text(1), MessageTable::builtIn(1).at(nameColumnLine));
    EXPECT_NE(games->headerItem()->text(1), MessageTable::builtIn(0).at(nameColumnLine));
}

TEST_F(MainWindowTest, LanguageIndexFileOutsideTheRangeIsIgnored)
{
    struct Case
    {
        int32_t stored;
        int expected;
    };
    const Case cases[] = {{12, 1}, {9, 9}};
    for (const Case &c : cases) {
        SettingsData s;
        s.languageIndex = 1;
        writeSettings(s);
        QFile f(QDir::current().filePath(QStringLiteral("yazik.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(&c.stored), 4);
        f.close();
        MainWindow &w = open();
        EXPECT_EQ(w.settings().languageIndex, c.expected) << "yazik.txt holding " << c.stored;
        m_window.reset();
    }
}

TEST(SingleInstanceTest, SecondLockOnTheSameNameIsRefused)
{
    QTemporaryDir dir;
    SingleInstance first(QStringLiteral("HallA"), dir.path());
    ASSERT_TRUE(first.acquired());
    SingleInstance second(QStringLiteral("HallA"), dir.path());
    EXPECT_FALSE(second.acquired());
    SingleInstance other(QStringLiteral("HallB"), dir.path());
    EXPECT_TRUE(other.acquired());
}

} // namespace

TEST_F(MainWindowTest, DateLineFitsAtTheDesignSize)
{
    MainWindow &w = open();
    w.resize(900, 708);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    m_clock.set(datetime::fromQDateTime(QDateTime(QDate(2026, 12, 16), QTime(23, 58, 58)))); // widest weekday
    w.timer("Timer1")->setInterval(10);
    QTest::qWait(100);
    auto *line = control<QLabel>("StatusPanel2");
    ASSERT_TRUE(line->text().endsWith(QStringLiteral("23:58:58")));
    EXPECT_GE(line->width(), line->sizeHint().width()) << "the time is cut";
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
