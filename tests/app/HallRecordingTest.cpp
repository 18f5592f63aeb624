// The screen recording of a paid play through the hall's wiring: recording switched on
// in the settings, a play paid for and started, and then a playable film named by the
// play's start time in the recordings' folder. The screen filmed is an X server of the
// test's own (a recording grabs Esc on the display it films). And the recorder's
// options opened from the settings page's button, their changes kept or dropped.
#include "ReportTestUtil.h"
#include "app/Hall.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SettingsControls.h"
#include "app/ui/SettingsPages.h"
#include "cashdesk/Orders.h"
#include "core/ProgramClock.h"
#include "games/GameSession.h"
#include "media/PlayRecorder.h"
#include "media/RecorderCompressors.h"
#include "media/RecorderTexts.h"
#include "storage/SettingsFile.h"
#include "support/OneGameHall.h"
#include "support/OrderScript.h"
#include "support/PrivateDisplay.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using reporttest::serial;

namespace {

// ffprobe's view of a file's first video stream (frames counted by decoding them):
// codec_name, width, height, nb_read_frames; empty when it cannot read the file.
QMap<QString, QString> probeVideo(const QString &path)
{
    QMap<QString, QString> fields;
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                   QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                   QStringLiteral("stream=codec_name,width,height,nb_read_frames"), QStringLiteral("-of"),
                   QStringLiteral("default=noprint_wrappers=1"), path});
    if (!ffprobe.waitForFinished(60000) || ffprobe.exitCode() != 0)
        return fields;
    for (const QByteArray &line : ffprobe.readAllStandardOutput().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            fields.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
    return fields;
}

class HallRecordingTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QTemporaryDir films;
    ManualClock clock{serial(2026, 12, 15, 12, 0)};
    RecordingEventLog log;
    ScriptedPrompter prompter;
    ScriptedQuestions questions;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid() && films.isValid());
        ASSERT_TRUE(writeOneGameHall(dir.path(), 150, clock.currentTime() - 30));
    }

    // A hall paid before the play, recording every play with the default compressor.
    std::unique_ptr<Hall> openHall(const QString &display)
    {
        auto hall = std::make_unique<Hall>(HallEnvironment{dir.path(), QSize(1280, 1024)}, clock, log,
                                           prompter, questions, Hall::Services{});
        hall->loadSettings();
        EXPECT_TRUE(hall->connectDatabase());
        hall->loadCatalogueAndHistory();
        EXPECT_TRUE(
            giveOwnProgram(hall->catalogue().games()[0], dir.path(), QCoreApplication::applicationPid()));

        SettingsData &s = hall->settings();
        s.paymentMoment = uint8_t(OrderSettings::PaymentMoment::BeforePlay);
        s.CheckBox_IspSposOpl = true;
        s.SpinEdit_KolCopChek = 0;
        s.CheckBox_IstorZakz = true;
        s.Check_ProizZV = true;
        s.Edit_ProizZVs = films.path();
        s.recorderCompressor = RecorderCompressors::indexOf(RecorderCompressors::defaultName());
        s.recorderFrameMs = 100;
        s.recorderPlaybackFps = 10;
        s.recorderAudio = false;
        hall->playRecorder().setDisplayName(display);
        hall->settingsApplied({});
        hall->session().setQuitGrace(std::chrono::milliseconds(200));
        return hall;
    }
};

} // namespace

