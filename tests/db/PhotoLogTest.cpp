// Motion detection, captions, photo files and retention, and frames from a real
// GStreamer pipeline (videotestsrc stands in for a webcam).
#include "db/PhotoLog.h"

#include "core/ProgramClock.h"
#include "db/InstallSettings.h"
#include "db/LogReport.h"
#include "db/MotionDetector.h"
#include "media/CameraSource.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <utime.h>

namespace {

// A frame in which exactly `changed` pixels differ from `base` in all three colours.
QImage changedFrame(const QImage &base, int changed, int dr = 30, int dg = 30, int db = 30)
{
    QImage out = base.copy();
    for (int i = 0; i < changed; ++i) {
        const int x = i % out.width(), y = i / out.width();
        const QColor c = out.pixelColor(x, y);
        out.setPixelColor(x, y, QColor(c.red() + dr, c.green() + dg, c.blue() + db));
    }
    return out;
}

QImage grey(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(100, 100, 100));
    return img;
}

TEST(Motion, ChangedPixelsNeedAllThreeComponentsOver20)
{
    const QImage base = grey(7, 8); // a row of 7: four pixels at a time plus a tail of 3
    struct Case
    {
        int dr, dg, db;
        qint64 counted;
    } cases[] = {
        {30, 30, 30, 10}, {21, 21, 21, 10},    {20, 30, 30, 0},
        {30, 30, 20, 0},  {-30, -21, -25, 10}, {30, 30, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(motion::changedPixels(base, changedFrame(base, 10, c.dr, c.dg, c.db)), c.counted)
            << c.dr << "," << c.dg << "," << c.db;
}

TEST(Motion, SensitivityIsAStrictThresholdOnTheSecondTick)
{
    QTemporaryDir dir;
    ManualClock clock(45000.5);
    PhotoLog photos(dir.path(), clock);
    photos.setCamera(0, QStringLiteral("Test camera"));
    photos.setSensitivity(1500);
    const QImage base = grey(320, 240);
    const QString folder = dir.filePath(QStringLiteral("fotolog"));

    EXPECT_FALSE(photos.motionTick(base));                     // first of the pair
    EXPECT_FALSE(photos.motionTick(changedFrame(base, 1500))); // exactly S: no photo
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.jpg")}).isEmpty());

    EXPECT_FALSE(photos.motionTick(base));
    EXPECT_TRUE(photos.motionTick(changedFrame(base, 1501))); // S + 1: a photo
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.jpg")}), QStringList{photoFileName(45000.5)});

    photos.setCamera(-1, QString());
    EXPECT_FALSE(photos.motionTick(base));
    EXPECT_FALSE(photos.motionTick(changedFrame(base, 5000))) << "no camera, no checks";
    EXPECT_EQ(PhotoLog::motionIntervalMs(5), 2500);
}

TEST(PhotoLog, CaptionedJpegNamedAfterTheEventTime)
{
    QTemporaryDir dir;
    ManualClock clock(0);
    PhotoLog photos(dir.path(), clock);
    photos.setCamera(2, QStringLiteral("USB Cam"));
    const double t = datetime::fromQDateTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    ASSERT_TRUE(photos.FotoLog(t, grey(640, 480)));
    const QString file = dir.filePath(QStringLiteral("fotolog/2024_01_02__03_04_05.jpg"));
    const QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(640, 480));
    EXPECT_EQ(QFile(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions{})
        << "owner only";
    // White caption box at the top left, the grey frame elsewhere.
    EXPECT_GT(qGray(saved.pixel(4, 4)), 200);
    EXPECT_NEAR(qGray(saved.pixel(600, 400)), 100, 8);

    const QImage caption = PhotoLog::captioned(grey(640, 480), t, 2, QStringLiteral("USB Cam"));
    int dark = 0;
    for (int x = 0; x < 640; ++x)
        dark += qGray(caption.pixel(x, 8)) < 60;
    EXPECT_GT(dark, 0) << "black caption text";
}

TEST(PhotoLog, PlaceRule)
{
    QTemporaryDir dir;
    const QString fallback = dir.filePath(QStringLiteral("fotolog"));
    EXPECT_EQ(PhotoLog::place(QString(), dir.path()), fallback);
    EXPECT_EQ(PhotoLog::place(QStringLiteral("ab"), dir.path()), fallback);
    const QString chosen = dir.filePath(QStringLiteral("a/b/c"));
    EXPECT_EQ(PhotoLog::place(chosen, dir.path()), chosen);
    EXPECT_TRUE(QDir(chosen).exists());
    EXPECT_EQ(PhotoLog::place(QStringLiteral("/proc/forbidden/x"), dir.path()), fallback);
}

TEST(PhotoLog, RetentionDropsOldAndTinyPhotos)
{
    QTemporaryDir dir;
    const double now = datetime::fromQDateTime(QDateTime::currentDateTime());
    struct File
    {
        const char *name;
        int bytes;
        double ageDays;
        bool kept;
    } files[] = {
        {"old.jpg", 100, 8, false}, {"recent.jpg", 100, 6, true}, {"tiny.jpg", 9, 0, false},
        {"ten.jpg", 10, 0, true},   {"old.txt", 100, 30, true},
    };
    for (const File &f : files) {
        const QString path = dir.filePath(QString::fromLatin1(f.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(f.bytes, 'x'));
        out.close();
        const time_t t = datetime::toQDateTime(now - f.ageDays).toSecsSinceEpoch();
        const utimbuf times{t, t};
        ASSERT_EQ(utime(path.toLocal8Bit().constData(), &times), 0);
    }
    EXPECT_EQ(PhotoLog::prunePhotos(dir.path(), now, 7), 2);
    for (const File &f : files)
        EXPECT_EQ(QFile::exists(dir.filePath(QString::fromLatin1(f.name))), f.kept) << f.name;
    EXPECT_FALSE(PhotoLog::firstPhoto(dir.path()).isEmpty());
    EXPECT_TRUE(PhotoLog::firstPhoto(dir.filePath(QStringLiteral("none"))).isEmpty());
}

// Two frames half a second apart from a live test pattern.
qint64 changeOverHalfASecond(const QString &pattern)
{
    CameraSource camera;
    EXPECT_TRUE(camera.open(QStringLiteral("videotestsrc is-live=true pattern=%1 ! "
                                           "video/x-raw,width=320,height=240,framerate=15/1")
                                .arg(pattern)))
        << camera.lastError().toStdString();
    const QImage first = camera.grab(3000);
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(320, 240));
    QThread::msleep(500);
    const QImage second = camera.grab(3000);
    EXPECT_FALSE(second.isNull());
    return motion::changedPixels(first, second);
}

TEST(Camera, MovingBallIsMotionAStillPatternIsNot)
{
    EXPECT_GT(changeOverHalfASecond(QStringLiteral("ball")), 100);
    EXPECT_EQ(changeOverHalfASecond(QStringLiteral("colors")), 0);
}

TEST(Camera, OperatorNamedPipelineJoinsTheList)
{
    // The operator names pipelines in kiosk.ini; the settings store the name.
    QTemporaryDir dir;
    ASSERT_TRUE(InstallSettings(dir.path())
                    .set(QStringLiteral("cameras/Entrance"),
                         QStringLiteral("videotestsrc is-live=true pattern=ball")));
    ManualClock clock(45000.5);
    PhotoLog photos(dir.path(), clock);
    const QString stored = QStringLiteral("Entrance");
    const QList<CameraInfo> list = photos.cameras();
    const int index = CameraSource::indexOf(list, stored);
    ASSERT_GE(index, 0);
    EXPECT_EQ(list.at(index).pipeline, QStringLiteral("videotestsrc is-live=true pattern=ball"));
    EXPECT_EQ(CameraSource::indexOf(list, QStringLiteral("No such camera")), -1);

    ASSERT_TRUE(photos.selectCamera(stored));
    EXPECT_TRUE(photos.snapshotOnAction(45000.5));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("fotolog/") + photoFileName(45000.5))));
    CameraSource bad;
    EXPECT_FALSE(bad.open(QStringLiteral("nosuchelement")));
}

} // namespace

int main(int argc, char **argv)
{
    // Captions need fonts, which need a GUI application (offscreen platform).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
