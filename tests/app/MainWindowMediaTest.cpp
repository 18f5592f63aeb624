// The media around the game window through the main window's wiring, on an X server of
// the test's own: the music follows the operating modes (tones to the test sound server,
// PULSE_SERVER), the idle count opens the advertising, a click on a tile opens its
// enlarged video, and "Показать" on the settings page opens the first game's.
#include "app/HallMedia.h"
#include "app/ui/MainWindow.h"
#include "cards/ui/EnlargedPhotoWindow.h"
#include "core/DateTime.h"
#include "core/ProgramClock.h"
#include "games/CatalogueFile.h"
#include "games/ui/AdvertisingWindow.h"
#include "games/ui/EnlargedVideoWindow.h"
#include "games/ui/GameTile.h"
#include "games/ui/GameWindow.h"
#include "games/ui/TileVideo.h"
#include "media/BackgroundMusic.h"
#include "storage/RecordFile.h"
#include "storage/SettingsFile.h"
#include "support/MediaFiles.h"
#include "support/PrivateDisplayApplication.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

/// A data folder as the working folder, and the main window opened on it.
class MainWindowMedia : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QDir data{dir.path()};
    QString previous = QDir::currentPath();
    ManualClock clock{datetime::fromQDateTime(QDateTime(QDate(2026, 12, 15), QTime(12, 0)))};
    RecordingEventLog log;
    ScriptedPrompter prompter;

    void SetUp() override
    {
        ASSERT_NE(privateDisplayApplication(), nullptr)
            << "no X server of the test's own (Xvfb did not start)";
        QDir::setCurrent(dir.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }

    // Settings that open the window in the given mode without the welcome page.
    static SettingsData settingsFor(MainWindow::Mode mode)
    {
        SettingsData s;
        s.CheckBox_PokPriv = false;
        s.operatingMode = mode;
        s.Edit_Name_Zavd = QStringLiteral("Зал у моря");
        s.Edit_Adr_Zavd = QStringLiteral("ул. Морская, 1");
        return s;
    }
    std::unique_ptr<MainWindow> openWindow(SettingsData s, QSize size)
    {
        EXPECT_EQ(saveSettingsFile(data.filePath(QStringLiteral("Posl.v17")), s),
                  recordfile::WriteStatus::Ok);
        KioskEnvironment env{dir.path(), data.filePath(QStringLiteral("kiosk.ini")), QSize(1280, 1024)};
        auto w = std::make_unique<MainWindow>(env, clock, log, &prompter);
        w->setGeometry(QRect(QPoint(0, 0), size));
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
};

} // namespace