TEST_F(HallRecordingTest, PaidPlayIsFilmedIntoAFileNamedByItsStart)
{
    PrivateDisplay screen("640x480x24");
    ASSERT_FALSE(screen.name().isEmpty()) << "Xvfb did not start";
    const QString display = QString::fromLatin1(screen.name());
    auto hall = openHall(display);
    ASSERT_GE(hall->settings().recorderCompressor, 0) << "FFmpeg lists no Microsoft Video-1";

    questions.payments.append(OrderQuestions::Payment{150, 0, 0});
    ASSERT_TRUE(hall->session().launchFromTile(0));
    ASSERT_EQ(hall->orders().history().orders.size(), 1) << "no paid order";
    const QDateTime before = QDateTime::currentDateTime();
    hall->session().startDelayTick(); // the start delay over: the play starts
    const QDateTime after = QDateTime::currentDateTime();
    QTest::qWait(1500);

    QSignalSpy finished(&hall->session(), &GameSession::playFinished);
    hall->session().stopGames(true);
    ASSERT_TRUE(waitUntil(
        [&] {
            if (finished.isEmpty())
                hall->session().watcherTick();
            return !finished.isEmpty();
        },
        10000))
        << "the play did not end";

    // The film is renamed to its final name once complete.
    const auto filmNames = [this] {
        return QDir(films.path()).entryList({QStringLiteral("*.avi")}, QDir::Files);
    };
    ASSERT_TRUE(waitUntil([&] { return !filmNames().isEmpty(); }, 15000))
        << "no film; the folder holds: "
        << QDir(films.path()).entryList(QDir::Files).join(u' ').toStdString();
    ASSERT_EQ(filmNames().size(), 1);
    const QString name = filmNames().first();
    QStringList startNames;
    for (QDateTime t = before.addMSecs(-before.time().msec()); t <= after; t = t.addSecs(1))
        startNames << QFileInfo(PlayRecorder::fileNameFor(films.path(), t)).fileName();
    EXPECT_TRUE(startNames.contains(name))
        << name.toStdString() << " not in " << startNames.join(u' ').toStdString();

    const QMap<QString, QString> video = probeVideo(QDir(films.path()).filePath(name));
    ASSERT_FALSE(video.isEmpty()) << "ffprobe cannot read the film";
    EXPECT_EQ(video.value(QStringLiteral("codec_name")), QStringLiteral("msvideo1"));
    EXPECT_EQ(video.value(QStringLiteral("width")), QStringLiteral("640"));
    EXPECT_EQ(video.value(QStringLiteral("height")), QStringLiteral("480"));
    const int frames = video.value(QStringLiteral("nb_read_frames")).toInt();
    EXPECT_GE(frames, 5) << "1.5 s of play at 10 frames a second";
    EXPECT_LE(frames, 60);
    EXPECT_TRUE(prompter.questions.isEmpty()) << prompter.questions.join(u'\n').toStdString();
    EXPECT_EQ(prompter.warnings, QStringList{recorderText(RecorderText::RecordingSaved)});
}

// Button_ProizZVn on the game-window settings page opens the options (TfrmOption); its
// OK button (Button2) keeps the changes in the hall's settings, Cancel (Button3) drops
// them.
TEST(MainWindowRecording, OptionsButtonOpensTheRecorderOptions)
{
    struct Case
    {
        const char *button;
        int32_t quality;       // in the settings afterwards
        int32_t keyFrameEvery; // likewise
    };
    for (const Case &c : {Case{"Button2", 5500, 12}, Case{"Button3", 7000, 8}}) {
        SCOPED_TRACE(c.button);
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        ManualClock clock(serial(2026, 12, 15, 12, 0));
        RecordingEventLog log;
        ScriptedPrompter prompter;
        SettingsData s;
        s.CheckBox_PokPriv = false;
        s.operatingMode = MainWindow::Settings;
        s.Check_ProizZV = true; // the options button is enabled with recording on
        s.Edit_ProizZVs = dir.path();
        s.recorderQuality = 7000;
        s.recorderKeyFrameEvery = 8;
        ASSERT_EQ(saveSettingsFile(dir.filePath(QStringLiteral("Posl.v17")), s), recordfile::WriteStatus::Ok);
        KioskEnvironment env{dir.path(), dir.filePath(QStringLiteral("kiosk.ini")), QSize(1280, 1024)};
        MainWindow w(env, clock, log, &prompter);
        w.show();
        ASSERT_EQ(w.mode(), MainWindow::Settings);
        w.settingsPages()->pages()->setCurrentIndex(int(SettingsPageId::GameWindow));
        auto *button = w.findChild<QPushButton *>(QStringLiteral("Button_ProizZVn"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());

        // The dialog is modal: it is answered from a timer once it shows.
        bool shown = false;
        int qualityShown = -1;
        auto *poll = new QTimer;
        poll->setInterval(50);
        QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
            for (QWidget *d : QApplication::topLevelWidgets()) {
                if (!d->isVisible() || d->objectName() != QLatin1String("TfrmOption"))
                    continue;
                poll->stop();
                poll->deleteLater();
                shown = true;
                auto *quality = d->findChild<QSlider *>(QStringLiteral("QualityBar"));
                auto *keyFrames = d->findChild<QLineEdit *>(QStringLiteral("KeyFramesEdit"));
                auto *close = d->findChild<QPushButton *>(QLatin1String(c.button));
                if (!quality || !keyFrames || !close) {
                    ADD_FAILURE() << "the options lack their controls";
                    d->close();
                    return;
                }
                qualityShown = quality->value();
                quality->setValue(55);
                keyFrames->setText(QStringLiteral("12"));
                QTest::mouseClick(close, Qt::LeftButton);
                return;
            }
        });
        poll->start();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(shown) << "the recorder's options did not open";
        EXPECT_EQ(qualityShown, 70) << "the dialog shows the stored quality";
        EXPECT_EQ(w.hall().settings().recorderQuality, c.quality);
        EXPECT_EQ(w.hall().settings().recorderKeyFrameEvery, c.keyFrameEvery);
        QDir::setCurrent(previous);
    }
}