TEST_F(MainWindowMedia, MusicAdvertisingAndTheEnlargedVideoInTheGameWindow)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        << "PULSE_SERVER is not set: the sound server (scripts/services/pulseaudio.sh) is not running";

    // Music and advertising folders, one game with a one-second preview.
    data.mkdir(QStringLiteral("music"));
    data.mkdir(QStringLiteral("ads"));
    ASSERT_TRUE(mediafiles::makeTone(data.filePath(QStringLiteral("music/a.mp3")), 3000));
    ASSERT_TRUE(mediafiles::makeClip(data.filePath(QStringLiteral("ads/ad.avi")), 160, 120, 3));
    ASSERT_TRUE(mediafiles::makeClip(data.filePath(QStringLiteral("race.avi")), 240, 180, 1));
    SettingsData s = settingsFor(MainWindow::GameWindow);
    s.Check_IspFonMuzk = true;
    s.Edit_PapFonMuzk = data.filePath(QStringLiteral("music"));
    s.Check_ZapReklVideo = true;
    s.Spin_ZapReklVideoI = 30;
    s.Edit_ZapReklVideoS = data.filePath(QStringLiteral("ads"));
    CatalogueImage catalogue;
    Game game;
    game.Name = QStringLiteral("Гонки");
    game.PutEXE = QStringLiteral("/bin/true");
    game.PutVideo = data.filePath(QStringLiteral("race.avi"));
    game.VremIgr = 600;
    game.CenaVrem = 150;
    catalogue.games.append(game);
    ASSERT_EQ(writeCatalogueFile(data.filePath(QStringLiteral("Igri.v17")), catalogue),
              recordfile::WriteStatus::Ok);

    auto window = openWindow(s, QSize(1000, 800));
    MainWindow &w = *window;
    ASSERT_EQ(w.mode(), MainWindow::GameWindow);
    HallMedia &media = w.hall().media();
    qint64 nowMs = 0;
    media.setIdleClock([&nowMs] { return nowMs; });
    media.visitorActive();

    // The game window plays the music.
    EXPECT_TRUE(media.music().isPlaying());
    EXPECT_TRUE(media.idleTimer().isActive());

    // Thirty idle seconds: the advertising covers the screen; a mouse movement of
    // 60 pixels closes it and the idle count starts again.
    nowMs = 30000;
    media.Timer_ZapReklVideoTimer();
    AdvertisingWindow *ad = w.advertisingWindow();
    ASSERT_NE(ad, nullptr) << "no advertising after the idle time";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ad));
    EXPECT_FALSE(media.idleTimer().isActive());
    ASSERT_TRUE(waitUntil([&] { return ad->video()->framesShown() > 0; }, 5000));
    const QPoint far = ad->rememberedPosition() + QPoint(60, 0);
    QMouseEvent move(QEvent::MouseMove, ad->video()->mapFromGlobal(QPointF(far)), QPointF(far), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ad->video(), &move);
    ASSERT_TRUE(waitUntil([&] { return w.advertisingWindow() == nullptr; }, 3000));
    EXPECT_TRUE(media.idleTimer().isActive());

    // A click on the tile opens the enlarged video of its game, which plays once.
    QWidget *tileVideo = w.gameWindow().tile(0)->currentVideo();
    ASSERT_TRUE(waitUntil([&] { return w.gameWindow().tile(0)->currentVideo()->framesShown() > 0; }, 5000));
    QTest::mouseClick(tileVideo, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return w.enlargedVideoWindow() != nullptr; }, 3000)) << "no enlarged video";
    EnlargedVideoWindow *enlarged = w.enlargedVideoWindow();
    EXPECT_TRUE(enlarged->tile()->topCaption()->text().startsWith(QStringLiteral("Гонки")));
    EXPECT_EQ(enlarged->video()->size(), QSize(240, 180));
    EXPECT_FALSE(media.idleTimer().isActive()) << "no advertising over the enlarged video";
    ASSERT_TRUE(waitUntil([&] { return w.enlargedVideoWindow() == nullptr; }, 6000)) << "it did not close";
    EXPECT_TRUE(media.idleTimer().isActive());

    // The settings stop the music and the idle count; "Показать" opens the first game.
    w.EnterSettingsMode();
    ASSERT_EQ(w.mode(), MainWindow::Settings);
    EXPECT_FALSE(media.music().isPlaying());
    EXPECT_FALSE(media.idleTimer().isActive());
    // The advertising and music switches enable their fields and folder buttons.
    const std::pair<const char *, const char *> switches[] = {{"Check_ZapReklVideo", "Edit_ZapReklVideoS"},
                                                              {"Check_ZapReklVideo", "Button_ZapReklVideo"},
                                                              {"Check_IspFonMuzk", "Edit_PapFonMuzk"},
                                                              {"Check_IspFonMuzk", "Button_PapFonMuzk"}};
    for (const auto &[switchName, fieldName] : switches) {
        auto *box = w.findChild<QCheckBox *>(QLatin1String(switchName));
        auto *field = w.findChild<QWidget *>(QLatin1String(fieldName));
        ASSERT_TRUE(box && field) << fieldName;
        box->setChecked(false);
        EXPECT_FALSE(field->isEnabled()) << fieldName;
        box->setChecked(true);
        EXPECT_TRUE(field->isEnabled()) << fieldName;
    }
    auto *show = w.findChild<QPushButton *>(QStringLiteral("Button_NastrVideoIgru"));
    ASSERT_NE(show, nullptr);
    const int clicks = prompter.clicks;
    show->click();
    ASSERT_NE(w.enlargedVideoWindow(), nullptr);
    EXPECT_GT(prompter.clicks, clicks);
    w.enlargedVideoWindow()->close();
    EXPECT_TRUE(waitUntil([&] { return w.enlargedVideoWindow() == nullptr; }, 2000));

    // Back in the game window the music plays again.
    w.EnterGameWindowMode();
    EXPECT_TRUE(media.music().isPlaying());
    w.close();
}

TEST_F(MainWindowMedia, DoubleClickOnAHoldersPhotoOpensItEnlarged)
{
    data.mkdir(QStringLiteral("foto"));
    QImage photo(1920, 1080, QImage::Format_RGB32);
    photo.fill(Qt::darkYellow);
    ASSERT_TRUE(photo.save(data.filePath(QStringLiteral("foto/anna.jpg")), "JPEG"));
    SettingsData s = settingsFor(MainWindow::Settings);
    s.CheckBox_IspDK = true;
    CardHolder anna;
    anna.FIO = QStringLiteral("Анна Петрова");
    anna.Kod = QStringLiteral("1234");
    anna.Foto = QStringLiteral("anna.jpg");
    s.clients.append(anna);
    auto window = openWindow(s, QSize(1280, 1024));
    MainWindow &w = *window;
    ASSERT_EQ(w.mode(), MainWindow::Settings);
    auto *list = w.findChild<QTreeWidget *>(QStringLiteral("ListView_DK"));
    auto *holderPhoto = w.findChild<QLabel *>(QStringLiteral("Image_FotoKientDK"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(holderPhoto, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    list->setCurrentItem(list->topLevelItem(0));
    QTest::mouseDClick(holderPhoto, Qt::LeftButton);
    EnlargedPhotoWindow *shown = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == QStringLiteral("TAForm61"))
            shown = static_cast<EnlargedPhotoWindow *>(top);
    ASSERT_NE(shown, nullptr) << "no enlarged photo";
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Анна Петрова"));
    EXPECT_EQ(shown->size(), QSize(1230, 742));
    shown->close();
    w.close();
}
